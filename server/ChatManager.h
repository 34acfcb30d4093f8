#pragma once
// The global chat's lines as this game keeps them. One manager polls the chat server below the back end's
// address: the newest index every 1.5 s (only while the chat is open, after one first fetch), the lines
// after the last one held, and every 5 s the newest player-line index, which lights the chat badge while
// the chat is closed. The read marker (the newest player line seen) is saved under "ChaterRewardReward".

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "foundation/Singleton.h"
#include "server/ChatUtil.h"
#include "ui/IRedDotNotifier.h"

struct ChatLine {
  int index = 0;  // the line's index on the server
  int rank = 0;   // the sender's stage rank when sent
  ChatType chatType = ChatType::normal;
  std::string nickname;
  std::string message;  // may hold colour markup
  std::string grade;    // a grade name for draw lines, else empty
};

class ChatManager : public Singleton<ChatManager>, public IRedDotNotifier {
 public:
  static constexpr size_t kKeptLines = 200;  // the popup draws the last 20
  static constexpr float kLinePollSeconds = 1.5f;
  static constexpr float kRedDotPollSeconds = 5.0f;

  // The chat's base address: the back end's address + "/Chat/".
  static std::string ServerAddress();
  // One answer of the line list: records split on "#", fields on "@"; a record of fewer than 6 fields is
  // skipped, a rank or index that does not parse is 0.
  static std::vector<ChatLine> ParseRecords(std::string_view body);
  static ChatType ParseType(std::string_view type);  // "gacha"/"red", "hello", "catGacha", else normal

  const std::deque<ChatLine>& ChatList() const { return chatList; }
  int GetLatestNormalIndex() const { return LatestNormalIndex; }
  int LastChatIndex() const { return lastChatIndex; }
  const std::string& CurrentChatType() const { return currentChatType; }

  void Awake() override;  // reads the marker, starts both polls (the badge poll registers the badge)

  void OnClick_ShowAllChat();    // filter: every line; reload
  void OnClick_ShowNormalOnly(); // filter: player lines; reload
  void NormalChatRead();         // every player line counts as seen (saved)
  // Adds the records of one fetch answer (for `from`), skipping lines already held; trims to kKeptLines.
  void AppendRecords(int from, std::string_view body);

  bool HasRedDot() override { return hasNewNormalMsg; }
  RedDotType GetRedDotType() override { return RedDotType::Chat; }

 private:
  engine::Routine IeLinePoll();
  engine::Routine IeIndexCheck();
  engine::Routine IeRedDotPoll();
  void Fetch(int from);
  void Reload();
  void SetRedDot(bool on);

  std::deque<ChatLine> chatList;
  int lastChatIndex = 0;
  bool isFirstLoad = false;      // the first fetch has been made
  std::string currentChatType;   // "" or "normal"
  int LatestNormalIndex = 0;
  int serverNormalIndex = 0;
  bool hasNewNormalMsg = false;
};
