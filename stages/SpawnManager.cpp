/*
 * Swaps the stage's spawner on a transition and keeps the shared list of live monsters and the
 * counters. Init starts IeInit, which waits for the pet and stage managers, removes the old
 * spawner and clears the list, then starts IeStageLoad to add and initialise the component for the
 * new stage type. Kills and hero deaths arrive over the event bus and are summed across stages,
 * since ResetData leaves them alone.
 */
#include "stages/SpawnManager.h"

#include <algorithm>
#include <string>

#include "combat/GameTimeSystem.h"
#include "engine/core/GameObject.h"
#include "foundation/Admin.h"
#include "foundation/EventManager.h"
#include "foundation/ManagerReady.h"
#include "pets/PetManager.h"
#include "stages/StageFlowManager.h"
#include "stages/StageManager.h"
#include "stages/StageSpawn_DungeonCandy.h"
#include "stages/StageSpawn_DungeonClass.h"
#include "stages/StageSpawn_DungeonDamageRank.h"
#include "stages/StageSpawn_DungeonDefence.h"
#include "stages/StageSpawn_DungeonGold.h"
#include "stages/StageSpawn_DungeonSlotMachineCoin.h"
#include "stages/StageSpawn_normal.h"

void SpawnManager::Awake() {
  Singleton<SpawnManager>::Awake();
  // Set before the event goes out, so a listener that checks it already finds it true.
  isInit = true;
  ManagerReady<SpawnManager>().Raise(this);
}

void SpawnManager::Start() {
  if (StageFlowManager* flow = StageFlowManager::Instance()) {
    // Removing the old subscription before adding keeps a single one, so a transition is not
    // handled twice.
    flow->OnStageTransition().RemoveListener(_stageTransition);
    _stageTransition = flow->OnStageTransition().AddListener(this, &SpawnManager::Init);
  }
  if (EventManager* bus = EventManager::Instance()) {
    // Every kill counts one "quest_monster"; only the hero's death refreshes the repeat display.
    bus->event_QuestUpdateEvent.RemoveListener(_kills);
    _kills = bus->event_QuestUpdateEvent.AddListener(this, [this](const std::string& key, int count) {
      if (key == "quest_monster") killCount += count;
    });
    bus->event_stageRepeatImgEvent.RemoveListener(_deaths);
    _deaths = bus->event_stageRepeatImgEvent.AddListener(this, [this] { ++heroDeathCount; });
  }
}

void SpawnManager::FixedUpdate() {
  const StageManager* stages = StageManager::Instance();
  if (!stages || stages->CurrentStageType() != Dev::StageType::Normal) return;
  // Destroyed monsters leave null references behind; they go first because the sort below
  // dereferences its entries.
  std::erase_if(monsters, [](const engine::Ref<Monster>& m) { return !m; });
  std::sort(monsters.begin(), monsters.end(), [](const engine::Ref<Monster>& a, const engine::Ref<Monster>& b) {
    return a->transform().position().z < b->transform().position().z;
  });
}

void SpawnManager::Init(const StageData& data) {
  // A newer transition replaces one still waiting in IeInit, so the last requested stage is the
  // one loaded.
  StopCoroutine("IeInit");
  StartCoroutine(IeInit(data), "IeInit");
}

void SpawnManager::ResetData() {
  // Drops the references only; no monster object is destroyed here.
  monsters.clear();
  mobSpawnCount = 0;
  if (GameTimeSystem* gauge = GameTimeSystem::Instance()) gauge->monsterSpawnCount = 0;
}

// Takes the record by value, because the routine outlives the event call whose reference Init
// received.
engine::Routine SpawnManager::IeInit(StageData data) {
  co_await engine::WaitUntil([] {
    const PetManager* pets = PetManager::Instance();
    return pets && pets->isInit;
  });
  co_await engine::WaitUntil([] {
    const StageManager* stages = StageManager::Instance();
    return stages && stages->isInit;
  });
  // The old spawner is stopped before it is destroyed, and the reference is cleared by hand so
  // that the wait below finds it gone.
  if (StageSpawn* old = stageSpawn.get()) {
    old->Stop();
    engine::GameObject::Destroy(old);
    stageSpawn = nullptr;
  }
  ResetData();
  co_await engine::WaitUntil([this] { return !stageSpawn; });
  StopCoroutine("IeStageLoad");
  StartCoroutine(IeStageLoad(data), "IeStageLoad");
}

template <class T>
void SpawnManager::AddSpawner() {
  stageSpawn = gameObject()->AddComponent<T>();
}

engine::Routine SpawnManager::IeStageLoad(StageData data) {
  EventManager* bus = EventManager::Instance();
  // Quests are reported when the dungeon loads, whatever its outcome, so an automatic replay
  // reports again.
  auto quest = [bus](Dev::DailyQuestType type) {
    if (bus) bus->DailyQuestEvent.Invoke(type);
  };
  switch (data.stageType) {
    case Dev::StageType::Normal:
      // Takes back what the survival boost added; the dungeon cases leave the limit as it stands.
      mobLimitCount = kBaseMobLimit;
      AddSpawner<StageSpawn_normal>();
      if (GameTimeSystem* gauge = GameTimeSystem::Instance()) gauge->Init();
      break;
    case Dev::StageType::DungeonCandy:
      AddSpawner<StageSpawn_DungeonCandy>();
      quest(Dev::DailyQuestType::Daily_QuestDungeonCandy_Count);
      break;
    case Dev::StageType::DungeonSlotMachineCoin:
      AddSpawner<StageSpawn_DungeonSlotMachineCoin>();
      quest(Dev::DailyQuestType::Daily_QuestDungeonSlotCoin_Count);
      break;
    case Dev::StageType::DungeonGold:
      AddSpawner<StageSpawn_DungeonGold>();
      quest(Dev::DailyQuestType::Daily_QuestDungeonGold_Count);
      break;
    case Dev::StageType::DungeonClass:
      AddSpawner<StageSpawn_DungeonClass>();
      break;
    case Dev::StageType::DungeonDamageRank:
      AddSpawner<StageSpawn_DungeonDamageRank>();
      quest(Dev::DailyQuestType::Daily_QuestDungeonRank_Count);
      break;
    case Dev::StageType::DungeonDefence:
      AddSpawner<StageSpawn_DungeonDefence>();
      quest(Dev::DailyQuestType::Daily_QuestDungeonRank_Count);  // the defence dungeon counts as the rank one
      break;
    case Dev::StageType::BossStage:
      co_return;  // no flow leads there; it has no spawner
  }
  // Called last, once the mob limit, the quest event and, on a normal stage, the gauge have been
  // dealt with.
  if (StageSpawn* spawn = stageSpawn.get()) spawn->Init();
  co_return;
}

void SpawnManager::MonsterSpawnCount() {
  Admin* admin = Admin::Instance();
  if (!admin) return;
  auto it = admin->tmpsDic.find("MonsterSpawnCountTmp");
  if (it == admin->tmpsDic.end() || !it->second) return;
  it->second->SetText("Count:" + std::to_string(monsters.size()));
}
