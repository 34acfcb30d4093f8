#pragma once
// The names under which the game keeps and finds things: local save keys, back-end user-data and
// title-data keys, leaderboard statistics, pool and effect keys, animation state names and store links.
// The names are stored and exchanged formats: spelled exactly, never changed.
//
// Sections: local save keys · back-end user data · grants · title data · leaderboards · pools and effects ·
// animation · links · stage-type names

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/animation/Animator.h"
#include "foundation/Dev.h"

struct KeyUtil {
  // ---- local save keys (through the save layer unless noted)
  static inline const std::string AllKeyRegistry = "AllSavedKeys";          // the save layer's key registry
  static inline const std::string PlayerlvKey = "Player_Lv";
  static inline const std::string PlayerExpKey = "Player_Exp";
  static inline const std::string MissionLvKey = "Mission_Lv";              // mission chain position
  static inline const std::string BossbreakthroughKey = "Bossbreakthrough";
  static inline const std::string ChapterSaveIndexKey = "ChapterSaveIndex";
  static inline const std::string LvRewardSaveIndexKey = "LvRewardSaveIndex";
  static inline const std::string AutoAngelRingKey = "AngelRing_Activated";
  static inline const std::string IsAngelRingKey = "isAngelRingTime";
  static inline const std::string AngelRingTimeKey = "isAngelRingTime";     // the same flag, read from the store
  static inline const std::string DailyBannerKey = "DailyBanner";           // stored with "_Alarm" appended
  static inline const std::string PrologueKEY = "Prologue";                 // written straight to the store
  static inline const std::string LocaleKey = "Locale";
  static inline const std::string PetSlotRankDataKey = "PetSlotRankData";
  static inline const std::string PetSlotPresetKey = "PetSlotPreset";       // base of "PetSlotPreset_" + number
  static inline const std::string PetSlotPresetCurrentKey = "PetSlotPresetCurrent";
  static inline const std::string LastNormalChatNoKey = "ChaterRewardReward";  // last chat line seen
  static inline const std::string AllAdClaimedDateKey = "AllAdClaimedDate";
  static inline const std::string CurrentGuidKey = "CurrentGuidKey";        // this device's session id

  // ---- back-end user data
  static constexpr std::string_view GameDataRootKey = "GameData";           // the whole save
  static constexpr std::string_view ObscuredPrefsBlock = "ObscuredPrefs";   // the whole save's keys member
  static constexpr std::string_view AdminDataKey = "AdminPatch";            // operator patch
  static constexpr std::string_view AdminLoadKey = "AdminLoad";             // operator load request
  static inline const std::string DeletedPlayerKey = "DeletedPlayerData";
  static inline const std::string PlayerLockKey = "Lock";
  static inline const std::string CurrentPlayFabSessionKey = "PlayFabSessionKey";
  static inline const std::string LastSavedTimeKey = "IdleRewardTime";
  static inline const std::string DailyRewardKey = "DailyReward";           // also the login reward's item id
  static inline const std::string DailyStageRankKey = "DailyStageRankReward";
  static inline const std::string DailyDamageRankKey = "DailyDamageRankReward";
  static inline const std::string DailyCatRankKey = "DailyCatRankReward";
  static inline const std::string AttendanceKey = "Attendance";
  static inline const std::string DungeonKey = "Dungeon";
  static inline const std::string CostumeKEY = "Costume";
  static inline const std::string AdKEY = "AD";
  static inline const std::string ShopKEY = "Shop";

  // ---- grants (catalogue item ids of mailbox grants)
  static inline const std::string ChaterRewardRewardKey = "ChaterRewardReward";
  static inline const std::string DailyDungeonRewardKey = "DailyDungeonReward";

  // ---- title data, one per platform
  static inline const std::string AppVersion_googleKey = "AppVersionGoogle";
  static inline const std::string AppVersion_appleKey = "AppVersionApple";
  static inline const std::string IsUnderMaintenance_googleKey = "MaintenanceGoogle";
  static inline const std::string IsUnderMaintenance_appleKey = "MaintenanceApple";
  static inline const std::string MaintenanceMessage_googleKey = "MaintenanceMessageGoogle";
  static inline const std::string MaintenanceMessage_appleKey = "MaintenanceMessageApple";
  static inline const std::string AdmobGoogleKEY = "AdmobGoogle";           // "true" in any case: real ads
  static inline const std::string AdmobAppleKEY = "AdmobApple";             // not read

  // ---- leaderboard statistics
  static inline const std::string StageRankKEY = "StageRank";
  static inline const std::string DamageRankKEY = "DamageRank";
  static inline const std::string CatLvRankKEY = "CatLvRank";

  // ---- pool and effect keys
  static inline const std::string MonsterNormalKey = "Monster_Normal";
  static inline const std::string DungeonSlotCoinKey = "DungeonSlotCoin_Base";
  static inline const std::string DungeonCandyKey = "DungeonCandy_Base";
  static inline const std::string DungeonGoldKey = "DungeonGold_Base";
  static inline const std::string DungeonClassKey = "DungeonClass_Base";
  static inline const std::string DungeonRankKey = "DungeonRank_Base";
  static inline const std::string DungeonDefenceKey = "DungeonDefence_Base";
  static inline const std::string EmptyKey = "";
  static inline const std::string AngelAtkFxKey = "AngelAtkFx";
  static inline const std::string MasterCastBasicKey = "fx_Master_cast_basic";
  static inline const std::string DropItemKey = "DropItem";                 // not used
  static inline const std::string SellGoldFxKey = "SellGoldFx";             // not used

  // ---- animation state and parameter names
  static inline const std::string MovementStateName = "Movement";
  static inline const std::string AttackStateName = "Attack";               // also a trigger
  static inline const std::string SkillStateName = "Skill";                 // also an int parameter and a tag
  static inline const std::string SpeedStateName = "Speed";                 // a float parameter
  static inline const std::string DeathStateName = "Death";
  static inline const int Angel = engine::Animator::StringToHash("Angel");  // the animator's "Angel" parameter

  // ---- links (the game's own pages; only the Google store page is opened)
  static inline const std::string GoogleStoreKey = "https://idlecats.example/store/google";
  static inline const std::string AppleStoreKey = "https://idlecats.example/store/apple";
  static inline const std::string CommunityKey = "https://idlecats.example/community";
  static inline const std::string HomePageKey = "https://idlecats.example/";

  // ---- stage-type names (Korean, English)
  static inline const std::map<Dev::StageType, std::pair<std::string, std::string>> StageTypeTranslations = {
      {Dev::StageType::Normal, {"일반스테이지", "Normal Stage"}},
      {Dev::StageType::BossStage, {"보스 던전", "Boss Dungeon"}},
      {Dev::StageType::DungeonCandy, {"사탕 던전", "Candy Dungeon"}},
      {Dev::StageType::DungeonSlotMachineCoin, {"슬롯코인 던전", "Slot Coin Dungeon"}},
      {Dev::StageType::DungeonGold, {"골드 던전", "Gold Dungeon"}},
      {Dev::StageType::DungeonClass, {"클래스 던전", "Class Dungeon"}},
      {Dev::StageType::DungeonDamageRank, {"랭킹 던전", "Ranking Dungeon"}},
      {Dev::StageType::DungeonDefence, {"디펜스 던전", "Defence Dungeon"}},
  };

  // The pool key of a monster base (Normal and Boss share one; Special has none, the empty key). A value
  // outside MonsterType throws std::out_of_range.
  static const std::string& GetMonsterKey(Dev::MonsterType monsterType);
};
