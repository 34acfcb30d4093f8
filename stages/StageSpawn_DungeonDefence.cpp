/*
 * Reuses the gold dungeon's run, changing the wave draw, the mob limit and the wait before the
 * clear.
 */
#include "stages/StageSpawn_DungeonDefence.h"

#include "engine/base/Random.h"
#include "stages/SpawnManager.h"

void StageSpawn_DungeonDefence::Init() {
  StageSpawn_DungeonGold::Init();  // the gold run's mission counts: the defence dungeon has none of its own
  // Must follow the base Init, which sets the limit to SpawnManager's base value and would
  // overwrite this one.
  if (SpawnManager* spawns = SpawnManager::Instance()) spawns->MobLimitCount(kMobLimit);
}

StageSpawn_DungeonGold::Waves StageSpawn_DungeonDefence::DrawWaves() {
  engine::Random& random = engine::Random::Global();
  spawnInterval = random.Range(2.0f, 5.0f);
  waveSize = random.Range(5, 10);
  return {spawnInterval, waveSize, kSpawnLimit};
}

engine::Routine StageSpawn_DungeonDefence::StageClear() {
  co_await engine::WaitForSeconds(kClearWait);
  engine::Routine clear = StageSpawn_DungeonGold::StageClear();
  co_await clear;
}
