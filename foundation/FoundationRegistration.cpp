#include "foundation/FoundationRegistration.h"

#include "engine/core/GameObject.h"
#include "foundation/Admin.h"
#include "foundation/EventManager.h"
#include "foundation/LoadingManager.h"
#include "foundation/ObscuredPrefsMonitor.h"
#include "foundation/SceneSteps.h"

namespace {
TableManager::Loader& GameTableLoader() {
  static TableManager::Loader loader = TableManager::AssetLoader();
  return loader;
}
}  // namespace

void SetGameTableLoader(TableManager::Loader loader) { GameTableLoader() = std::move(loader); }

void RegisterFoundation() {
  SceneSteps::Add("Loading", [](engine::Scene&) { LoadingManager::Build(); });
  SceneSteps::Add("Game", [](engine::Scene&) {
    // The save monitor comes first, so the managers' first reads are registered in it.
    if (!ObscuredPrefsMonitor::Instance()) engine::GameObject::Create("SaveMonitor")->AddComponent<ObscuredPrefsMonitor>();
    engine::GameObject::Create("EventManager")->AddComponent<EventManager>();
    engine::GameObject::Create("TableManager")->AddComponent<TableManager>(GameTableLoader());
    engine::GameObject::Create("Admin")->AddComponent<Admin>();
  });
}
