/*
 * Runs the candy dungeon from boss spawn to payout. Damage events keep replacing the running total
 * while the boss is hit; StageClear then stops the hero, hands the total to a reward routine and
 * turns the gauge off. The reward routine grades the total into a sheet row, saves that row as the
 * record and opens the result popup.
 */
#include "stages/StageSpawn_DungeonCandy.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/EventManager.h"
#include "foundation/MissionUtil.h"
#include "foundation/ObjectCreator.h"
#include "stages/DungeonBoss.h"
#include "stages/DungeonManager.h"
#include "stages/Monster_DungeonCandy.h"
#include "stages/StageManager.h"
#include "stages/ui_Popup_DungeonReward.h"
#include "ui/AlarmPopup.h"

void StageSpawn_DungeonCandy::OnEnable() {
  StageSpawn::OnEnable();
  if (EventManager* bus = EventManager::Instance()) {
    bus->DungeonCandyTotalDamage.RemoveListener(_damage);
    _damage = bus->DungeonCandyTotalDamage.AddListener(this, [this](const engine::BigDouble& v) { DamageListen(v); });
  }
}

void StageSpawn_DungeonCandy::OnDisable() {
  StageSpawn::OnDisable();
  if (EventManager* bus = EventManager::Instance()) bus->DungeonCandyTotalDamage.RemoveListener(_damage);
  _damage = {};
}

void StageSpawn_DungeonCandy::Init() {
  // Counted when the run is set up, so the mission advances however the run ends.
  MissionUtil::IncreaseMissionCount(Dev::MissionType::DungeonCandy_Count, 1);
  // Cleared before the spawn routine starts, so damage from an earlier run cannot be graded in
  // this one.
  _totalDamage = engine::BigDouble(0);
  StageSpawn::Init();
  StartCoroutine(IeSpawnMonster(), "IeSpawnMonster");
}

engine::Routine StageSpawn_DungeonCandy::IeSpawnMonster() {
  engine::Routine base = StageSpawn::IeSpawnMonster();
  co_await base;
  TimeGague(TimeGaugeType::DungeonCandy);
  engine::Routine boss = IeBase();
  co_await boss;
}

engine::Routine StageSpawn_DungeonCandy::IeBase() {
  return SpawnDungeonBoss<Monster_DungeonCandy>(Dev::MonsterType::DungeonCandy, Dev::StageType::DungeonCandy,
                                                kBossPosition,
                                                [] { AlarmPopup::Show("몬스터생성 실패. 문의요청", AlarmPopupType::Temporary, 2); });
}

void StageSpawn_DungeonCandy::StageClear() {
  StageEnd();
  StartCoroutine(IeStageClear(), "IeStageClear");
}

engine::Routine StageSpawn_DungeonCandy::IeStageClear() {
  // The payout runs on CoroutineRunner with its own copy of the total, because a stage transition
  // stops the routines of this spawner.
  CoroutineRunner::Instance()->RunCoroutine(GetRewards(_totalDamage));
  if (EventManager* bus = EventManager::Instance()) bus->TimeGaugeOnOff.Invoke(false);
  co_return;
}

int StageSpawn_DungeonCandy::GradeRow(const engine::BigDouble& total) {
  const Entity_Stage::Sheet* sheet = DungeonManager::Sheet(Dev::StageType::DungeonCandy);
  if (!sheet) return 0;
  // The comparison is strict: with thresholds 100, 200 and 300, a total of 150 gives row 1, while
  // exactly 200 is not below its threshold and moves on to row 2.
  for (int i = 0; i < static_cast<int>(sheet->list.size()); ++i)
    if (engine::BigDouble(sheet->list[static_cast<size_t>(i)].damageCount) > total) return i;
  return 0;
}

engine::Routine StageSpawn_DungeonCandy::GetRewards(engine::BigDouble total) {
  const int row = GradeRow(total);
  const RewardData* paid = DungeonManager::FirstReward(Dev::StageType::DungeonCandy, row);
  // The amount comes from the graded row but the reward type from row 0, so the sheet's first row
  // sets the currency for every grade.
  const RewardData* kind = DungeonManager::FirstReward(Dev::StageType::DungeonCandy, 0);
  // Both rows are needed before anything happens: if either is missing, no record is saved and no
  // popup opens.
  if (!paid || !kind) co_return;
  DungeonManager::SaveRecord(Dev::StageType::DungeonCandy, row);
  const ItemResultData reward(static_cast<Dev::RewardType>(kind->type), engine::BigDouble(static_cast<double>(paid->value)));
  ui_Popup_DungeonReward::Open("캔디던전보상", reward, Dev::StageFlowType::DungeonCandy_End,
                               Dev::RewardType::CandyDungeonTicket);
}
