#pragma once
// The leaderboard answers as the client gets them, written straight to text (no tree of values), and the
// top answers kept as text while the board's first positions and the display names stay as they were.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend/http/HttpServer.h"
#include "backend/ranking/RankBoard.h"
#include "backend/storage/Storage.h"

namespace backend {

// {"data":{"Leaderboard":[…]},"status":200}, byte for byte what Ok() makes of the same entries.
HttpResponse LeaderboardResponse(Storage& storage, const std::vector<BoardEntry>& entries);

class TopAnswerCache {
 public:
  // The answer for positions start … start+count-1 of `board`: the kept text while the board's first
  // positions, the display names and a second of server time have not moved; else built and kept. Windows
  // reaching past the tracked top are built every time.
  HttpResponse Answer(Storage& storage, const std::string& statistic, const std::shared_ptr<const RankBoard>& board,
                      int64_t start, int count, int64_t nowMs);

  // A display name changed here (another server process's change shows within the second).
  void NamesChanged() { namesVersion_.fetch_add(1, std::memory_order_release); }

 private:
  static constexpr int64_t kMaxAgeMs = 1000;
  static constexpr size_t kMaxKept = 256;
  struct Kept {
    std::shared_ptr<const RankBoard> board;  // held, so a rebuilt board is never taken for the old one
    uint64_t topVersion = 0;
    uint64_t namesVersion = 0;
    int64_t builtMs = 0;
    HttpResponse response;
  };
  std::shared_mutex mutex_;
  std::map<std::tuple<std::string, int64_t, int>, Kept> kept_;
  std::atomic<uint64_t> namesVersion_{0};
};

}  // namespace backend
