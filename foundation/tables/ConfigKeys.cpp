/*
 * Lists the configuration keys with the type the game reads them as, in one vector built on the
 * first call and shared afterwards. The content check walks it to find keys that the shipped table
 * lacks or gives another type, then reads the Int and Float ones through the store.
 */
#include "foundation/tables/ConfigKeys.h"

const std::vector<ConfigKey>& ConfigKeys::All() {
  // A new reader needs its key here with the type it passes to GetValue, or the content check
  // cannot notice that the key is missing or mistyped. The first two strings must equal the
  // constants in the header, which their readers use instead.
  static const std::vector<ConfigKey> keys = {
      {"EquipSellCost", ValueType::String},
      {"CatOpenSlotLv", ValueType::String},
      {"ModifiedPetAtk", ValueType::Float},
      {"angelAllBuffValue", ValueType::Float},
      {"AD_GoldMobCount", ValueType::Int},
      {"package_day_gold_200_001_Value", ValueType::Float},
      {"defaultMoveSpeed", ValueType::Float},
      {"minMonsterMoveSpeed", ValueType::Float},
      {"maxMonsterMoveSpeed", ValueType::Float},
      {"minSpawnTime", ValueType::Float},
      {"maxSpawnTime", ValueType::Float},
      {"randomSpawnMinValue", ValueType::Int},
      {"randomSpawnMaxValue", ValueType::Int},
      {"bossSpawnRequiredCount", ValueType::Float},
      {"timeLimitToClearBoss", ValueType::Float},
      {"dungeonCandyTime", ValueType::Float},
      {"rouletteCoinTime", ValueType::Float},
      {"dungeonCandyBossAtkTime", ValueType::Float},
      {"dungeonGoldSpawnTime", ValueType::Float},
      {"dungeonGoldSpawnValue", ValueType::Int},
      {"EvolutionResetGem", ValueType::Int},
      {"OptionDiceSlotCount", ValueType::Int},
      {"monsterKillsPerMinute", ValueType::Int},
      {"ReconnectMinTime", ValueType::Int},
      {"ReconnectGoldRewardMultiplier", ValueType::Int},
      {"ScoutTime", ValueType::Float},
      {"scout_timePass_01_ScoutTime", ValueType::Float},
      // Menus that open at a normal stage: the menu's name is its key.
      {"openBtn_evolutionBtn", ValueType::Int},
      {"openBtn_ArtifactsBtn", ValueType::Int},
      {"openBtn_ScoutBtn", ValueType::Int},
      {"openBtn_DungeonCandyBtn", ValueType::Int},
      {"openBtn_DungeonGoldBtn", ValueType::Int},
      {"openBtn_DungeonRouletteBtn", ValueType::Int},
  };
  return keys;
}
