#include "foundation/FoundationRegistration.h"

#include "engine/core/GameObject.h"
#include "foundation/Admin.h"
#include "foundation/AssetManager.h"
#include "foundation/EventManager.h"
#include "foundation/GoodsManager.h"
#include "foundation/LoadingManager.h"
#include "foundation/ObscuredPrefsMonitor.h"
#include "foundation/PoolingSystem.h"
#include "foundation/SceneSteps.h"
#include "foundation/TimeManager.h"
#include "ui/LocalizationManager.h"

namespace {
TableManager::Loader& GameTableLoader() {
  static TableManager::Loader loader = TableManager::AssetLoader();
  return loader;
}

// The pools with their two holders of idle objects as children of their own object.
void BuildPools() {
  engine::GameObject* go = engine::GameObject::Create("PoolingSystem");
  auto* pools = go->AddComponent<PoolingSystem>();
  pools->uiPoolTransform = &engine::GameObject::Create("UiPools", &go->transform())->transform();
  pools->monsterBasePools = &engine::GameObject::Create("MonsterBasePools", &go->transform())->transform();
}
}  // namespace

void SetGameTableLoader(TableManager::Loader loader) { GameTableLoader() = std::move(loader); }

void RegisterFoundation() {
  SceneSteps::Add("Loading", [](engine::Scene&) { LoadingManager::Build(); });
  SceneSteps::Add("Game", [](engine::Scene&) {
    // The save monitor comes first, so the managers' first reads are registered in it.
    if (!ObscuredPrefsMonitor::Instance()) engine::GameObject::Create("SaveMonitor")->AddComponent<ObscuredPrefsMonitor>();
    engine::GameObject::Create("EventManager")->AddComponent<EventManager>();
    // Built inactive so the store builder is set before the loading starts.
    engine::GameObject* tablesGo = engine::GameObject::Create("TableManager");
    tablesGo->SetActive(false);
    auto* tables = tablesGo->AddComponent<TableManager>(GameTableLoader());
    tables->buildLocalizationStore = &LocalizationManager::InitializeLocalizationManager;
    tablesGo->SetActive(true);
    engine::GameObject::Create("GoodsManager")->AddComponent<GoodsManager>();
    engine::GameObject::Create("TimeManager")->AddComponent<TimeManager>();
    engine::GameObject::Create("AssetManager")->AddComponent<AssetManager>();
    BuildPools();
    engine::GameObject::Create("Admin")->AddComponent<Admin>();
  });
}
