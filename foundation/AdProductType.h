#pragma once
// The rewarded-ad products; a product's name is its key in tables and saves.

#include "foundation/EnumNames.h"

GAME_ENUM(AdProductType, AD_GoldUp, AD_AtkUp, AD_DefUp, AD_Gem, AD_Gold, AD_SlotMachineCoin, AD_Candy,
          AD_AutoAngelRingTicket, AD_OptionDice, AD_AttackStone, AD_DefensiveStone, AD_TimeStone, AD_RecoveryStone,
          AD_MagicPowder, AD_GoldDungeonTicket, AD_CandyDungeonTicket, AD_SlotMachineCoinDungeonTicket,
          AD_RankDungeonTicket, AD_RouletteGemTicket, AD_RouletteRewardTicket, AD_RouletteSlotMachineCoinTicket)
