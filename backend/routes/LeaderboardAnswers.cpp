#include "backend/routes/LeaderboardAnswers.h"

#include <nlohmann/json.hpp>

namespace backend {
namespace {
// A JSON string as Ok() writes it: bytes that are not UTF-8 become replacement characters.
void AppendString(std::string& out, const std::string& text) {
  out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace

HttpResponse LeaderboardResponse(Storage& storage, const std::vector<BoardEntry>& entries) {
  std::vector<std::string> ids;
  ids.reserve(entries.size());
  for (const auto& e : entries) ids.push_back(e.playerId);
  std::unordered_map<std::string, std::string> names;
  for (auto& [id, name] : storage.GetDisplayNames(ids)) names.emplace(std::move(id), std::move(name));
  static const std::string kNoName;
  std::string body;
  body.reserve(40 + entries.size() * 96);
  body += R"({"data":{"Leaderboard":[)";
  for (size_t i = 0; i < entries.size(); ++i) {
    const BoardEntry& e = entries[i];
    auto name = names.find(e.playerId);
    body += i ? R"(,{"DisplayName":)" : R"({"DisplayName":)";
    AppendString(body, name == names.end() ? kNoName : name->second);
    body += R"(,"PlayFabId":)";
    AppendString(body, e.playerId);
    body += R"(,"Position":)";
    body += std::to_string(e.position);
    body += R"(,"StatValue":)";
    body += std::to_string(e.value);
    body += '}';
  }
  body += R"(]},"status":200})";
  return {200, std::move(body)};
}

HttpResponse TopAnswerCache::Answer(Storage& storage, const std::string& statistic,
                                    const std::shared_ptr<const RankBoard>& board, int64_t start, int count,
                                    int64_t nowMs) {
  if (start + count > RankBoard::kTopTracked) return LeaderboardResponse(storage, board->Top(start, count));
  const auto key = std::make_tuple(statistic, start, count);
  const uint64_t names = namesVersion_.load(std::memory_order_acquire);
  {
    std::shared_lock lock(mutex_);
    auto it = kept_.find(key);
    if (it != kept_.end() && it->second.board == board && it->second.topVersion == board->topVersion() &&
        it->second.namesVersion == names && nowMs - it->second.builtMs < kMaxAgeMs && nowMs >= it->second.builtMs)
      return it->second.response;
  }
  // The versions are read before the names and with the entries, so a change meanwhile only makes the
  // kept answer look older than it is: the next request builds it again.
  uint64_t topVersion = 0;
  auto entries = board->Top(start, count, &topVersion);
  HttpResponse response = LeaderboardResponse(storage, entries);
  std::unique_lock lock(mutex_);
  if (kept_.size() >= kMaxKept && !kept_.count(key)) kept_.clear();
  kept_[key] = {board, topVersion, names, nowMs, response};
  return response;
}

}  // namespace backend
