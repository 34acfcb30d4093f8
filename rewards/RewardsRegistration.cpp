#include "rewards/RewardsRegistration.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "foundation/PoolSoManager.h"
#include "foundation/Pooling.h"
#include "foundation/SceneSteps.h"
#include "rewards/AchManager.h"
#include "rewards/ChapterManager.h"
#include "rewards/ItemResult.h"  // dungeon result entries
#include "rewards/MissionManager.h"
#include "rewards/PassAchManager.h"
#include "rewards/PlayFabInventory.h"
#include "rewards/Popup_Reward.h"
#include "rewards/RankRewardManager.h"
#include "rewards/ScoutManager.h"
#include "ui/UiBuilder.h"

namespace {
// The shared reward popup: a dark panel that closes on a tap, its rows in a column and the time bar.
void BuildPopupReward(engine::GameObject& go) {
  auto& rect = static_cast<engine::RectTransform&>(go.transform());
  rect.SetSizeDelta({700, 520});
  go.AddComponent<engine::Image>()->SetColor(engine::Color{0.05f, 0.05f, 0.1f, 0.85f});
  auto* popup = go.AddComponent<Popup_Reward>();
  popup->poolingBtn = go.AddComponent<engine::Button>();
  engine::GameObject* rows = engine::GameObject::Create<engine::RectTransform>("tran", &go.transform());
  static_cast<engine::RectTransform&>(rows->transform()).SetSizeDelta({640, 440});
  auto* column = rows->AddComponent<engine::VerticalLayoutGroup>();
  column->childAlignment = engine::TextAnchor::UpperCenter;
  popup->tran = &rows->transform();
  engine::GameObject* bar = engine::GameObject::Create<engine::RectTransform>("slider", &go.transform());
  auto& barRect = static_cast<engine::RectTransform&>(bar->transform());
  barRect.SetSizeDelta({640, 14});
  barRect.SetAnchor(engine::AnchorPreset::BottonCenter, {0, 24});
  popup->slider = UiBuilder::Bar(&barRect, engine::Color{0.2f, 0.2f, 0.25f, 1}, engine::Color{1, 0.8f, 0.2f, 1});
  auto* pooling = go.AddComponent<Pooling>();
  pooling->poolingDirectoryType = PoolingDirectoryType::UI;
  popup->pooling = pooling;
}
}  // namespace

void RegisterRewards() {
  // The shared reward popup of the local grant.
  PoolSoManager::RegisterUiTemplate("Popup_Reward", BuildPopupReward);
  // ---- the reward entry of the result screens (dungeons)
  ItemResult::Register();
  // ----

  SceneSteps::AddManager<AchManager>("Game", "AchManager");
  SceneSteps::AddManager<ChapterManager>("Game", "ChapterManager");
  SceneSteps::AddManager<ScoutManager>("Game", "ScoutManager");
  SceneSteps::AddManager<MissionManager>("Game", "MissionManager");
  SceneSteps::AddManager<PassAchManager>("Game", "PassAchManager");
  SceneSteps::AddManager<RankRewardManager>("Game", "RankRewardManager");
  SceneSteps::AddManager<PlayFabInventory>("Game", "PlayFabInventory");
}
