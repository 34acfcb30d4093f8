/*
 * Hands the engine's registries the callbacks that build the foundation: three goods readers for
 * the run report, the builder of the drop line and the construction step of "Game". The two
 * setters only store a hook in a function-local static. The step reads both hooks when it runs, so
 * a hook set later does not reach a table manager that is already built. Inside the step the order
 * matters, since the tables and managers are created one after another and Admin last.
 */
#include "foundation/FoundationRegistration.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Admin.h"
#include "foundation/AssetManager.h"
#include "foundation/DropItem.h"
#include "foundation/EventManager.h"
#include "foundation/GoodsManager.h"
#include "foundation/ObscuredPrefsMonitor.h"
#include "foundation/PoolSoManager.h"
#include "foundation/Pooling.h"
#include "foundation/PoolingSystem.h"
#include "foundation/SceneSteps.h"
#include "foundation/TimeManager.h"
#include "foundation/FormatHelper.h"
#include "foundation/RunReport.h"

namespace {
// A function-local static is built on first use, so the setter works even when called during
// another file's static initialization.
TableManager::Loader& GameTableLoader() {
  static TableManager::Loader loader = TableManager::AssetLoader();
  return loader;
}
// Stays an empty function until the setter fills it, and the scene step passes it on in that state
// too.
std::function<void(Entity_Localization&)>& LocalizationStoreBuilder() {
  static std::function<void(Entity_Localization&)> builder;
  return builder;
}

// The pools with their two holders of idle objects as children of their own object.
void BuildPools() {
  engine::GameObject* go = engine::GameObject::Create("PoolingSystem");
  auto* pools = go->AddComponent<PoolingSystem>();
  pools->uiPoolTransform = &engine::GameObject::Create("UiPools", &go->transform())->transform();
  pools->monsterBasePools = &engine::GameObject::Create("MonsterBasePools", &go->transform())->transform();
}
// A dropped or granted reward's line under the drop layer: an icon and amount (or a cat portrait), shown
// for a moment and then back to its pool.
void BuildDropItem(engine::GameObject& go) {
  // The cast is unchecked: go must have been created with a RectTransform, as the two children
  // below are.
  static_cast<engine::RectTransform&>(go.transform()).SetSizeDelta({520, 56});
  auto* drop = go.AddComponent<DropItem>();
  engine::GameObject* label = engine::GameObject::Create<engine::RectTransform>("tmp", &go.transform());
  static_cast<engine::RectTransform&>(label->transform()).SetSizeDelta({520, 56});
  drop->tmp = label->AddComponent<engine::Text>();
  drop->tmp->SetFontSize(34);
  drop->tmp->SetVerticalAlignment(engine::VerticalAlign::Middle);
  drop->tmp->SetWordWrapping(false);
  drop->tmp->SetRaycastTarget(false);
  engine::GameObject* cat = engine::GameObject::Create<engine::RectTransform>("catImg", &go.transform());
  auto& catRect = static_cast<engine::RectTransform&>(cat->transform());
  catRect.SetSizeDelta({48, 48});
  catRect.SetAnchor(engine::AnchorPreset::MiddleLeft, {24, 0});
  drop->catImg = cat->AddComponent<engine::Image>();
  // The portrait starts hidden, so a fresh item shows only its text line.
  cat->SetActive(false);
  auto* pooling = go.AddComponent<Pooling>();
  pooling->poolingDirectoryType = PoolingDirectoryType::UI;
  pooling->poolingType = Pooling::PoolingType::Self;
  pooling->nextActTime = 1.5f;
}
}  // namespace

void SetGameTableLoader(TableManager::Loader loader) { GameTableLoader() = std::move(loader); }

void SetLocalizationStoreBuilder(std::function<void(Entity_Localization&)> builder) {
  LocalizationStoreBuilder() = std::move(builder);
}

void RegisterFoundation() {
  // ---- the run report: the goods
  for (auto [name, kind] : {std::pair{"gold", Dev::RewardType::Gold}, std::pair{"gem", Dev::RewardType::Gem},
                            std::pair{"candy", Dev::RewardType::Candy}}) {
    // The manager is looked up on each call because the scene step creates it later than this
    // registration; until then the report gets an empty Json.
    auto read = [kind] {
      const GoodsManager* goods = GoodsManager::Instance();
      return goods ? RunReport::Number(goods->GetGoodsValue(kind)) : RunReport::Json();
    };
    // Two decimals with the unit: 1234 reads "1.23K", and "-" stands for no manager.
    auto text = [kind] {
      const GoodsManager* goods = GoodsManager::Instance();
      return goods ? FormatHelper::Format(goods->GetGoodsValue(kind), 2, false) : std::string("-");
    };
    RunReport::Add(name, read, text);
  }
  PoolSoManager::RegisterUiTemplate("DropItem", BuildDropItem);
  SceneSteps::Add("Game", [](engine::Scene&) {
    // The save monitor comes first, so the managers' first reads are registered in it.
    if (!ObscuredPrefsMonitor::Instance()) engine::GameObject::Create("SaveMonitor")->AddComponent<ObscuredPrefsMonitor>();
    // Only the monitor above is guarded by an instance check; the objects from here on are created
    // on each run of the step.
    engine::GameObject::Create("EventManager")->AddComponent<EventManager>();
    // Built inactive so the store builder is set before the loading starts.
    engine::GameObject* tablesGo = engine::GameObject::Create("TableManager");
    tablesGo->SetActive(false);
    auto* tables = tablesGo->AddComponent<TableManager>(GameTableLoader());
    tables->buildLocalizationStore = LocalizationStoreBuilder();
    // Activation lets the loading start, so whatever the table manager needs must be set above
    // this line.
    tablesGo->SetActive(true);
    engine::GameObject::Create("GoodsManager")->AddComponent<GoodsManager>();
    engine::GameObject::Create("TimeManager")->AddComponent<TimeManager>();
    engine::GameObject::Create("AssetManager")->AddComponent<AssetManager>();
    BuildPools();
    // Added last, so the managers and pools above already exist when Admin is attached.
    engine::GameObject::Create("Admin")->AddComponent<Admin>();
  });
}
