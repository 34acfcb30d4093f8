/*
 * Builds a running battle in its constructor, lets tests advance it frame by frame, and restores
 * the shared state in its destructor. Time moves only when a helper ticks the runtime, in fixed
 * steps, so a test decides exactly how much of the fight happens. Creating actors takes frames as
 * well: the spawn helpers tick until the actor is ready, and the battle goes on meanwhile. The
 * scene changes process-wide state such as preferences, templates, pool lists and the play flag,
 * so two scenes must not be alive at the same time.
 */
#pragma once
// A small battle: the game scene with the managers the fight reads, the real stage, monster, cat, lucky-box,
// growth and configuration tables from content/, the combat templates, the hero, and helpers that create
// monsters as the normal spawner does and place cats as a deck slot does. Shared by the combat tests and
// the battle benchmark; everything it sets up it takes down again.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "combat/CombatModels.h"
#include "combat/CombatRegistration.h"
#include "combat/GameTimeSystem.h"
#include "combat/Attack.h"
#include "combat/Monster_Normal.h"
#include "combat/MoveToTarget.h"
#include "combat/PlayerSystem.h"
#include "combat/Player_Pet.h"
#include "economy/ShopManager.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/base/PreferenceStore.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "foundation/CoroutineRunner.h"
#include "combat/StatData.h"
#include "foundation/DataSoManager.h"
#include "foundation/Dev.h"
#include "foundation/EventManager.h"
#include "foundation/GoodsManager.h"
#include "foundation/ObjectCreator.h"
#include "foundation/ObscuredPrefsMonitor.h"
#include "foundation/PoolSoManager.h"
#include "foundation/PoolingSystem.h"
#include "foundation/tables/TableManager.h"
#include "growth/CostumeManager.h"
#include "growth/LvManager.h"
#include "growth/UpgradeManager.h"
#include "pets/PetManager.h"
#include "rewards/PassAchManager.h"
#include "stages/SpawnManager.h"
#include "stages/StageFlowManager.h"
#include "stages/StageManager.h"
#include "ui/CanvasSystem.h"
#include "ui/PopupManager.h"
#include "ui/SettingManager.h"

#ifndef IDLECATS_SOURCE_DIR
// Used when the build does not define the source folder; the tables are then looked up relative to
// the working directory.
#define IDLECATS_SOURCE_DIR "."
#endif

// The constructor leaves a battle with all managers ready but no actors; tests add the hero,
// monsters and cats they need.
class BattleScene {
 public:
  // Fixed, so that results do not depend on the speed of the machine: 50 frames are one second.
  static constexpr double kStep = 0.02;  // seconds of game time per frame

  explicit BattleScene(std::uint64_t seed = 7) {
    // Seeded before anything else, so that random draws made during the setup repeat as well.
    engine::Random::InitState(seed);
    char pattern[] = "/tmp/battle-XXXXXX";
    // mkdtemp replaces the X characters in the array itself, which is why the pattern is a
    // writable array and not a pointer to a literal.
    dir_ = ::mkdtemp(pattern);
    store_ = std::make_unique<engine::PreferenceStore>((dir_ / "prefs.db").string());
    // The preferences get a plain pointer and the scene keeps ownership, so the store has to stay
    // alive until the destructor detaches it.
    engine::PlayerPrefs::Use(store_.get());
    rt_ = std::make_unique<engine::Runtime>(std::make_unique<engine::FixedStepClock>(kStep));
    // The asset root lies in the new temporary folder; the project's content folder is read by the
    // table loader alone.
    assets_ = std::make_unique<engine::AssetSystem>(
        engine::AssetSystemOptions{dir_ / "content", engine::IoMode::Inline, {}, nullptr}, rt_->mainThread());
    // An empty builder: the scene brings no objects of its own, and everything in it is created
    // below.
    engine::SceneManager::RegisterBuilder("Game", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Game");
    rt_->Tick();

    PoolSO& holder = *PoolSoManager::Load(PoolSoManager::kPath);
    // Copied before the templates are registered, so that the destructor can put back the lists as
    // they were. The holder is shared and outlives this scene.
    savedHolder_ = holder.gameObjects;
    savedFx_ = holder.fxGameObjects;
    RegisterTemplates();
    holder.Initialization();

    engine::LogCapture quiet;  // the tables the battle does not read fail to load, loudly
    engine::GameObject* managers = engine::GameObject::Create("Managers");
    managers->AddComponent<ObscuredPrefsMonitor>();
    bus = managers->AddComponent<EventManager>();
    tables = managers->AddComponent<TableManager>(ContentTables());
    flow = managers->AddComponent<StageFlowManager>();
    stages = managers->AddComponent<StageManager>();
    spawns = managers->AddComponent<SpawnManager>();
    managers->AddComponent<SettingManager>();
    goods = managers->AddComponent<GoodsManager>();
    managers->AddComponent<CostumeManager>();
    managers->AddComponent<UpgradeManager>();
    managers->AddComponent<LvManager>();
    managers->AddComponent<PassAchManager>();
    shop = managers->AddComponent<ShopManager>();
    pets = managers->AddComponent<PetManager>();
    canvases = managers->AddComponent<CanvasSystem>();
    engine::GameObject* canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
    // Damage texts, drops, health bars and pooled interface objects each get a parent under this
    // one canvas.
    canvases->Canvas = canvas->AddComponent<engine::Canvas>();
    canvases->canvas = &canvas->transform();
    canvases->DamageTextAnchor =
        &engine::GameObject::Create<engine::RectTransform>("DamageTexts", canvases->canvas.get())->transform();
    canvases->dropItemTf = &engine::GameObject::Create<engine::RectTransform>("Drops", canvases->canvas.get())->transform();
    canvases->hpHpBarTf = &engine::GameObject::Create<engine::RectTransform>("HpBars", canvases->canvas.get())->transform();
    managers->AddComponent<PopupManager>();
    pools = engine::GameObject::Create("PoolingSystem")->AddComponent<PoolingSystem>();
    pools->uiPoolTransform = &engine::GameObject::Create("UiPools", canvases->canvas.get())->transform();
    pools->monsterBasePools = &engine::GameObject::Create("MonsterBasePools")->transform();
    players = engine::GameObject::Create("PlayerSystem")->AddComponent<PlayerSystem>();
    gauge = engine::GameObject::Create("GameTimeSystem")->AddComponent<GameTimeSystem>();
    // The managers get ready over several frames, so the runtime is ticked until these four report
    // it, for at most 600 frames or 12 s of game time.
    Until([&] { return tables->isInit && stages->isInit && goods->IsInit && players->isInit; }, 600);
    // The gauge is not part of the wait above. Its boss count is fixed at 10 and it is marked as
    // ready by hand.
    gauge->_cachedBossSpawnRequiredCount = 10;
    gauge->isInit = true;
    // Set last, so that play starts only after the managers have been set up.
    Dev::IsPlay = true;
  }

  // Play is switched off and the runtime destroyed first, so no further frame can touch the shared
  // state while it is being restored.
  ~BattleScene() {
    Dev::IsPlay = false;
    rt_.reset();
    *DataSoManager::Load(DataSoManager::kPath)->StatData = StatData();
    assets_.reset();
    // The registry is global; names left in it would carry over into the next scene.
    for (const std::string& name : registered_) engine::TemplateRegistry::Unregister(name);
    PoolSO& holder = *PoolSoManager::Load(PoolSoManager::kPath);
    holder.gameObjects = savedHolder_;
    holder.fxGameObjects = savedFx_;
    // Run again after the lists are restored, as in the constructor, so that the holder matches
    // them.
    holder.Initialization();
    // Detached before the store is destroyed, or the preferences would keep a dangling pointer.
    engine::PlayerPrefs::Use(nullptr);
    store_.reset();
    // With an error code a failed removal is ignored; the throwing form could end the process from
    // inside a destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  BattleScene(const BattleScene&) = delete;
  BattleScene& operator=(const BattleScene&) = delete;

  // ---- the clock
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt_->Tick();
  }
  // The added half rounds to the nearest frame. 9 s is 450 frames, and a quotient that comes out
  // just below 450 would otherwise be cut to 449.
  void Seconds(double s) { Frames(static_cast<int>(s / kStep + 0.5)); }
  // Ticks until the condition holds and tells whether it did. It is tested before each tick, so
  // one that is already true costs no frame.
  template <class F>
  bool Until(F done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      rt_->Tick();
    }
    // Tested once more, so that a condition met by the very last tick still counts.
    return done();
  }
  engine::Runtime& runtime() { return *rt_; }

  // ---- actors
  // The hero, started and waiting for the battle; placed at `x`.
  // He is given HP enough for any test that does not set its own.
  Player_Normal* SpawnHero(float x = 0) {
    players->PlayerSpawn();
    Player_Normal* hero = players->player.get();
    // He is ready once his animator exists and he has left the idle state. Position and health are
    // set after this wait, so they override whatever his start has set.
    Until([&] { return hero->animator3D && hero->state != PlayerState::Idle; }, 200);
    hero->transform().SetPosition({x, 0, Player_Normal::kStartZ});
    DataSoManager::Load(DataSoManager::kPath)->StatData->hpData._growthMaxHp = 1e12;
    // His own health is raised together with the maximum in the stats, so that the values agree.
    hero->origin_HP = hero->hP = 1e12;
    return hero;
  }
  // A monster base of that type as the normal spawner makes one, on stage row `stage`, at `at`; its model
  // is loaded when this returns.
  Monster_Normal* SpawnMonster(Dev::MonsterType type, engine::Vector3 at, int stage = 1) {
    // The callback may run in a later frame, so the result sits in a shared holder that stays
    // valid even if this function has already returned.
    auto made = std::make_shared<engine::Ref<Monster_Normal>>();
    const bool boss = type == Dev::MonsterType::Boss;
    ObjectCreator::ObjectCallback placed = [made, at, boss, stage, type](engine::GameObject* go) {
      // When no object was made the holder stays empty, the wait below runs out, and the caller
      // gets null; tests check for that.
      if (!go) return;
      auto* monster = go->GetComponent<Monster_Normal>();
      go->transform().SetPosition(at);
      monster->num = boss ? 1 : 0;
      monster->stageNum = stage;
      monster->stageType = boss ? Dev::StageType::BossStage : Dev::StageType::Normal;
      // Called after position, number and stage are filled in, so that they are available to it.
      monster->Init(type, monster->stageType);
      *made = monster;
    };
    CoroutineRunner::Instance()->RunCoroutine(ObjectCreator::CreateMonsterBase<Monster_Normal>(
        type, nullptr, engine::Vector3::zero(), at, engine::Vector3::one(), placed));
    Until([&] { return made->get() && made->get()->monsterAniType == MonsterAniType::Walk; }, 20);
    return made->get();
  }
  // A cat of that species and grade in deck slot `slot`, started as its item does, at `at`.
  Player_Pet* PlaceCat(int species, Dev::PetGradeType grade, int slot, engine::Vector3 at) {
    // The cat is recorded as owned before the slot names it, so that the slot never points to a
    // missing record.
    OwnCat(species, grade);
    pets->petSlotDic[slot] = PetSlotData(species, grade);
    engine::GameObject* go = engine::TemplateRegistry::Instantiate(Player_Pet::kTemplate);
    auto* cat = go->GetComponent<Player_Pet>();
    go->transform().SetPosition(at);
    cat->petIdx = species;
    cat->petGradeType = grade;
    // Cleared so that the wait below ends only when the started coroutine has set it.
    cat->isInit = false;
    cat->StartCoroutine(cat->IePetInit(PetSlotData(species, grade)), "IePetInit");
    Until([&] { return cat->isInit; }, 50);
    return cat;
  }
  // Makes sure a record for that species and grade exists and returns it for changes. Species
  // above 4 or grades above 9 need lists that are already larger, since they are grown only to 5
  // and 10 entries.
  PetItem& OwnCat(int species, Dev::PetGradeType grade) {
    if (pets->petGroups.size() < 5) pets->petGroups.resize(5);
    auto& items = pets->petGroups[static_cast<size_t>(species)].petItem;
    if (items.size() < 10) items.resize(10);
    PetItem& item = items[static_cast<size_t>(grade)];
    item.groupIdx = species;
    item.petGradeType = grade;
    // Only a level of 0 is raised, so a level that a test has set survives a later PlaceCat.
    if (item.Lv == 0) item.Lv = 1;
    return item;
  }

  engine::BigDouble Gold() const { return goods->GetGoodsValue(Dev::RewardType::Gold); }

  // Plain pointers to components that belong to the scene's objects; they must not be used once
  // the battle is destroyed.
  EventManager* bus = nullptr;
  TableManager* tables = nullptr;
  StageFlowManager* flow = nullptr;
  StageManager* stages = nullptr;
  SpawnManager* spawns = nullptr;
  GoodsManager* goods = nullptr;
  ShopManager* shop = nullptr;
  PetManager* pets = nullptr;
  CanvasSystem* canvases = nullptr;
  PoolingSystem* pools = nullptr;
  PlayerSystem* players = nullptr;
  GameTimeSystem* gauge = nullptr;

 private:
  // The tables the battle reads, from the content folder; every other table is left out.
  static TableManager::Loader ContentTables() {
    // A table missing from this set counts as absent even if its file exists, so a test that needs
    // another one must add its name here.
    static const std::set<std::string> used = {"Entity_Stage", "entityMonster", "Entity_NewCatList", "Entity_Luck",
                                               "Entity_GlobalConfig", "Entity_Growth", "Entity_Localization"};
    TableManager::Loader folder = TableManager::FolderLoader(std::filesystem::path(IDLECATS_SOURCE_DIR) / "content/tables");
    // The address is taken by value because the coroutine may resume after the caller's string is
    // gone. The folder loader lives in the lambda, which must therefore outlive the tasks it
    // starts.
    return [folder](std::string address) -> engine::Task<std::optional<std::string>> {
      if (!used.count(address)) co_return std::nullopt;
      co_return co_await folder(address);
    };
  }
  void RegisterTemplates() {
    ::RegisterCombatTemplates();
    // Only collects names, for the destructor to unregister. A template added to the combat
    // registration has to be listed here too, or it stays behind after the scene.
    for (const CombatModel& model : CombatModels::All()) registered_.push_back(model.key);
    for (const std::string& key : CombatModels::EffectKeys()) registered_.push_back(key);
    registered_.insert(registered_.end(), {PlayerSystem::kPlayerTemplate, Player_Pet::kTemplate, "Monster_Normal"});
  }

  std::filesystem::path dir_;
  std::unique_ptr<engine::PreferenceStore> store_;
  std::unique_ptr<engine::Runtime> rt_;
  std::unique_ptr<engine::AssetSystem> assets_;
  std::vector<std::string> registered_;
  // The pool holder's two name lists as they were before this scene.
  std::vector<std::string> savedHolder_;
  std::vector<std::string> savedFx_;
};
