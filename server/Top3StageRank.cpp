/*
 * Fills the title's ranking row once per start. Start hides the row and launches a routine that
 * waits for the login, asks for the title data and passes the ranking text to Apply, which writes
 * the labels. A failed request, a missing key or unreadable text is only logged.
 */
#include "server/Top3StageRank.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "platform/PlayFabClientAPI.h"
#include "server/PlayFabLogin.h"
#include "server/ServerAnswer.h"

using namespace PlayFab;

void Top3StageRank::Start() {
  if (engine::GameObject* row = content.get()) row->SetActive(false);
  StartCoroutine(IeShow(), "IeShow");
}

engine::Routine Top3StageRank::IeShow() {
  co_await engine::WaitUntil(+[] {
    const PlayFabLogin* login = PlayFabLogin::Instance();
    return login && login->IsLoggedIn();
  });
  auto answer = ServerAnswer<GetTitleDataResult>::Make();
  PlayFabClientAPI::GetTitleData({}, answer->OnSuccess(), answer->OnError());
  // Shown before the answer is in, so the labels stay as they were until Apply runs, and also when
  // it never does.
  if (engine::GameObject* row = content.get()) row->SetActive(true);
  auto wait = answer->Wait();
  co_await wait;
  if (!answer->ok()) {
    engine::Log::Error("Top3StageRank: " + answer->error.GenerateErrorReport());
    co_return;
  }
  auto it = answer->result->Data.find("Top3StageRank");
  if (it == answer->result->Data.end()) {
    engine::Log::Info("Top3StageRank: no ranking in title data");  // none yet on a new title: not a fault
    co_return;
  }
  if (!Apply(it->second)) engine::Log::Warning("Top3StageRank: the ranking does not read");
}

bool Top3StageRank::Apply(const std::string& documentText) {
  // The stored text is a bare array: [] becomes {"list":[]}. With exceptions off, broken text
  // gives a discarded value instead of throwing.
  nlohmann::json wrapped = nlohmann::json::parse("{\"list\":" + documentText + "}", nullptr, false);
  if (wrapped.is_discarded() || !wrapped["list"].is_array()) return false;
  const auto& list = wrapped["list"];
  // With three labels and two entries the third label is left untouched; an entry without a text
  // DisplayName blanks its own.
  for (size_t i = 0; i < names.size() && i < list.size(); ++i) {
    const auto& entry = list[i];
    std::string name = entry.is_object() && entry.contains("DisplayName") && entry["DisplayName"].is_string()
                           ? entry["DisplayName"].get<std::string>()
                           : std::string();
    if (engine::Text* label = names[i].get()) label->SetText(name);
  }
  return true;
}
