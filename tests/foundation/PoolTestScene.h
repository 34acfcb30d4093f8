/*
 * Builds a small scene in the constructor and gives the tests helpers to register templates, list
 * them in the holder and step time. A test registers a template, lists it with Hold where the
 * pools look names up, creates objects from it and then advances frames by hand. The template
 * registry and the holder are shared across tests, so the destructor undoes what a test added to
 * them.
 */
#pragma once
// The small game scene the pool and creation tests need: the bus, the pools, the asset manager, the stage
// flow, the canvas, the switches and the effect sources, with an asset system over registered templates.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "foundation/AssetManager.h"
#include "foundation/EventManager.h"
#include "foundation/ManagerReady.h"
#include "foundation/Pooling.h"
#include "foundation/PoolingSystem.h"
#include "foundation/PoolSoManager.h"
#include "stages/StageFlowManager.h"
#include "tests/engine/assets/AssetTestSupport.h"
#include "ui/CanvasSystem.h"
#include "ui/SettingManager.h"
#include "ui/SfxManager.h"

class PoolTestScene : public ::testing::Test {
 protected:
  // Members are initialized before this body runs, so the runtime and the asset system already
  // exist when the scene and its managers are created.
  PoolTestScene() {
    engine::SceneManager::RegisterBuilder("Game", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Game");
    rt.Tick();
    engine::GameObject* managers = engine::GameObject::Create("Managers");
    bus = managers->AddComponent<EventManager>();
    flow = managers->AddComponent<StageFlowManager>();
    assetManager = managers->AddComponent<AssetManager>();
    settings = managers->AddComponent<SettingManager>();
    // The switches on, without waiting for a first start (nothing saved: these scenes have no store).
    for (int i = 0; i < EnumCount<SettingType>(); ++i) settings->SettingData.emplace_back().settingType = static_cast<SettingType>(i);
    // The flag and the ready signal are set by hand, after the switches are filled in and before
    // SfxManager and CanvasSystem are added.
    settings->isInit = true;
    ManagerReady<SettingManager>().Raise(settings);
    sfx = managers->AddComponent<SfxManager>();
    canvases = managers->AddComponent<CanvasSystem>();
    canvases->canvas = &engine::GameObject::Create("Canvas")->transform();
    pools = engine::GameObject::Create("PoolingSystem")->AddComponent<PoolingSystem>();
    pools->uiPoolTransform = &engine::GameObject::Create("UiPools", canvases->canvas.get())->transform();
    pools->monsterBasePools = &engine::GameObject::Create("MonsterBasePools")->transform();
    // Names left in the shared holder by earlier code would otherwise be found by the pools here.
    holder().gameObjects.clear();
    holder().fxGameObjects.clear();
    holder().PlayerGameObjects.clear();
  }
  // Unregistering matters because a template's build function may hold references to locals of the
  // finished test. The last call rebuilds the dictionaries from the emptied lists, so no old name
  // can still be looked up.
  ~PoolTestScene() override {
    for (const std::string& name : registered) engine::TemplateRegistry::Unregister(name);
    holder().gameObjects.clear();
    holder().fxGameObjects.clear();
    holder().PlayerGameObjects.clear();
    holder().Initialization();
  }

  // Must give the same object on each call: Hold adds names through one call and rebuilds the
  // dictionaries through another.
  static PoolSoManager& holder() { return *PoolSoManager::Load(PoolSoManager::kPath); }

  // Registers a template; `build` adds components to the inactive object before it first becomes active.
  void Template(const std::string& name, std::function<void(engine::GameObject&)> build = {}) {
    // The build function is captured by value, because the registry keeps the lambda after this
    // call returns.
    engine::TemplateRegistry::Register(name, [build](engine::Transform* parent) {
      engine::GameObject* go = engine::GameObject::Create("template", parent);
      // Kept inactive while build runs, so fields such as poolingType and nextActTime are set
      // before the components are first enabled.
      go->SetActive(false);
      // Calling an empty std::function throws, so a template without a build step skips it.
      if (build) build(*go);
      go->SetActive(true);
      return go;
    });
    registered.push_back(name);
  }
  // A screen-object template (a rectangle transform).
  void UiTemplate(const std::string& name, std::function<void(engine::GameObject&)> build = {}) {
    engine::TemplateRegistry::Register(name, [build](engine::Transform* parent) {
      engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("template", parent);
      go->SetActive(false);
      if (build) build(*go);
      go->SetActive(true);
      return go;
    });
    registered.push_back(name);
  }
  // Lists the names in the holder's general list and rebuilds its dictionaries.
  void Hold(std::vector<std::string> names) {
    // Names are appended, so several calls add up within one test.
    for (auto& n : names) holder().gameObjects.push_back(n);
    holder().Initialization();
  }
  void HoldFx(std::vector<std::string> names) {
    for (auto& n : names) holder().fxGameObjects.push_back(n);
    holder().Initialization();
  }

  engine::Transform* GroupOf(const std::string& name) {
    auto it = pools->_poolGroups.find(name);
    return it == pools->_poolGroups.end() ? nullptr : it->second.get();
  }
  bool Idle(engine::GameObject* go) { return pools->IsIdleInPool(go); }
  void Transition() { flow->OnStageTransition().Invoke(StageData(Dev::StageFlowType::NextStage)); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Tick();
  }

  engine::Runtime rt{std::make_unique<engine::FixedStepClock>(0.01)};
  engine::testing::ScratchDir data;
  // Uses data and rt, so both must stay declared above it: members are built in declaration order
  // and destroyed in reverse.
  engine::AssetSystem assets{{data.path() / "content", engine::IoMode::Inline, {}, nullptr}, rt.mainThread()};
  EventManager* bus = nullptr;
  StageFlowManager* flow = nullptr;
  AssetManager* assetManager = nullptr;
  SettingManager* settings = nullptr;
  SfxManager* sfx = nullptr;
  CanvasSystem* canvases = nullptr;
  PoolingSystem* pools = nullptr;
  std::vector<std::string> registered;
};
