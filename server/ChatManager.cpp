/*
 * Polls small index files on the chat server and fetches lines when the index has moved. Awake
 * starts two endless routines. The line poll goes through IeIndexCheck to Fetch, whose answer
 * reaches AppendRecords and then the popup. The badge poll compares the server's newest player
 * line with the saved read marker. The filter in currentChatType decides both which index is
 * polled and which lines are asked for, so changing it means clearing the list and starting from
 * index 0.
 */
#include "server/ChatManager.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "engine/base/HttpClient.h"
#include "foundation/Admin.h"
#include "foundation/KeyUtil.h"
#include "foundation/ObscuredPrefsManager.h"
#include "platform/PlayFabClientAPI.h"
#include "platform/PlayFabSettings.h"
#include "server/Popup_Chat.h"
#include "ui/RedDotManager.h"

namespace {
bool LoggedIn() { return PlayFab::PlayFabClientAPI::IsClientLoggedIn(); }

std::string_view Trim(std::string_view s) {
  const char* ws = " \t\r\n";
  size_t first = s.find_first_not_of(ws);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(ws) - first + 1);
}

// The entire trimmed text must be a number: "12" with a line break after it gives 12, while "12a"
// and empty text give none.
std::optional<int> Int(std::string_view text) {
  text = Trim(text);
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

// A GET of the chat with the session's ticket; the answer reaches `done` on the main thread.
engine::HttpRequestPtr Get(const std::string& resource) {
  engine::HttpClient* http = PlayFab::PlayFabSettings::http;
  // Without an HTTP client there is no request at all, so callers test for null before awaiting.
  if (!http) return nullptr;
  engine::HttpOptions options;
  PlayFab::PlayFabClientAPI::AddSessionTicket(options.headers);
  return http->Get(ChatManager::ServerAddress() + resource, std::move(options));
}

bool ChatOpen() {
  const Popup_Chat* popup = Popup_Chat::Instance();
  return popup && popup->gameObject()->activeInHierarchy();
}
}  // namespace

std::string ChatManager::ServerAddress() {
  std::string base = PlayFab::PlayFabSettings::serverUrl;
  // Drops one trailing slash, so an address written either way ends in a single "/Chat/".
  if (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/Chat/";
}

ChatType ChatManager::ParseType(std::string_view type) {
  std::string lower;
  // Only ASCII letters are lowered, which makes the comparison independent of the locale;
  // "catGacha" therefore matches "catgacha".
  for (char c : type) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (lower == "gacha" || lower == "red") return ChatType::gacha;
  if (lower == "hello") return ChatType::hello;
  if (lower == "catgacha") return ChatType::catGacha;
  return ChatType::normal;
}

// The record "cat@12@hi@normal@@345" becomes nickname "cat", rank 12, message "hi", a normal line,
// an empty grade and index 345.
std::vector<ChatLine> ChatManager::ParseRecords(std::string_view body) {
  std::vector<ChatLine> lines;
  body = Trim(body);
  while (!body.empty()) {
    size_t hash = body.find('#');
    std::string_view record = body.substr(0, hash);
    body = hash == std::string_view::npos ? std::string_view() : body.substr(hash + 1);
    // A closing "#" or two in a row leave an empty piece, which is no record.
    if (record.empty()) continue;
    std::vector<std::string_view> fields;
    // Stops at six fields, so anything after a sixth "@" is ignored.
    while (fields.size() < 6) {
      size_t at = record.find('@');
      fields.push_back(record.substr(0, at));
      if (at == std::string_view::npos) break;
      record.remove_prefix(at + 1);
    }
    if (fields.size() < 6) continue;
    ChatLine line;
    line.nickname = std::string(fields[0]);
    line.rank = Int(fields[1]).value_or(0);
    line.message = std::string(fields[2]);
    line.chatType = ParseType(fields[3]);
    line.grade = std::string(fields[4]);
    line.index = Int(fields[5]).value_or(0);
    lines.push_back(std::move(line));
  }
  return lines;
}

void ChatManager::Awake() {
  Singleton<ChatManager>::Awake();
  chatList.clear();
  lastChatIndex = 0;
  LatestNormalIndex = ObscuredPrefsManager::Get<int>(KeyUtil::LastNormalChatNoKey, 0);
  serverNormalIndex = LatestNormalIndex;  // a chat opened before the first badge poll keeps the saved marker
  StartCoroutine(IeLinePoll(), "IeLinePoll");
  StartCoroutine(IeRedDotPoll(), "IeRedDotPoll");
}

void ChatManager::OnClick_ShowAllChat() {
  currentChatType.clear();
  Reload();
}

void ChatManager::OnClick_ShowNormalOnly() {
  currentChatType = "normal";
  Reload();
}

void ChatManager::Reload() {
  chatList.clear();
  // Index 0 asks for the list from its beginning, as the lines held so far are gone.
  lastChatIndex = 0;
  Fetch(0);
}

void ChatManager::NormalChatRead() {
  // The marker moves to the index the badge poll last received, not to the newest line in
  // chatList.
  LatestNormalIndex = serverNormalIndex;
  SetRedDot(false);  // opening the chat clears the badge at once, not at the next poll
  ObscuredPrefsManager::Set<int>(KeyUtil::LastNormalChatNoKey, LatestNormalIndex);
}

void ChatManager::SetRedDot(bool on) { hasNewNormalMsg = on; }

engine::Routine ChatManager::IeLinePoll() {
  co_await Admin::WaitFirstStart();
  co_await engine::WaitUntil(&LoggedIn);
  while (true) {
    // The check is awaited, so the pause begins after the index has been answered and two checks
    // never overlap.
    co_await IeIndexCheck();
    co_await engine::WaitForSeconds(kLinePollSeconds);
  }
}

engine::Routine ChatManager::IeIndexCheck() {
  if (isFirstLoad && !ChatOpen()) co_return;  // nothing is fetched while the chat is closed
  // With the player-lines filter a newer system line is no news: the filtered check reads the player index.
  auto request = Get(currentChatType == "normal" ? "MaxNormalChatIndex.txt" : "MaxChatIndex.txt");
  if (!request) co_return;
  co_await request;
  if (!request->response().ok()) co_return;
  std::optional<int> newest = Int(request->response().body);
  if (!newest) co_return;
  // The first index that can be read triggers a fetch whatever its value, even with the chat
  // closed. Until then each poll tries again.
  if (!isFirstLoad) {
    isFirstLoad = true;
    Fetch(lastChatIndex);
    co_return;
  }
  if (!Popup_Chat::Instance() || *newest == lastChatIndex) co_return;
  Fetch(lastChatIndex);
}

void ChatManager::Fetch(int from) {
  std::string resource = "LoadChatText_test.php?last=" + std::to_string(from);
  if (!currentChatType.empty()) resource += "&type=" + currentChatType;
  engine::HttpClient* http = PlayFab::PlayFabSettings::http;
  if (!http) return;
  engine::HttpOptions options;
  PlayFab::PlayFabClientAPI::AddSessionTicket(options.headers);
  engine::Ref<ChatManager> self(this);
  // The filter is copied into the callback, because the player may switch it while the request is
  // on its way.
  std::string filter = currentChatType;
  http->Get(ServerAddress() + resource, std::move(options), [self, from, filter](const engine::HttpRequest& r) {
    ChatManager* manager = self.get();
    // An answer for a filter the player has since left is dropped.
    if (!manager || !r.response().ok() || filter != manager->currentChatType) return;
    manager->AppendRecords(from, r.response().body);
  });
}

void ChatManager::AppendRecords(int from, std::string_view body) {
  if (Trim(body).empty()) {
    // No records means nothing newer than the requested index, so the position returns to it and
    // the popup is not redrawn.
    lastChatIndex = from;
    return;
  }
  // Starting from the current position keeps it from moving backwards. With 7 held, the records 7,
  // 9 and 8 add two lines and leave the position at 9.
  int newest = lastChatIndex;
  for (ChatLine& line : ParseRecords(body)) {
    // Fetch is not awaited, so two answers may cover the same lines; comparing indices keeps each
    // line once.
    bool held = std::any_of(chatList.begin(), chatList.end(), [&](const ChatLine& l) { return l.index == line.index; });
    if (held) continue;
    newest = std::max(newest, line.index);
    chatList.push_back(std::move(line));
  }
  while (chatList.size() > kKeptLines) chatList.pop_front();
  lastChatIndex = newest;
  if (Popup_Chat* popup = Popup_Chat::Instance()) popup->RefreshChatSlots();
}

engine::Routine ChatManager::IeRedDotPoll() {
  bool registered = false;
  while (true) {
    // The registry may not exist yet when the poll starts, so every round tries until it has
    // registered once.
    if (RedDotManager* registry = RedDotManager::Instance(); registry && !registered) {
      registry->RegisterRedDotNotifier(this);
      registered = true;
    }
    if (auto request = Get("MaxNormalChatIndex.txt")) {
      co_await request;
      const auto& response = request->response();
      if (response.ok()) {
        if (std::optional<int> newest = Int(response.body)) {
          serverNormalIndex = *newest;
          // With the marker at 40 and a server index of 42 the badge lights; if the chat is open,
          // 42 is saved as read right away.
          SetRedDot(LatestNormalIndex < *newest);
          if (ChatOpen()) {
            SetRedDot(false);
            NormalChatRead();
          }
        }
      } else {
        // After a failed answer the server index falls back to the marker, so opening the chat
        // then saves the marker unchanged.
        serverNormalIndex = LatestNormalIndex;
        SetRedDot(false);
      }
    }
    // The wait lies outside the request branch, so a missing HTTP client cannot turn this into a
    // loop that never yields.
    co_await engine::WaitForSeconds(kRedDotPollSeconds);
  }
}
