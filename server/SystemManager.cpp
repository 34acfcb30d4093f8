/*
 * Watches the server during play with two endless routines, one polling the title data for
 * maintenance and the minimum version, the other the player's data for a foreign session or a
 * lock. Both start after the first start is through and put off their request while a save runs. A
 * failed request is logged and tried again on a later pass. A hit shows a closing notice, sets
 * isSystemoff and ends the routine that found it, while the other keeps running.
 */
#include "server/SystemManager.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/core/Application.h"
#include "foundation/Admin.h"
#include "foundation/KeyUtil.h"
#include "foundation/ObscuredPrefsManager.h"
#include "platform/PlayFabClientAPI.h"
#include "server/GameDataSyncManager.h"
#include "server/PlayFabLogin.h"
#include "server/ServerAnswer.h"
#include "server/StartupManager.h"
#include "ui/InfoPopup.h"
#include "ui/LocalizationManager.h"

using namespace PlayFab;

namespace {
// Every language other than Korean gets the English text.
bool English() { return LocalizationManager::Language() != LanguageType::Ko; }

// The session id the server stored: a JSON string, or the text itself when it is none.
std::string SessionText(const std::string& stored) {
  // With exceptions off, unreadable text gives a discarded value that is no string, so the stored
  // text comes back unchanged. Both "abc" in JSON quotes and a bare abc give abc.
  const auto parsed = nlohmann::json::parse(stored, nullptr, /*allow_exceptions=*/false);
  return parsed.is_string() ? parsed.get<std::string>() : stored;
}
}  // namespace

void SystemManager::Start() {
  StartCoroutine(CheckVersionBeforeLogin(), "CheckVersionBeforeLogin");
  StartCoroutine(CheckDoubleLogin(), "CheckDoubleLogin");
}

// Trims the view without copying, then compares without regard to case: " True " passes, while
// "true1" fails on its length.
bool SystemManager::ReadsTrue(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  if (text.size() != 4) return false;
  const char* word = "true";
  for (size_t i = 0; i < 4; ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
  return true;
}

void SystemManager::ShowClosing(const std::string& text, int seconds) {
  engine::Log::Warning(text);
  InfoPopup::SystemShow(text, seconds);
}

engine::Routine SystemManager::CheckVersionBeforeLogin() {
  co_await Admin::WaitFirstStart();
  // The platform is a static of StartupManager, so it can be read here without an instance of the
  // title's manager.
  const bool apple = StartupManager::platform == "IPhonePlayer";
  const std::string maintenanceKey = apple ? KeyUtil::IsUnderMaintenance_appleKey : KeyUtil::IsUnderMaintenance_googleKey;
  const std::string versionKey = apple ? KeyUtil::AppVersion_appleKey : KeyUtil::AppVersion_googleKey;
  for (;;) {
    // Waiting at the head of the loop means that the continue after a failed request also waits a
    // full pass before asking again.
    co_await engine::WaitForSeconds(kVersionPassSeconds);
    while (GameDataSyncManager::SaveRunning()) co_await engine::WaitForSeconds(kSavingRecheckSeconds);
    auto answer = ServerAnswer<GetTitleDataResult>::Make();
    GetTitleDataRequest request;
    request.Keys = {maintenanceKey, versionKey};
    PlayFabClientAPI::GetTitleData(request, answer->OnSuccess(), answer->OnError());
    auto wait = answer->Wait();
    co_await wait;
    if (!answer->ok()) {
      engine::Log::Info("[SystemManager] " + answer->error.GenerateErrorReport());
      continue;
    }
    const auto& data = answer->result->Data;
    // Maintenance is tested before the version, so when both apply only its notice appears.
    if (auto it = data.find(maintenanceKey); it != data.end() && ReadsTrue(it->second)) {
      ShowClosing("1분후 긴급점검으로 게임이 종료됩니다.", 60);
      isSystemoff = true;
      co_return;
    }
    if (auto it = data.find(versionKey); it != data.end() && !it->second.empty()) {
      // An equal or unreadable version counts as not lower, and the watch goes on.
      if (StartupManager::IsVersionLower(engine::Application::version(), it->second).value_or(false)) {
        ShowClosing(English() ? "Your game version is outdated. The game will close in 1 minute."
                              : "버전이 낮아 1분 후 게임이 종료됩니다.",
                    60);
        isSystemoff = true;
        co_return;
      }
    }
  }
}

engine::Routine SystemManager::CheckDoubleLogin() {
  co_await Admin::WaitFirstStart();
  // Read once, after the first start; later passes compare the server's id with this copy.
  PlayFabSession = engine::PlayerPrefs::GetString(PlayFabLogin::kPlayFabSessionKey);
  for (;;) {
    co_await engine::WaitForSeconds(kSessionPassSeconds);
    while (GameDataSyncManager::SaveRunning()) co_await engine::WaitForSeconds(kSavingRecheckSeconds);
    auto answer = ServerAnswer<GetUserDataResult>::Make();
    GetUserDataRequest request;
    request.Keys = {KeyUtil::CurrentPlayFabSessionKey, KeyUtil::PlayerLockKey};
    PlayFabClientAPI::GetUserData(request, answer->OnSuccess(), answer->OnError());
    auto wait = answer->Wait();
    co_await wait;
    if (!answer->ok()) {
      engine::Log::Info("[SystemManager] " + answer->error.GenerateErrorReport());
    } else {
      const auto& data = answer->result->Data;
      // A missing id is not taken for a second login; only a different one is. With "A1" here, a
      // stored "B2" closes the game. Deleting the GUID key below sends the next IeLogin into its
      // Load branch.
      if (auto it = data.find(KeyUtil::CurrentPlayFabSessionKey);
          it != data.end() && SessionText(it->second.Value) != PlayFabSession) {
        ShowClosing(English() ? "A login from another device has been detected. The game will close in 5 seconds."
                              : "다른기기 접속이 확인되었습니다. 5초후 게임이 종료됩니다.",
                    5);
        // The next start here restores the newer progress from the server.
        ObscuredPrefsManager::DeleteKey(KeyUtil::CurrentGuidKey);
        isSystemoff = true;
        co_return;
      }
      // The key's presence is enough, whatever its value, as in the title's lock gate.
      if (data.contains(KeyUtil::PlayerLockKey)) {
        ShowClosing(English() ? "Emergency maintenance: the game will close in 10 seconds. Please reconnect in 5 minutes."
                              : "긴급정검으로 10초후 게임이 종료됩니다. 5분후 재접속바랍니다.",
                    10);
        isSystemoff = true;
        co_return;
      }
    }
    // Runs after a failed request too, and adds to the wait at the head of the loop, so two
    // requests lie at least both waits apart.
    co_await engine::WaitForSeconds(kSessionRestSeconds);
  }
}
