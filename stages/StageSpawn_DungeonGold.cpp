/*
 * Sends out waves of monsters until the run's total is reached, waits for the field to empty, then
 * pays by the saved gold stage. Mode, monster kind, gauge, wave draw, gold buff and clear are
 * asked through overridable methods, so a derived dungeon changes those and keeps the loop. The
 * spawn counter in SpawnManager decides when the waves end, and its monster list decides when the
 * field is empty. The payout runs on CoroutineRunner, apart from the spawner's own routines.
 */
#include "stages/StageSpawn_DungeonGold.h"

#include <algorithm>
#include <memory>

#include "combat/CombatConfig.h"
#include "combat/PlayerSystem.h"
#include "combat/Player_Normal.h"
#include "combat/StatData.h"
#include "engine/base/Random.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/Admin.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/DataSoManager.h"
#include "foundation/EventManager.h"
#include "foundation/GameMath.h"
#include "foundation/MissionUtil.h"
#include "foundation/ObjectCreator.h"
#include "stages/DungeonManager.h"
#include "stages/Monster_DungeonGold.h"
#include "stages/SpawnManager.h"
#include "stages/StageConfig.h"
#include "stages/StageManager.h"
#include "stages/ui_Popup_DungeonReward.h"

void StageSpawn_DungeonGold::Init() {
  MissionUtil::IncreaseMissionCount(Dev::MissionType::DungeonGold_Count, 1);
  StageSpawn::Init();
  if (SpawnManager* spawns = SpawnManager::Instance()) spawns->MobLimitCount(SpawnManager::kBaseMobLimit);
  StartCoroutine(IeSpawnMonster(), "IeSpawnMonster");
}

void StageSpawn_DungeonGold::SetStage(const StageData& data) {
  StageSpawn::SetStage(data);
  StopCoroutine("IeSpawnMonster");
}

engine::Routine StageSpawn_DungeonGold::IeSpawnMonster() {
  co_await engine::WaitUntil([] { return Dev::IsPlay; });
  co_await engine::WaitForSeconds(1);
  const Dev::StageType mode = Mode();
  // The gauge and the draw wait for the current type to match, since DrawWaves may read the
  // current stage's row.
  auto inMode = engine::WaitUntil([mode] {  // named: the lambda outlives the wait
    const StageManager* stages = StageManager::Instance();
    return stages && stages->CurrentStageType() == mode;
  });
  co_await inMode;
  TimeGague(Gauge());
  // Drawn once, so size, pause and total hold for the whole run.
  const Waves waves = DrawWaves();
  while (true) {
    for (int i = 0; i < waves.size; ++i) {
      SpawnManager* spawns = SpawnManager::Instance();
      if (!spawns) co_return;
      // Counted before the monster is made, so one that fails to arrive still brings the run
      // closer to its end.
      ++spawns->mobSpawnCount;
      engine::Routine one = IeBase();
      co_await one;
      // Checked after each monster, so the last wave may be short: a total of 10 in waves of 4
      // comes out as 4, 4 and 2, with no pause after the last.
      if (spawns->mobSpawnCount >= waves.total) {
        StartCoroutine(StageClear(), "StageClear");
        co_return;
      }
      co_await engine::WaitForNextFrame{};
    }
    co_await engine::WaitForSeconds(waves.interval);
  }
}

StageSpawn_DungeonGold::Waves StageSpawn_DungeonGold::DrawWaves() {
  StageManager* stages = StageManager::Instance();
  const Entity_Stage::Param* row = stages ? stages->CurrentRow(Dev::StageType::DungeonGold) : nullptr;
  // A size of 0 would skip the inner loop each time, so the counter would never move and the waves
  // would never end; the floor of 1 rules that out.
  return {ConfigFloat("dungeonGoldSpawnTime"), std::max(1, StageConfig::Int("dungeonGoldSpawnValue")),
          row ? row->bossCount : 0};
}

engine::Routine StageSpawn_DungeonGold::IeBase() {
  engine::Vector3 at = engine::Vector3::zero();
  if (PlayerSystem* players = PlayerSystem::Instance())
    if (Player_Normal* hero = players->player.get()) at = hero->transform().position();
  engine::Random& random = engine::Random::Global();
  const float r = random.Range(13.0f, 15.0f);
  const float q = random.Range(-5.0f, 5.0f);
  // Puts the monster 28 to 30 units ahead of the hero in x and up to 5 to either side in depth.
  at = at + engine::Vector3{r + 15, 0, q};
  // The object callback runs once either way: with the base, or with none when it cannot be made.
  auto made = std::make_shared<bool>(false);
  // Both results are shared with the callback, which may still run after the wait below has given
  // up and this routine's locals are gone.
  auto object = std::make_shared<engine::Ref<engine::GameObject>>();
  std::function<void(engine::GameObject*)> onObject = [made, object](engine::GameObject* go) {
    *made = true;
    *object = go;
  };
  // Stage, kind and mode are copied now, so a late callback sets the monster up with the values of
  // this spawn and does not touch the spawner.
  const int stage = StageManager::Instance() ? StageManager::Instance()->currentStage : 1;
  const Dev::MonsterType kind = MonsterKind();
  const Dev::StageType mode = Mode();
  std::function<void(Monster_DungeonGold*)> onMonster = [stage, kind, mode](Monster_DungeonGold* monster) {
    monster->num = 0;
    monster->stageNum = stage;
    monster->Init(kind, mode);
  };
  const engine::Coroutine create = StartCoroutine(ObjectCreator::CreateMonsterBase<Monster_DungeonGold>(
      kind, nullptr, engine::Vector3::zero(), at, engine::Vector3::one(), onObject, onMonster));
  // A base the pools never hand over would hold the waves forever: it is given up (and stays counted).
  float waited = 0;
  // Ends on whichever comes first, the creation finishing or the time limit. The elapsed time is
  // summed from frame deltas, so it follows the game's time scale.
  while (create.IsRunning() && waited < kBaseDeliveryTimeout) {
    co_await engine::WaitForNextFrame{};
    waited += engine::Time::deltaTime();
  }
  // There are three outcomes: an object is activated, a callback with no object passes quietly,
  // and no callback at all logs the warning.
  if (engine::GameObject* go = object->get()) {
    go->SetActive(true);
  } else if (!*made) {
    engine::Log::Warning("[Dungeon] " + Dev::ToString(mode) + ": a monster base was not delivered; going on");
  }
  MonsterSpawnCount();
}

void StageSpawn_DungeonGold::MonsterSpawnCount() {
  StageSpawn::MonsterSpawnCount();
  if (SpawnManager* spawns = SpawnManager::Instance()) spawns->MonsterSpawnCount();
}

engine::Routine StageSpawn_DungeonGold::StageClear() {
  co_await engine::WaitUntil([] {
    SpawnManager* spawns = SpawnManager::Instance();
    if (!spawns) return true;
    // References to destroyed monsters are dropped first; otherwise they would keep the list from
    // ever being empty.
    std::erase_if(spawns->monsters, [](const engine::Ref<Monster>& m) { return !m; });
    return spawns->monsters.empty();
  });
  StageEnd();
  StageManager* stages = StageManager::Instance();
  // The highest saved gold stage sets the pay, whatever Mode returns, so a derived dungeon is paid
  // by gold progress too. Both arguments are worked out here, and the static reward routine needs
  // nothing more from the spawner.
  CoroutineRunner::Instance()->RunCoroutine(
      GetRewards(stages ? stages->GetStage(Dev::StageType::DungeonGold) : 1, GoldBuff()));
  if (EventManager* bus = EventManager::Instance()) bus->TimeGaugeOnOff.Invoke(false);
}

engine::BigDouble StageSpawn_DungeonGold::Reward(int stage, bool goldBuff) {
  const RewardData* reward = DungeonManager::FirstReward(Dev::StageType::DungeonGold, stage);
  const engine::BigDouble base(reward ? static_cast<double>(reward->value) : 0.0);
  // Leaves before the stat data is loaded, so an unbuffed reward does not depend on it.
  if (!goldBuff) return base;
  const float bonus = DataSoManager::Load(DataSoManager::kPath)->StatData->goldObtainStruct.DayGold200();
  return GameMath::GetCustomPercentageValue(base, engine::BigDouble(static_cast<double>(bonus)));
}

engine::Routine StageSpawn_DungeonGold::GetRewards(int stage, bool goldBuff) {
  // A stage past the sheet's last row is played (and paid, and recorded) as the last row.
  const Entity_Stage::Sheet* sheet = DungeonManager::Sheet(Dev::StageType::DungeonGold);
  if (!sheet) co_return;
  const int row = std::clamp(stage, 0, static_cast<int>(sheet->list.size()) - 1);
  const engine::BigDouble gold = Reward(row, goldBuff);
  DungeonManager::SaveRecord(Dev::StageType::DungeonGold, row);
  // Row 0 names the reward type while the amount comes from the played row; without a first reward
  // in row 0 the type falls back to Gold.
  const RewardData* kind = DungeonManager::FirstReward(Dev::StageType::DungeonGold, 0);
  const ItemResultData reward(kind ? static_cast<Dev::RewardType>(kind->type) : Dev::RewardType::Gold, gold);
  ui_Popup_DungeonReward::Open("골드던전보상", reward, Dev::StageFlowType::DungeonGold_Success,
                               Dev::RewardType::GoldDungeonTicket);
  co_return;
}
