/*
 * Names the badge kinds in a single list handed to GAME_ENUM, with None as the last entry. The
 * four PassAch kinds for stage, character level, roulette coin and hunt each have a second entry
 * ending in _Reset, so the two can be told apart.
 */
#pragma once
// The kinds of badge on the interface's buttons.

#include "foundation/EnumNames.h"

GAME_ENUM(RedDotType, Upgrade, Artfacts, Gacha, Pet, Dungeon, Archivement, Scout, PassArchivement, Recon, Collect,
          AllArchivement, ChapterReward, Inventory, Rank, Evolve, PassAchStage, PassAchCharacterLevel,
          PassAchRouletteCoin, PassAchHunt, Rulette, PetMerge, SlotUpgrade, UpgradeGroup_Growth,
          UpgradeGroup_Artifacts, UpgradeGroup_Ring, UpgradeGroup_Evolve, GrowthDataAtk, GrowthDataMaxHP,
          GrowthDataDef, GrowthDataAtkSpd, GrowthDataMovSpd, GrowthDataIncreasedHP, GrowthDataCriticalRatio,
          GrowthDataCriticalAtkRatio, GrowthDataCriticalSSRatio, GrowthDataCriticalSSAtkRatio,
          GrowthDataCriticalUURatio, GrowthDataCriticalUUAtkRatio, GrowthDataGoldObtain, RingAttackStone,
          RingGoldStone, RingRecoveryStone, RingLuckyBoxStone, GachaCatReward, GachaArtifactReward, DailyQuest, Chat,
          RankReward, RankRewardGroup_StageRank, RankRewardGroup_DamageRank, RankRewardGroup_CatRank,
          PassAchStage_Reset, PassAchCharacterLevel_Reset, PassAchRouletteCoin_Reset, PassAchHunt_Reset,
          PetAffinityGroup_All, None)
