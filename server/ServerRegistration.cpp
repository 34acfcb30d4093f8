#include "server/ServerRegistration.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/GameObject.h"
#include "foundation/PoolSoManager.h"
#include "foundation/RunReport.h"
#include "foundation/SceneSteps.h"
#include "foundation/TimeManager.h"
#include "platform/PlayFabClientAPI.h"
#include "server/ChatManager.h"
#include "server/GameDataSyncManager.h"
#include "server/PlayFabLeaderboard.h"
#include "server/Popup_Account.h"
#include "server/Popup_Chat.h"
#include "server/Popup_Full_Rank.h"
#include "server/SaveManager.h"
#include "server/SystemManager.h"
#include "server/TitleScene.h"
#include "ui/CanvasSystem.h"
#include "ui/UiBuilder.h"

namespace {
// The stage rank badge at the upper right of the main screen: the rank label on the ranking opener, which
// stays disabled until the first stage ranking has answered.
void BuildLeaderboard(engine::Scene&) {
  auto* board = engine::GameObject::Create("PlayFabLeaderboard")->AddComponent<PlayFabLeaderboard>();
  const CanvasSystem* canvases = CanvasSystem::Instance();
  engine::Transform* canvas = canvases ? canvases->canvas.get() : nullptr;
  if (!canvas) return;
  engine::RectTransform* rect = UiBuilder::Place("Btn_Rank", canvas, engine::AnchorPreset::TopRight,
                                                 engine::PivotPreset::TopRight, {200, 96}, {-20, -112});
  UiBuilder::Panel(rect, engine::Color{0.16f, 0.2f, 0.32f, 0.85f});
  auto* opener = rect->gameObject()->AddComponent<engine::Button>();
  opener->SetEnabled(false);
  board->rankMEnuOpener = opener;
  board->rankTmp = UiBuilder::Label(rect, "STAGE\n-", 30, engine::TextAlign::Center, 8);
}
}  // namespace

void RegisterServer() {
  // ---- the title scene: start-up, content, login and nickname
  SceneSteps::Add("Login", BuildTitleScene);

  // The game clock asks the back end for its UTC time; the client answers on the main thread.
  TimeManager::SetServerTimeSource([](std::function<void(TimeManager::ServerTimeAnswer)> answer) {
    auto shared = std::make_shared<std::function<void(TimeManager::ServerTimeAnswer)>>(std::move(answer));
    PlayFab::PlayFabClientAPI::GetTime(
        PlayFab::GetTimeRequest{},
        [shared](const PlayFab::GetTimeResult& result) { (*shared)(TimeManager::ServerTimeAnswer{result.Time, {}}); },
        [shared](const PlayFab::PlayFabError& error) {
          (*shared)(TimeManager::ServerTimeAnswer{std::nullopt, error.GenerateErrorReport()});
        });
  });
  // ---- the autosave and the server watch of the game scene
  SceneSteps::AddManager<SaveManager>("Game", "SaveManager");
  SceneSteps::AddManager<SystemManager>("Game", "SystemManager");
  RunReport::Add("saves", [] { return RunReport::Json(GameDataSyncManager::SavesTaken()); });
  // ---- rankings: the stage rank on the main screen
  SceneSteps::Add("Game", BuildLeaderboard);
  PoolSoManager::RegisterUiTemplate(Popup_Full_Rank::kTemplate, Popup_Full_Rank::Build);
  // ---- the chat: its lines, the popup and the player's lines the server took this run
  Popup_Chat::RegisterTemplates();
  SceneSteps::AddManager<ChatManager>("Game", "ChatManager");
  RunReport::Add("chat_sent", [] { return RunReport::Json(Popup_Chat::ChatSent()); });
  // ---- the account popup: linking, the account choice, logout and deletion
  Popup_Account::RegisterTemplates();
  RunReport::Add("account_actions", [] { return RunReport::Json(Popup_Account::ActionsEnded()); });
}
