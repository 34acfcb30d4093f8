/*
 * Builds one chat line as a form and posts it: CorUpload waits for the stage rank and then goes
 * through Post, which fills the form from the login and ranking as they stand at that moment.
 */
#include "server/ChatUtil.h"

#include "engine/base/HttpClient.h"
#include "platform/PlayFabClientAPI.h"
#include "platform/PlayFabSettings.h"
#include "server/ChatManager.h"
#include "server/LeaderData.h"
#include "server/PlayFabLogin.h"

namespace {
// An entry with Idx 0 counts as unranked; 0 is also what Form sends when there is no entry.
bool StageRankKnown() {
  return !LeaderData::StageRankData.empty() && LeaderData::MyStageRankData && LeaderData::MyStageRankData->Idx != 0;
}

// Text that is all blanks gives an empty string. "  Kim " has its first kept character at 2 and
// its last at 4, so 3 characters are copied.
std::string Trimmed(const std::string& s) {
  size_t first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}
}  // namespace

const char* ChatUtil::TypeName(ChatType type) {
  switch (type) {
    case ChatType::gacha: return "gacha";
    case ChatType::lv: return "lv";
    case ChatType::hello: return "hello";
    case ChatType::gameStop: return "gameStop";
    case ChatType::catGacha: return "catGacha";
    // Also covers a value outside the enum.
    default: return "normal";
  }
}

engine::HttpFields ChatUtil::Form(const std::string& text, ChatType chatType, const std::string& grade) {
  const PlayFabLogin* login = PlayFabLogin::Instance();
  const auto& mine = LeaderData::MyStageRankData;
  return {{"NICK", login ? Trimmed(login->DisplayID()) : std::string()},
          {"TEXT", text},
          {"TEXT_TYPE", TypeName(chatType)},
          {"RANK", std::to_string(mine ? mine->Idx : 0)},
          {"GRADE", grade}};
}

engine::HttpRequestPtr ChatUtil::Post(const std::string& text, ChatType chatType, const std::string& grade) {
  engine::HttpClient* http = PlayFab::PlayFabSettings::http;
  if (!http) return nullptr;
  engine::HttpOptions options;
  PlayFab::PlayFabClientAPI::AddSessionTicket(options.headers);
  return http->PostForm(ChatManager::ServerAddress() + "SendChatText_test.php", Form(text, chatType, grade),
                        std::move(options));
}

// The strings are taken by value because the routine can outlive the caller's own. The wait has no
// time limit.
engine::Routine ChatUtil::CorUpload(std::string text, ChatType chatType, std::string grade) {
  co_await engine::WaitUntil(&StageRankKnown);
  if (auto request = Post(text, chatType, grade)) co_await request;
}
