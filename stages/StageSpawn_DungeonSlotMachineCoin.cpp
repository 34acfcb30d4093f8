/*
 * Runs one slot-coin boss fight from the mission count to the payout. Init starts the spawn
 * routine, which lets the base routine finish, puts up the time gauge and waits until the boss
 * routine on the shared CoroutineRunner is done. StageClear ends the stage, and EndCheck hands the
 * payout to that same runner and turns the gauge off.
 */
#include "stages/StageSpawn_DungeonSlotMachineCoin.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/EventManager.h"
#include "foundation/MissionUtil.h"
#include "foundation/ObjectCreator.h"
#include "stages/DungeonBoss.h"
#include "stages/DungeonManager.h"
#include "stages/Monster_DungeonSlotMachineCoin.h"
#include "stages/StageManager.h"
#include "stages/ui_Popup_DungeonReward.h"

void StageSpawn_DungeonSlotMachineCoin::Init() {
  MissionUtil::IncreaseMissionCount(Dev::MissionType::DungeonSlotCoin_Count, 1);
  StageSpawn::Init();
  StartCoroutine(IeSpawnMonster(), "IeSpawnMonster");
}

engine::Routine StageSpawn_DungeonSlotMachineCoin::IeSpawnMonster() {
  engine::Routine base = StageSpawn::IeSpawnMonster();
  co_await base;
  TimeGague(TimeGaugeType::DungeonRouletteCoin);
  // Shared by pointer, so the runner's routine still has a valid flag to set if this spawner's
  // coroutine ends first.
  auto done = std::make_shared<bool>(false);
  CoroutineRunner::Instance()->RunCoroutine(IeBase([done] { *done = true; }));
  auto spawned = engine::WaitUntil([done] { return *done; });  // named: the lambda outlives the wait
  co_await spawned;
}

engine::Routine StageSpawn_DungeonSlotMachineCoin::IeBase(std::function<void()> onComplete) {
  engine::Routine boss = SpawnDungeonBoss<Monster_DungeonSlotMachineCoin>(
      Dev::MonsterType::DungeonSlotMachineCoin, Dev::StageType::DungeonSlotMachineCoin, kBossPosition);
  co_await boss;
  if (onComplete) onComplete();
}

void StageSpawn_DungeonSlotMachineCoin::StageClear() {
  StageEnd();
  StartCoroutine(EndCheck(), "EndCheck");
}

engine::Routine StageSpawn_DungeonSlotMachineCoin::EndCheck() {
  StageManager* stages = StageManager::Instance();
  // The stage number is read now and passed by value; without a StageManager it is 1.
  CoroutineRunner::Instance()->RunCoroutine(
      GetRewards(stages ? stages->GetStage(Dev::StageType::DungeonSlotMachineCoin) : 1));
  if (EventManager* bus = EventManager::Instance()) bus->TimeGaugeOnOff.Invoke(false);
  co_return;
}

engine::Routine StageSpawn_DungeonSlotMachineCoin::GetRewards(int stage) {
  const Entity_Stage::Sheet* sheet = DungeonManager::Sheet(Dev::StageType::DungeonSlotMachineCoin);
  if (!sheet) co_return;
  // A stage outside the sheet pays the nearest row: with 10 rows, stage 12 gives row 9 and stage
  // -3 gives row 0.
  const int row = std::clamp(stage, 0, static_cast<int>(sheet->list.size()) - 1);
  const RewardData* paid = DungeonManager::FirstReward(Dev::StageType::DungeonSlotMachineCoin, row);
  // The item type comes from row 0 whatever the stage, the amount from the row played.
  const RewardData* kind = DungeonManager::FirstReward(Dev::StageType::DungeonSlotMachineCoin, 0);
  if (!paid || !kind) co_return;
  DungeonManager::SaveRecord(Dev::StageType::DungeonSlotMachineCoin, row);
  const ItemResultData reward(static_cast<Dev::RewardType>(kind->type), engine::BigDouble(static_cast<double>(paid->value)));
  ui_Popup_DungeonReward::Open("슬롯코인던전보상", reward, Dev::StageFlowType::DungeonSlotMachineCoin_Success,
                               Dev::RewardType::SlotMachineCoinDungeonTicket);
}
