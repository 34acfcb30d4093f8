/*
 * Drives the normal stage's endless spawning and its change to a boss fight. Init starts
 * IeSpawnMonster, which waits for play and for the base routine, then stays in IeWaves; that loop
 * makes monsters one at a time through IeBase and tests the stage gauge within the wave. In
 * breakthrough mode a full gauge ends the loop and starts IeMonsterBossSpawn in its place. The mob
 * limit is looked up afresh for each wave, while the interval is drawn once before the first.
 */
#include "stages/StageSpawn_normal.h"

#include <memory>

#include "combat/Monster_Normal.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Time.h"
#include "foundation/Admin.h"
#include "foundation/EventManager.h"
#include "foundation/KeyUtil.h"
#include "foundation/ObjectCreator.h"
#include "foundation/ObscuredPrefsManager.h"
#include "combat/PlayerSystem.h"
#include "combat/Player_Normal.h"
#include "stages/HUD_Stage.h"
#include "stages/SpawnManager.h"
#include "combat/CombatConfig.h"
#include "stages/StageConfig.h"
#include "stages/StageHandler.h"
#include "stages/StageManager.h"

namespace {
engine::Vector3 HeroPosition() {
  const PlayerSystem* players = PlayerSystem::Instance();
  const Player_Normal* hero = players ? players->player.get() : nullptr;
  return hero ? hero->transform().position() : engine::Vector3::zero();
}

// Sets the type back to Normal before a spawn, and only when it differs, so the setter isn't run
// again for each monster.
void EnsureNormalStage() {
  if (StageManager* stages = StageManager::Instance())
    if (stages->CurrentStageType() != Dev::StageType::Normal) stages->CurrentStageType(Dev::StageType::Normal);
}
}  // namespace

void StageSpawn_normal::OnEnable() {
  StageSpawn::OnEnable();
  _minSpawnTime = ConfigFloat("minSpawnTime");
  _maxSpawnTime = ConfigFloat("maxSpawnTime");
  _randomSpawnMinValue = StageConfig::Int("randomSpawnMinValue");
  _randomSpawnMaxValue = StageConfig::Int("randomSpawnMaxValue");
}

void StageSpawn_normal::Init() {
  StageSpawn::Init();
  StartCoroutine(IeSpawnMonster(), "IeSpawnMonster");
}

void StageSpawn_normal::SetStage(const StageData& data) {
  StageSpawn::SetStage(data);
  // Uses the name Init gave the routine, so the two strings must stay equal; Init starts the waves
  // again.
  StopCoroutine("IeSpawnMonster");
}

void StageSpawn_normal::MonsterSpawnCount() {
  StageSpawn::MonsterSpawnCount();
  if (SpawnManager* spawns = SpawnManager::Instance()) spawns->MonsterSpawnCount();
}

// Without a HUD or a bar image the gauge counts as not full, so no boss is announced or spawned.
bool StageSpawn_normal::GaugeFull() {
  const HUD_Stage* hud = HUD_Stage::Instance();
  const engine::Image* bar = hud ? hud->StageBarImg() : nullptr;
  return bar && bar->fillAmount() >= 1;
}

engine::Routine StageSpawn_normal::IeSpawnMonster() {
  co_await engine::WaitUntil([] { return Dev::IsPlay; });
  co_await StageSpawn::IeSpawnMonster();
  co_await IeWaves();
}

engine::Routine StageSpawn_normal::IeWaves() {
  engine::Random& random = engine::Random::Global();
  _interval = random.Range(_minSpawnTime, _maxSpawnTime);
  while (true) {
    // The upper bound is excluded: 2 and 5 give 2, 3 or 4. Equal or reversed bounds make the
    // minimum a fixed count.
    const int count = _randomSpawnMaxValue > _randomSpawnMinValue
                          ? random.Range(_randomSpawnMinValue, _randomSpawnMaxValue)
                          : _randomSpawnMinValue;
    auto belowLimit = [] {
      const SpawnManager* spawns = SpawnManager::Instance();
      // No SpawnManager means no limit, so the wave goes ahead at once.
      return !spawns || static_cast<int>(spawns->monsters.size()) < spawns->MobLimitCount();
    };
    co_await engine::WaitUntil(belowLimit);
    const bool breakthrough = ObscuredPrefsManager::Get(KeyUtil::BossbreakthroughKey, false);
    for (int i = 0; i < count; ++i) {
      if (SpawnManager* spawns = SpawnManager::Instance()) spawns->mobSpawnCount += 1;
      co_await IeBase();
      if (!breakthrough) {
        if (GaugeFull())
          if (StageHandler* handler = StageHandler::Instance()) handler->BossReady();
        continue;
      }
      if (GaugeFull()) {
        // Stop first, then start: the other way round, the boss routine would be stopped along
        // with the waves.
        StopAllCoroutines();
        StartCoroutine(IeMonsterBossSpawn(), "IeMonsterBossSpawn");
        co_return;
      }
      // The second monster of this count, left out when the gauge is full after the first; a count
      // of 3 brings at most 6.
      co_await IeBase();
    }
    co_await engine::WaitForSeconds(_interval);
  }
}

engine::Routine StageSpawn_normal::IeBase() {
  EnsureNormalStage();
  engine::Random& random = engine::Random::Global();
  const engine::Vector3 position = FieldSpawnPoint(HeroPosition(), random.Range(kSpawnNear, kSpawnFar));
  auto made = std::make_shared<engine::Ref<engine::GameObject>>();
  auto onObject = [made](engine::GameObject* go) { *made = go; };
  auto onMonster = [](Monster_Normal* monster) {
    StageManager* stages = StageManager::Instance();
    monster->num = 0;
    monster->stageNum = stages ? stages->currentStage : 1;
    monster->stageType = stages ? stages->CurrentStageType() : Dev::StageType::Normal;
    monster->Init(Dev::MonsterType::Normal, Dev::StageType::Normal);
  };
  // Waits for the creation to finish, but a monster the pools never deliver holds the wave back 2 s only.
  const engine::Coroutine creation = StartCoroutine(ObjectCreator::CreateMonsterBase<Monster_Normal>(
      Dev::MonsterType::Normal, nullptr, {}, position, engine::Vector3::one(), onObject, onMonster));
  // A creation begun at 10 s is waited for until it ends or the clock reaches 12 s.
  const float giveUpAt = engine::Time::time() + kMonsterWaitSeconds;
  auto settled = [creation, giveUpAt] { return !creation.IsRunning() || engine::Time::time() >= giveUpAt; };
  co_await engine::WaitUntil(settled);
  // Stopped so that a late creation can't bring in a monster after this routine has moved on.
  if (creation.IsRunning()) StopCoroutine(creation);
  engine::GameObject* go = made->get();
  if (!go) {
    // Logged once per spawner, as pools that keep failing would repeat it with each spawn.
    if (!_loggedMissingMonster) engine::Log::Warning("[StageSpawn_normal] 몬스터가 생성되지 않았습니다.");
    _loggedMissingMonster = true;
    co_return;
  }
  go->SetActive(true);
  MonsterSpawnCount();
}

engine::Routine StageSpawn_normal::IeMonsterBossSpawn() {
  EnsureNormalStage();
  if (EventManager* bus = EventManager::Instance()) bus->event_BossSpawnEvent.Invoke();
  TimeGague(TimeGaugeType::BossTime);
  // No extra distance is drawn for the boss, unlike the wave monsters.
  const engine::Vector3 position = FieldSpawnPoint(HeroPosition(), 0);
  auto made = std::make_shared<engine::Ref<engine::GameObject>>();
  auto onObject = [made](engine::GameObject* go) { *made = go; };
  auto onBoss = [](Monster_Normal* monster) {
    StageManager* stages = StageManager::Instance();
    monster->num = 1;
    monster->stageNum = stages ? stages->currentStage : 1;
    monster->Init(Dev::MonsterType::Boss, Dev::StageType::BossStage);
  };
  // Awaited with no time limit, while the boss gauge is already up.
  co_await ObjectCreator::CreateMonsterBase<Monster_Normal>(Dev::MonsterType::Boss, nullptr, {}, position,
                                                            engine::Vector3::one(), onObject, onBoss);
  engine::GameObject* go = made->get();
  if (!go) {
    engine::Log::Error("몬스터 생성 실패.");
    co_return;
  }
  go->SetActive(true);
  MonsterSpawnCount();
}
