/*
 * Starts the damage-rank run: counts the mission, waits for play, then puts up the gauge and
 * spawns the boss. It has no clear or reward step of its own.
 */
#include "stages/StageSpawn_DungeonDamageRank.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "foundation/MissionUtil.h"
#include "foundation/ObjectCreator.h"
#include "stages/DungeonBoss.h"
#include "stages/Monster_DungeonRank.h"
#include "stages/StageManager.h"

void StageSpawn_DungeonDamageRank::Init() {
  // Counted at set-up, before the wait for play, so leaving early does not take the count back.
  MissionUtil::IncreaseMissionCount(Dev::MissionType::DungeonRank_Count, 1);
  StageSpawn::Init();
  StartCoroutine(IeSpawnMonster(), "IeSpawnMonster");
}

engine::Routine StageSpawn_DungeonDamageRank::IeSpawnMonster() {
  engine::Routine ready = StageSpawn::IeSpawnMonster();
  co_await ready;
  TimeGague(TimeGaugeType::DungeonDamageRank);
  engine::Routine boss = IeBase();
  co_await boss;
}

engine::Routine StageSpawn_DungeonDamageRank::IeBase() {
  // Without a boss nothing is hit and nothing is submitted.
  return SpawnDungeonBoss<Monster_DungeonRank>(Dev::MonsterType::DungeonDamageRank, Dev::StageType::DungeonDamageRank,
                                               kBossPosition);
}
