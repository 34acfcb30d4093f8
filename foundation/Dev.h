/*
 * Gives the program one struct to take its enumerations, flags and helpers from, with no object to
 * create. Each GAME_NESTED_ENUM line produces the enumeration and a friend function that returns
 * its member list as text. The enumeration helpers take counts and names from that text, so a new
 * member reaches them without a second edit. The helper templates have their bodies in this header
 * because the files that call them must be able to instantiate them, while the large-number
 * helpers and the unit table are defined in Dev.cpp.
 */
#pragma once
// The vocabulary every subsystem shares: the game's enumerations (their numbers are stored and sent, their
// names are save keys, so members are only ever appended by a format change), a few game-wide flags and
// small helpers over enumerations and large numbers.
//
// Sections: enumerations · flags · enumeration helpers · large-number helpers · name caches

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/BigDouble.h"
#include "engine/base/Random.h"
#include "engine/base/Log.h"
#include "foundation/AdProductType.h"
#include "foundation/EnumNames.h"

// A member's number is its position, not the digits in its name: cha_sword_1008 is 7. Lists that
// look alike need not line up: DungeonCandy is 3 in MonsterType but 2 in StageType, so a cast
// between them changes the meaning. The grade lists do agree from E = 0 to UR = 9. A member added
// ahead of a closing None moves None as well: one more entry in CallPetType would turn None from 3
// into 4, and a stored 3 would then read as the new member.
struct Dev {
  // ---- enumerations
  GAME_NESTED_ENUM(ContentType, AngelRing, Achivement, SlotMachine, AngelBuff, RingAutoBtn, Pass, Ad, SleepMode,
                   Scout, CollPet, DungeonCandy, Evolution, DungeonRoulette, DungeonGold, DungeonClass, Artifacts,
                   TranscendentArtifact, AngelRingUpgrade, DungeonRank, GachaCat, Shop, CatBtn, NextStage,
                   Roulette, Chat, Post, SlotMachineAuto, DailyQuest, None)
  GAME_NESTED_ENUM(UpgradeValueType, A, B, C)
  GAME_NESTED_ENUM(PetFxType, atk, cast, projectile, atk_Hit)
  GAME_NESTED_ENUM(AlarmStatType, Atk, AtkRatio, PetBuffAtkRatio, CollPetAtkRatio, CriticalRatio, CriticalAtkRatio,
                   CriticalSSRatio, CriticalSSAtkRatio, CriticalUURatio, CriticalUUAtkRatio, HP, HpRatio, Def,
                   IncreasedHP, AtkSpd, GoldObtain, MoveSpd, LifeSteal, Evade, Reduce, Exp, EquipItemStat,
                   ClassStat, Collect, StageRank, None)
  GAME_NESTED_ENUM(RewardType, Gold, Gem, SlotMachineCoin, Candy, OptionDice, Feather, AttackStone, GoldStone,
                   RecoveryStone, LuckyBoxStone, MagicPowder, SlotMachineCoinDungeonTicket, GoldDungeonTicket,
                   CandyDungeonTicket, ArtifactsAtkStone, ArtifactsMaxHPStone, ArtifactsDefStone,
                   ArtifactsCriticalDamageRatioStone, ArtifactsGoldObtainStone, ArtifactsMonsterExpStone,
                   ArtifactsBossExpStone, ArtifactsIdleRewardObtainStone, ArtifactsIdleRewardTimeStone,
                   DamageRankDungeonTicket, StagePass, LvUpPass, SlotMachineCoinPass, MobPass, CatItem,
                   AutoAngelRingTicket, LevelUpPoint, AD_GoldUp, AD_AtkUp, AD_DefUp,
                   TranscendentArtifactsIncBossDamageRateStone, TranscendentArtifactsLifeStealStone,
                   TranscendentArtifactsInstantDeathStone, TranscendentArtifactsEvadeStone,
                   TranscendentArtifactsIncBossTimeStone, TranscendentArtifactsReduceBossHPStone,
                   TranscendentArtifactsReduceMonsterHPStone, TranscendentArtifactsMonsterExpStone,
                   TranscendentArtifactsBossExpStone, TranscendentArtifactsIdleRewardObtainStone,
                   TranscendentArtifactsIdleRewardTimeStone, SwordItem, CostumeItem, RankDungeonTicket,
                   RouletteGemTicket, RouletteRewardTicket, RouletteSlotMachineCoinTicket, RedGem, ScoutTimePass,
                   None)
  GAME_NESTED_ENUM(AchievementType, Ach_CharacterLevel_Count, Ach_GachaDataCat_Count, Ach_GachaDataArtifacts_Count,
                   Ach_SlotMachineCoin_Count, Ach_Stage_Count, Ach_Hunt_Count, Ach_CatLevel_Count, Ach_Ring_Count,
                   Ach_Scout_Count, Ach_Dungeon_Count, Ach_AD_Count)
  GAME_NESTED_ENUM(DailyQuestType, Daily_QuestComplete_Count, Daily_QuestDungeonSlotCoin_Count,
                   Daily_QuestDungeonGold_Count, Daily_QuestDungeonCandy_Count, Daily_QuestDungeonRank_Count,
                   Daily_QuestSlotMachineCoin_Count, Daily_QuestGachaDataCat_Count, Daily_QuestPetUpgrade_Count,
                   Daily_QuestGrowthUpgrade_Count, Daily_QuestPlay5Time, Daily_QuestPlay10Time, Daily_QuestAD_Count)
  GAME_NESTED_ENUM(PassAchType, Pass_Ach_Stage_Count, Pass_Ach_CharacterLevel_Count, Pass_Ach_SlotMachineCoin_Count,
                   Pass_Ach_Hunt_Count)
  GAME_NESTED_ENUM(MonsterType, Normal, Special, Boss, DungeonCandy, DungeonSlotMachineCoin, DungeonGold,
                   DungeonClass, DungeonDamageRank, DungeonDefence)
  GAME_NESTED_ENUM(StageType, Normal, BossStage, DungeonCandy, DungeonSlotMachineCoin, DungeonGold, DungeonClass,
                   DungeonDamageRank, DungeonDefence)
  GAME_NESTED_ENUM(StageFlowType, NextStage, RepeatStage, PreviousStage, BossStage, FirstStage, CustomStage,
                   DungeonCandy, DungeonCandy_End, DungeonSlotMachineCoin, DungeonSlotMachineCoin_Success,
                   DungeonSlotMachineCoin_False, DungeonGold, DungeonGold_Success, DungeonGold_False, DungeonClass,
                   DungeonClass_Success, DungeonClass_False, DungeonDamageRank, DungeonDamageRank_End,
                   DungeonDefence, DungeonDefence_End)
  GAME_NESTED_ENUM(ValueType, None, Percent, Normal, Float, Int, BigDouble, Double)
  GAME_NESTED_ENUM(GradeType, E, D, C, B, A, S, R, SR, SSR, UR)
  GAME_NESTED_ENUM(PetGradeType, E, D, C, B, A, S, R, SR, SSR, UR, None)
  GAME_NESTED_ENUM(EquipType, ItemSword, ItemHat, ItemRobe, ItemTop, ItemBottom, ItemGloves, ItemShoes)
  GAME_NESTED_ENUM(EquipItemEstatType, Atk, MaxHP, Def, AtkSpd, MovSpd, IncreasedHP, CriticalSSAtkRatio,
                   CriticalUUAtkRatio, CriticalAtkRatio, InstantDeath, LifeSteal, GoldObtain, Evade)
  GAME_NESTED_ENUM(CharacterCostume, cha_costume_1000, cha_costume_1001, cha_costume_1002, cha_costume_1003,
                   cha_costume_1004, cha_costume_1005)
  // There is no 1007: 1006 is followed by 1008.
  GAME_NESTED_ENUM(SwordCostume, cha_sword_1000, cha_sword_1001, cha_sword_1002, cha_sword_1003, cha_sword_1004,
                   cha_sword_1005, cha_sword_1006, cha_sword_1008, cha_sword_1009, cha_sword_1010)
  GAME_NESTED_ENUM(TranscendentArtifactsType, TranscendentArtifactsIncBossDamageRate, TranscendentArtifactsLifeSteal,
                   TranscendentArtifactsInstantDeath, TranscendentArtifactsEvade, TranscendentArtifactsIncBossTime,
                   TranscendentArtifactsReduceBossHP, TranscendentArtifactsReduceMonsterHP,
                   TranscendentArtifactsIdleRewardObtain, TranscendentArtifactsIdleRewardTime, None)
  GAME_NESTED_ENUM(ArtifactsType, ArtifactsAtk, ArtifactsMaxHP, ArtifactsDef, ArtifactsCriticalDamageRatio,
                   ArtifactsGoldObtain, ArtifactsMonsterExp, ArtifactsBossExp, ArtifactsIdleRewardObtain,
                   ArtifactsIdleRewardTime, None)
  GAME_NESTED_ENUM(CallPetType, AtkRatio, HpRatio, CriticalAtkRatio, None)
  GAME_NESTED_ENUM(ArtifactsStoneType, ArtifactsIncBossDamageRateStone, ArtifactsLifeStealStone,
                   ArtifactsInstantDeathStone, ArtifactsEvadeStone, ArtifactsIncBossTimeStone,
                   ArtifactsReduceBossHPStone, ArtifactsReduceMonsterHPStone, ArtifactsMonsterExpStone,
                   ArtifactsBossExpStone, ArtifactsIdleRewardObtainStone, ArtifactsIdleRewardTimeStone, None)
  GAME_NESTED_ENUM(ClassStatType, AtkRatio, HpRatio, CriticalAtkRatio, GoldObtain, None)
  GAME_NESTED_ENUM(ClassGradeType, E, D, C, B, A, S, R, SR, SSR, UR, None)
  GAME_NESTED_ENUM(CostumeStatType, AtkRatio, HpRatio, GoldObtain, None)
  GAME_NESTED_ENUM(GachaType, Pet, Artifact, TranscendentArtifacts)
  GAME_NESTED_ENUM(EquipItemGradeType, E, D, C, B, A, S, R, SR, SSR, UR, SUR, EX, L, M, G, None)
  GAME_NESTED_ENUM(GachaCountType, Count_1, Count_11, Count_30, Count_110)
  GAME_NESTED_ENUM(EStatType, Atk, MaxHP, Def, AtkSpd, MovSpd, IncreasedHP, CriticalRatio, CriticalAtkRatio,
                   CriticalSSRatio, CriticalSSAtkRatio, CriticalUURatio, CriticalUUAtkRatio, GoldObtain, None)
  GAME_NESTED_ENUM(TStatType, AtkRatio, DefRatio, AtkSpdRatio, MaxHPRatio, IncreasedHPRatio, GoldObtainRatio,
                   IdleRewardTimeRatio, ScoutRewardTimeRatio, None)
  GAME_NESTED_ENUM(DamageType, Normal, Cri, SCri, SSCri)
  GAME_NESTED_ENUM(StatusType, LifeSteal, Evade)
  GAME_NESTED_ENUM(RingStoneType, AttackStone, GoldStone, RecoveryStone, LuckyBoxStone)
  GAME_NESTED_ENUM(RingType, RING_CLAW, RING_SHADOW, RING_FAIRY, RING_WIND, RING_EARTH, RING_MIST, RING_OCEAN,
                   RING_FLAME, RING_ICE, RING_FOREST, RING_BREEZE, RING_ECLIPSE, RING_ARCANE, RING_MOONLIGHT,
                   RING_SOLAR, RING_DUSK, RING_THUNDER, RING_LIGHT, RING_ABYSS, RING_HEAVEN)
  GAME_NESTED_ENUM(CatStatDetailType, CatAtk, CoolTime, BuffAtk, None)
  GAME_NESTED_ENUM(MissionType, Growth_Atk_Lv, Growth_MaxHP_Lv, Growth_Def_Lv, Growth_AtkSpd_Lv, Growth_MovSpd_Lv,
                   Growth_IncreasedHP_Lv, Growth_CriticalRatio_Lv, Growth_CriticalDamageRatio_Lv,
                   Growth_CriticalSSRatio_Lv, Growth_CriticalSSAtkRatio_Lv, Growth_UUCriticalRate_Lv,
                   Growth_UUCriticalDamageRatio_Lv, Growth_GoldObtain_Lv, ArtifactsIncBossDamageRate_Lv,
                   ArtifactsLifeSteal_Lv, ArtifactsInstantDeath_Lv, ArtifactsEvade_Lv, ArtifactsIncBossTime_Lv,
                   ArtifactsReduceBossHP_Lv, ArtifactsReduceMonsterHP_Lv, ArtifactsMonsterExp_Lv,
                   ArtifactsBossExp_Lv, ArtifactsIdleRewardObtain_Lv, ArtifactsIdleRewardTime_Lv,
                   DungeonSlotCoin_Count, DungeonGold_Count, DungeonCandy_Count, Player_Lv, SlotMachineCoin_Count,
                   GachaDataCat_Count, GachaDataArtifacts_Count, Stage_Normal, Hunt_Count, Ring_Count, BreakThrough,
                   MoveStage, Rank, Post, AngelBuff, Costume, Achivement, SlotChooser, AutoAngelRing,
                   SlotMachineUpgrade, PetIndicatorLockBtn, MissionStoneUpgrade, MissionPetUpgrade,
                   MissionCollPetUpgrade, IdleMode, Ad, Chat, Pass, SlotMachineMenu, EquipItemSet,
                   SlotMachineItemCheck, AutoSlotGrade, AutoEquipCat, MissionCollPet, MissionScout,
                   MissionEvolution, MissionDungeonClass, MissionArtifacts, DungeonRank_Count, DailyQuest, None)

  // ---- flags (live for the process, never saved)
  static inline bool IsPlay = false;                                  // the battle is running
  // A plain variable shared by the whole process: assigning it raises no event, so a screen
  // already showing the old step has to be told separately.
  static inline UpgradeValueType upgradeValueType = UpgradeValueType::A;  // step size of the growth screens
  static inline bool IsGacha = false;                                 // read by nothing
  static inline bool GachaRestart = false;                            // read by nothing
  // Entry i names the unit 10,000^i, so 만 is at 1 and 억 at 2. The last index, 19, goes with the
  // exponent limit of 80 in GetGoldUnitTextSummary, since 10^80 is 10,000^20 and would need entry
  // 20. Change the table's length and that limit together.
  static const std::string GoldUnitArr[20];                           // Korean units of powers of 10,000

  // ---- enumeration helpers
  template <GameEnum E>
  static constexpr int GetEnumCount() { return EnumCount<E>(); }
  // The way back through Parse works for members only: a stray value 99 becomes the text "99",
  // which Parse answers with none.
  template <GameEnum E>
  static std::string ToString(E e) { return EnumToString(e); }        // member name (a number if none)
  // The text must be the whole name. Blanks are not trimmed, so "Gold " finds nothing, and digits
  // are not read as a member's number. With ignoreCase only the letters A to Z are folded.
  template <GameEnum E>
  static std::optional<E> Parse(std::string_view text, bool ignoreCase = false) {  // none unless a member name
    return EnumParse<E>(text, ignoreCase);
  }
  // A None member is counted like the others and can be drawn; use the excluding form where None
  // is no valid answer. The cast relies on Range leaving out its upper bound: for the four members
  // of DamageType the draw has to be 0 to 3.
  template <GameEnum E>
  static E GetRandomEnumValue() {                                     // uniform over every member
    return static_cast<E>(engine::Random::Global().Range(0, EnumCount<E>()));
  }
  template <GameEnum E>
  static E GetRandomEnumValueExcluding(std::span<const E> excluded);  // uniform over the rest
  // Lets a caller write the excluded members in braces, from which the span overload could not
  // deduce E. The span only points at the list's own array, which lives until the call ends, so
  // the other overload must not keep it.
  template <GameEnum E>
  static E GetRandomEnumValueExcluding(std::initializer_list<E> excluded) {
    return GetRandomEnumValueExcluding<E>(std::span<const E>(excluded.begin(), excluded.size()));
  }
  // The index is the member's position in its declaration, the same number a cast to int gives.
  template <GameEnum E>
  static E GetEnumValueByIndex(int index);                            // member 0, with a warning, when out of range
  // Index of the band [selector(list[i]), selector(list[i+1])) holding target; the last index when target lies
  // below the first threshold or at or above the last; -1 for an empty list.
  template <class T, class Selector>
  static int FindClosestIndex(const std::vector<T>& list, int target, Selector selector);

  // ---- large-number helpers
  static float GetBigdoubleToFloat(const engine::BigDouble& value);   // clamps to the float range
  // Unreadable text gives the same 0 as a stored "0", with only a logged warning to tell them
  // apart. A caller that must know the difference has to check the text itself.
  static engine::BigDouble GetBigDouble_From_String(std::string_view text);  // parsed and rounded; 0 if unreadable
  // The same on the text stored under the key ("0" when missing), read from the store directly: the key is
  // not registered with the save layer.
  static engine::BigDouble GetBigDouble_From_ObscuredPrefsGetString(std::string_view key);
  // Writes the two highest groups of four digits and drops the rest: 123456789 splits into 1, 2345
  // and 6789 and reads "1억2345만". The text loses digits, so it is for display and cannot give the
  // amount back.
  static std::string GetGoldUnitTextSummary(const engine::BigDouble& value);  // "1234만5678"

  // ---- name caches
  struct AdProductTypeNames {
    // Compiles only while AdProductType is declared through one of the enumeration macros, because
    // EnumToString takes the name from the list they generate.
    static std::string GetName(AdProductType type) { return EnumToString(type); }
  };
  struct DamageTypeNames {
    // The name is the member's own spelling, such as "SSCri", and does not depend on the game's
    // language.
    static std::string GetName(DamageType type) { return EnumToString(type); }
  };
};

// ---- template bodies

template <GameEnum E>
E Dev::GetRandomEnumValueExcluding(std::span<const E> excluded) {
  // Collects the members still allowed and draws once among them, instead of drawing again after
  // each excluded hit. The work is therefore bounded however many members are excluded, and each
  // remaining member keeps an equal chance.
  std::vector<E> rest;
  // The full member count is the most the list can hold, so it never has to grow in the loop.
  rest.reserve(static_cast<size_t>(EnumCount<E>()));
  for (int i = 0; i < EnumCount<E>(); ++i) {
    const E e = static_cast<E>(i);
    bool skip = false;
    // Duplicates in excluded change nothing, and a value that names no member matches nothing. An
    // empty span leaves every member in the draw.
    for (E x : excluded) skip = skip || x == e;
    if (!skip) rest.push_back(e);
  }
  // Every member excluded is a caller's mistake; answer member 0 rather than read past an empty list.
  if (rest.empty()) {
    engine::Log::Error("GetRandomEnumValueExcluding: every value is excluded");
    // The answer here is itself one of the excluded members, so a caller that cannot accept it
    // must make sure at least one member is left.
    return static_cast<E>(0);
  }
  // The drawn number is a position in rest, not a member's number: with Cri excluded from
  // DamageType, rest is Normal, SCri, SSCri, and a draw of 1 gives SCri, whose own number is 2.
  return rest[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(rest.size())))];
}

// Member 0 is often a real value: for RewardType it is Gold, while for ValueType it is None. A
// caller that must tell a bad index from a true 0 has to test the index first.
template <GameEnum E>
E Dev::GetEnumValueByIndex(int index) {
  // A cast from int to these enumerations accepts any number, so without this test a negative or
  // too large index would pass on as a value with no name.
  if (index >= 0 && index < EnumCount<E>()) return static_cast<E>(index);
  engine::Log::Warning("잘못된 인덱스 값입니다. 기본값을 반환합니다.");
  return static_cast<E>(0);
}

// Expects the thresholds in ascending order, since the first band that fits wins. With 10, 20, 30
// a target of 25 gives 1, because 20 <= 25 < 30; a target of 20 also gives 1, as a band includes
// its lower end and not its upper. The selector may run twice per element, so keep it cheap and
// free of side effects.
template <class T, class Selector>
int Dev::FindClosestIndex(const std::vector<T>& list, int target, Selector selector) {
  // The -1 is no valid position; callers must test for it before indexing the list.
  if (list.empty()) return -1;
  // Kept as int so that count - 1 is compared and returned without unsigned arithmetic. With one
  // element the loop does not run and the answer is 0 for any target.
  const int count = static_cast<int>(list.size());
  for (int i = 0; i < count - 1; ++i)
    if (selector(list[static_cast<size_t>(i)]) <= target && target < selector(list[static_cast<size_t>(i + 1)]))
      return i;
  // The last threshold has no upper neighbour to compare with, so its band is open-ended and is
  // answered here: with 10, 20, 30 a target of 500 gives 2.
  return count - 1;
}
