#include "server/ServerRegistration.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "foundation/SceneSteps.h"
#include "foundation/TimeManager.h"
#include "platform/PlayFabClientAPI.h"
#include "server/TitleScene.h"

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
}
