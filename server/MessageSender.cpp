/*
 * Builds a notice from a text, its channel and the platform's label, and posts it to the back end;
 * a refusal ends as a log line.
 */
#include "server/MessageSender.h"

#include "engine/base/Log.h"
#include "platform/PlayFabClientAPI.h"
#include "server/StartupManager.h"

std::string MessageSender::PlatformLabel(std::string_view platform) {
  if (platform == "Android") return "Google Android";
  if (platform == "IPhonePlayer") return "Apple iOS";
  if (platform == "OSXEditor") return "OSXEditor";
  if (platform == "WindowsEditor" || platform == "LinuxEditor") return "Editor";
  return std::string(platform);
}

void MessageSender::SendMsg(const std::string& text, WebHookType type) {
  // Any type but ToDev goes out as "Purchase". The label counts towards the length: 1995
  // characters plus "Google Android" (14) make 2009, over kMaxCharacters.
  PlayFab::PostOperatorNoticeRequest request{type == WebHookType::ToDev ? "ToDev" : "Purchase",
                                             text + PlatformLabel(StartupManager::platform)};
  // A notice the server refuses (too long, too many this minute) is dropped: it is worth no retry.
  PlayFab::PlayFabClientAPI::PostOperatorNotice(
      request, [](const PlayFab::EmptyResult&) {},
      [](const PlayFab::PlayFabError& e) { engine::Log::Info("operator notice dropped: " + e.GenerateErrorReport()); });
}
