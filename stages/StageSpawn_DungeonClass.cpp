/*
 * Runs the class dungeon: waits for play, puts up the gauge, spawns one boss and pays a fixed gem
 * reward when StageClear is called. The payout needs no damage total or sheet row.
 */
#include "stages/StageSpawn_DungeonClass.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/EventManager.h"
#include "foundation/ObjectCreator.h"
#include "stages/DungeonBoss.h"
#include "stages/Monster_DungeonClass.h"
#include "stages/StageManager.h"
#include "stages/ui_Popup_DungeonReward.h"

void StageSpawn_DungeonClass::Init() {
  StageSpawn::Init();
  StartCoroutine(IeSpawnMonster(), "IeSpawnMonster");
}

engine::Routine StageSpawn_DungeonClass::IeSpawnMonster() {
  engine::Routine base = StageSpawn::IeSpawnMonster();
  co_await base;
  TimeGague(TimeGaugeType::DungeonClass);
  // The spawn runs on another component and reports back through this flag. Shared ownership keeps
  // the flag alive for whichever routine finishes last.
  auto done = std::make_shared<bool>(false);
  CoroutineRunner::Instance()->RunCoroutine(IeBase([done] { *done = true; }));
  auto spawned = engine::WaitUntil([done] { return *done; });  // named: the lambda outlives the wait
  co_await spawned;
}

// Static, so the routine holds no pointer to the spawner. The callback says only that the boss
// routine has ended, not whether a boss was made.
engine::Routine StageSpawn_DungeonClass::IeBase(std::function<void()> onComplete) {
  engine::Routine boss = SpawnDungeonBoss<Monster_DungeonClass>(Dev::MonsterType::DungeonClass,
                                                                Dev::StageType::DungeonClass, kBossPosition);
  co_await boss;
  if (onComplete) onComplete();
}

void StageSpawn_DungeonClass::StageClear() {
  // The hero is stopped first, so it no longer acts while the reward window opens.
  StageEnd();
  StartCoroutine(IeStageClear(), "IeStageClear");
}

engine::Routine StageSpawn_DungeonClass::IeStageClear() {
  GetRewards();
  if (EventManager* bus = EventManager::Instance()) bus->TimeGaugeOnOff.Invoke(false);
  co_return;
}

void StageSpawn_DungeonClass::GetRewards() {
  OpenRewardWindow(ItemResultData(Dev::RewardType::Gem, engine::BigDouble(kGemReward)));
}

void StageSpawn_DungeonClass::OpenRewardWindow(const ItemResultData& reward) {
  // The next button spends one gold: the class dungeon has no ticket.
  ui_Popup_DungeonReward::Open("클래스던전보상", reward, Dev::StageFlowType::DungeonClass_Success,
                               Dev::RewardType::Gold);
}
