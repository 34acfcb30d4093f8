/*
 * Answers two questions with one back-end read each, account information for the links and title
 * data for the maintenance message. Both routines wait for the answer and then call back once, on
 * failure too.
 */
#include "server/PlayFabLinkUtil.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "foundation/DebugUtil.h"
#include "foundation/KeyUtil.h"
#include "platform/PlayFabClientAPI.h"
#include "server/ServerAnswer.h"

using namespace PlayFab;

engine::Routine PlayFabLinkUtil::IsLinked(std::string platformName, std::function<void(bool)> callback) {
  auto answer = ServerAnswer<GetAccountInfoResult>::Make();
  PlayFabClientAPI::GetAccountInfo({}, answer->OnSuccess(), answer->OnError());
  auto wait = answer->Wait();
  co_await wait;
  bool linked = false;
  // A failed request ends as "not linked"; only the log tells the two apart.
  if (!answer->ok()) {
    engine::Log::Error("[PlayFab] GetAccountInfo Failed: " + answer->error.GenerateErrorReport());
  } else {
    const UserAccountInfo& info = answer->result->AccountInfo;
    std::string name = platformName;
    // Lower-cases a copy, so "GPGS" matches "gpgs" while the warning keeps the caller's spelling.
    // The unsigned char parameter matters because tolower is undefined for negative values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Each link record may be absent, so it is tested before its id is read; a record with an
    // empty id counts as not linked.
    if (name == "google") linked = info.GoogleInfo && !info.GoogleInfo->GoogleId.empty();
    else if (name == "gpgs") linked = info.GooglePlayGamesInfo && !info.GooglePlayGamesInfo->GooglePlayGamesPlayerId.empty();
    else if (name == "apple") linked = info.AppleAccountInfo && !info.AppleAccountInfo->AppleSubjectId.empty();
    else if (name == "gamecenter") linked = info.GameCenterInfo && !info.GameCenterInfo->GameCenterId.empty();
    else engine::Log::Warning("[PlayFabLinkUtil] Unknown platform: " + platformName);
  }
  callback(linked);
}

engine::Routine PlayFabLoginData::CheckMaintenanceDesc(std::function<void(const std::string&)> callback) {
  const std::string& key =
      platform == "IPhonePlayer" ? KeyUtil::MaintenanceMessage_appleKey : KeyUtil::MaintenanceMessage_googleKey;
  auto answer = ServerAnswer<GetTitleDataResult>::Make();
  PlayFabClientAPI::GetTitleData({}, answer->OnSuccess(), answer->OnError());
  auto wait = answer->Wait();
  co_await wait;
  std::string message;
  // A missing key and a failed request both leave the message empty.
  if (answer->ok()) {
    if (auto it = answer->result->Data.find(key); it != answer->result->Data.end()) message = it->second;
  } else {
    DebugUtil::DebugText("TitleData 불러오기 실패: " + answer->error.ErrorMessage);
  }
  callback(message);
}
