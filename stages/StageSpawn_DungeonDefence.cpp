#include "stages/StageSpawn_DungeonDefence.h"

#include <memory>

#include "combat/PlayerSystem.h"
#include "combat/Player_Normal.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/EventManager.h"
#include "foundation/MissionUtil.h"
#include "foundation/ObjectCreator.h"
#include "stages/Monster_DungeonDefence.h"
#include "stages/SpawnManager.h"
#include "stages/StageManager.h"
#include "stages/StageSpawn_DungeonGold.h"

void StageSpawn_DungeonDefence::Init() {
  // The defence dungeon has no mission of its own: it counts as a gold run.
  MissionUtil::IncreaseMissionCount(Dev::MissionType::DungeonGold_Count, 1);
  StageSpawn::Init();
  if (SpawnManager* spawns = SpawnManager::Instance()) spawns->MobLimitCount(kMobLimit);
  StartCoroutine(IeSpawnMonster(), "IeSpawnMonster");
}

void StageSpawn_DungeonDefence::SetStage(const StageData& data) {
  StageSpawn::SetStage(data);
  StopCoroutine("IeSpawnMonster");
}

engine::Routine StageSpawn_DungeonDefence::IeSpawnMonster() {
  co_await engine::WaitUntil([] { return Dev::IsPlay; });
  co_await engine::WaitForSeconds(1);
  co_await engine::WaitUntil([] {
    const StageManager* stages = StageManager::Instance();
    return stages && stages->CurrentStageType() == Dev::StageType::DungeonDefence;
  });
  TimeGague(TimeGaugeType::DungeonDefence);
  engine::Random& random = engine::Random::Global();
  spawnInterval = random.Range(2.0f, 5.0f);
  waveSize = random.Range(5, 10);
  while (true) {
    for (int i = 0; i < waveSize; ++i) {
      SpawnManager* spawns = SpawnManager::Instance();
      CoroutineRunner* host = CoroutineRunner::Instance();
      if (!spawns || !host) co_return;
      ++spawns->mobSpawnCount;
      auto done = std::make_shared<bool>(false);
      host->RunCoroutine(IeBase([done] { *done = true; }));
      auto out = engine::WaitUntil([done] { return *done; });  // named: the lambda outlives the wait
      co_await out;
      if (spawns->mobSpawnCount >= kSpawnLimit) {
        StartCoroutine(StageClear(), "StageClear");
        co_return;
      }
      co_await engine::WaitForNextFrame{};
    }
    co_await engine::WaitForSeconds(spawnInterval);
  }
}

engine::Routine StageSpawn_DungeonDefence::IeBase(std::function<void()> onDone) {
  engine::Vector3 at = engine::Vector3::zero();
  if (PlayerSystem* players = PlayerSystem::Instance())
    if (Player_Normal* hero = players->player.get()) at = hero->transform().position();
  engine::Random& random = engine::Random::Global();
  const float ahead = random.Range(13.0f, 15.0f);
  const float aside = random.Range(-5.0f, 5.0f);
  at = at + engine::Vector3{ahead + 15, 0, aside};
  // The object callback runs once either way: with the base, or with none when it cannot be made.
  auto handed = std::make_shared<bool>(false);
  auto object = std::make_shared<engine::Ref<engine::GameObject>>();
  std::function<void(engine::GameObject*)> onObject = [handed, object](engine::GameObject* go) {
    *handed = true;
    *object = go;
  };
  StageManager* stages = StageManager::Instance();
  const int stage = stages ? stages->currentStage : 1;
  std::function<void(Monster_DungeonDefence*)> onMonster = [stage](Monster_DungeonDefence* monster) {
    monster->num = 0;
    monster->stageNum = stage;
    monster->Init(Dev::MonsterType::DungeonDefence, Dev::StageType::DungeonDefence);
  };
  CoroutineRunner* host = CoroutineRunner::Instance();
  if (host)
    host->RunCoroutine(ObjectCreator::CreateMonsterBase<Monster_DungeonDefence>(
        Dev::MonsterType::DungeonDefence, nullptr, engine::Vector3::zero(), at, engine::Vector3::one(), onObject,
        onMonster));
  // A base never delivered would hold the waves forever: it is given up (and stays counted).
  float waited = 0;
  while (!*handed && waited < kBaseDeliveryTimeout) {
    co_await engine::WaitForNextFrame{};
    waited += engine::Time::deltaTime();
  }
  if (engine::GameObject* go = object->get()) {
    go->SetActive(true);
  } else {
    engine::Log::Warning("[Dungeon] DungeonDefence: a monster base was not delivered; going on without it");
  }
  if (SpawnManager* spawns = SpawnManager::Instance()) spawns->MonsterSpawnCount();
  if (onDone) onDone();
}

void StageSpawn_DungeonDefence::MonsterSpawnCount() {
  StageSpawn::MonsterSpawnCount();
  if (SpawnManager* spawns = SpawnManager::Instance()) spawns->MonsterSpawnCount();
}

engine::Routine StageSpawn_DungeonDefence::StageClear() {
  co_await engine::WaitForSeconds(kClearWait);
  co_await engine::WaitUntil([] {
    SpawnManager* spawns = SpawnManager::Instance();
    if (!spawns) return true;
    std::erase_if(spawns->monsters, [](const engine::Ref<Monster>& m) { return !m; });
    return spawns->monsters.empty();
  });
  StageEnd();
  StageManager* stages = StageManager::Instance();
  const int goldStage = stages ? stages->GetStage(Dev::StageType::DungeonGold) : 1;
  if (CoroutineRunner* host = CoroutineRunner::Instance())
    host->RunCoroutine(StageSpawn_DungeonGold::GetRewards(goldStage, false));
  if (EventManager* bus = EventManager::Instance()) bus->TimeGaugeOnOff.Invoke(false);
}
