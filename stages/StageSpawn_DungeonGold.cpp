#include "stages/StageSpawn_DungeonGold.h"

#include <algorithm>
#include <memory>

#include "combat/CombatConfig.h"
#include "combat/PlayerSystem.h"
#include "combat/Player_Normal.h"
#include "combat/StatData.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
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
  co_await engine::WaitUntil([] {
    const StageManager* stages = StageManager::Instance();
    return stages && stages->CurrentStageType() == Dev::StageType::DungeonGold;
  });
  TimeGague(TimeGaugeType::DungeonGold);
  const float interval = ConfigFloat("dungeonGoldSpawnTime");
  const int wave = std::max(1, StageConfig::Int("dungeonGoldSpawnValue"));
  StageManager* stages = StageManager::Instance();
  const Entity_Stage::Param* row = stages ? stages->CurrentRow(Dev::StageType::DungeonGold) : nullptr;
  const int total = row ? row->bossCount : 0;
  while (true) {
    for (int i = 0; i < wave; ++i) {
      SpawnManager* spawns = SpawnManager::Instance();
      if (!spawns) co_return;
      ++spawns->mobSpawnCount;
      engine::Routine one = IeBase();
      co_await one;
      if (spawns->mobSpawnCount >= total) {
        StartCoroutine(StageClear(), "StageClear");
        co_return;
      }
      co_await engine::WaitForNextFrame{};
    }
    co_await engine::WaitForSeconds(interval);
  }
}

engine::Routine StageSpawn_DungeonGold::IeBase() {
  engine::Vector3 at = engine::Vector3::zero();
  if (PlayerSystem* players = PlayerSystem::Instance())
    if (Player_Normal* hero = players->player.get()) at = hero->transform().position();
  engine::Random& random = engine::Random::Global();
  const float r = random.Range(13.0f, 15.0f);
  const float q = random.Range(-5.0f, 5.0f);
  at = at + engine::Vector3{r + 15, 0, q};
  auto made = std::make_shared<bool>(false);
  auto object = std::make_shared<engine::Ref<engine::GameObject>>();
  std::function<void(engine::GameObject*)> onObject = [made, object](engine::GameObject* go) {
    *made = true;
    *object = go;
  };
  const int stage = StageManager::Instance() ? StageManager::Instance()->currentStage : 1;
  std::function<void(Monster_DungeonGold*)> onMonster = [stage](Monster_DungeonGold* monster) {
    monster->num = 0;
    monster->stageNum = stage;
    monster->Init(Dev::MonsterType::DungeonGold, Dev::StageType::DungeonGold);
  };
  engine::Routine create = ObjectCreator::CreateMonsterBase<Monster_DungeonGold>(
      Dev::MonsterType::DungeonGold, nullptr, engine::Vector3::zero(), at, engine::Vector3::one(), onObject, onMonster);
  co_await create;
  auto ready = engine::WaitUntil([made] { return *made; });  // named: the lambda outlives the wait
  co_await ready;
  if (engine::GameObject* go = object->get()) go->SetActive(true);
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
    std::erase_if(spawns->monsters, [](const engine::Ref<Monster>& m) { return !m; });
    return spawns->monsters.empty();
  });
  StageEnd();
  StageManager* stages = StageManager::Instance();
  CoroutineRunner::Instance()->RunCoroutine(GetRewards(stages ? stages->GetStage(Dev::StageType::DungeonGold) : 1));
  if (EventManager* bus = EventManager::Instance()) bus->TimeGaugeOnOff.Invoke(false);
}

engine::BigDouble StageSpawn_DungeonGold::Reward(int stage, bool goldBuff) {
  const RewardData* reward = DungeonManager::FirstReward(Dev::StageType::DungeonGold, stage);
  const engine::BigDouble base(reward ? static_cast<double>(reward->value) : 0.0);
  if (!goldBuff) return base;
  const float bonus = DataSoManager::Load(DataSoManager::kPath)->StatData.goldObtainStruct.DayGold200();
  return GameMath::GetCustomPercentageValue(base, engine::BigDouble(static_cast<double>(bonus)));
}

engine::Routine StageSpawn_DungeonGold::GetRewards(int stage, bool goldBuff) {
  // A stage past the sheet's last row is played (and paid, and recorded) as the last row.
  const Entity_Stage::Sheet* sheet = DungeonManager::Sheet(Dev::StageType::DungeonGold);
  if (!sheet) co_return;
  const int row = std::clamp(stage, 0, static_cast<int>(sheet->list.size()) - 1);
  const engine::BigDouble gold = Reward(row, goldBuff);
  DungeonManager::SaveRecord(Dev::StageType::DungeonGold, row);
  const RewardData* kind = DungeonManager::FirstReward(Dev::StageType::DungeonGold, 0);
  const ItemResultData reward(kind ? static_cast<Dev::RewardType>(kind->type) : Dev::RewardType::Gold, gold);
  ui_Popup_DungeonReward::Open("골드던전보상", reward, Dev::StageFlowType::DungeonGold_Success,
                               Dev::RewardType::GoldDungeonTicket);
  co_return;
}
