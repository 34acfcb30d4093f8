#include "stages/StageSpawn_DungeonDamageRank.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "foundation/MissionUtil.h"
#include "foundation/ObjectCreator.h"
#include "stages/Monster_DungeonRank.h"
#include "stages/StageManager.h"

void StageSpawn_DungeonDamageRank::Init() {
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
  auto object = std::make_shared<engine::Ref<engine::GameObject>>();
  std::function<void(engine::GameObject*)> onObject = [object](engine::GameObject* go) { *object = go; };
  std::function<void(Monster_DungeonRank*)> onMonster = [](Monster_DungeonRank* boss) {
    StageManager* stages = StageManager::Instance();
    boss->stageNum = stages ? stages->GetStage(Dev::StageType::DungeonDamageRank) : 1;
    boss->Init(Dev::MonsterType::DungeonDamageRank, Dev::StageType::DungeonDamageRank);
  };
  engine::Routine create = ObjectCreator::CreateMonsterBase<Monster_DungeonRank>(
      Dev::MonsterType::DungeonDamageRank, nullptr, engine::Vector3::zero(), kBossPosition, engine::Vector3::one(),
      onObject, onMonster);
  co_await create;
  // Without a boss the run simply times out: nothing is hit and nothing is submitted.
  auto known = engine::WaitUntil([object] { return object->get() != nullptr; });
  co_await known;
  if (engine::GameObject* go = object->get()) go->SetActive(true);
}
