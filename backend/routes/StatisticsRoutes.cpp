// Statistics and leaderboards: submits checked against the configured statistics, reads from the
// in-memory boards, and the operator's view, removal, reset and ranking job.

#include "backend/ApiError.h"
#include "backend/ranking/Leaderboards.h"
#include "backend/ranking/RankingJob.h"
#include "backend/routes/RequestBody.h"
#include "backend/routes/Routes.h"
#include "engine/base/Crypto.h"

namespace backend {
namespace {
using nlohmann::json;

// Upper bounds for MaxResultsCount; a larger request is refused, not cut down to them.
constexpr int kMaxClientResults = 100;
constexpr int kMaxOperatorResults = 1000;

// The body once RequestBody has refused what is not a JSON object.
json Body(const HttpRequest& r) {
  // Built only for its refusals, so that a malformed body or one that is not an object throws
  // ApiError before the plain parse below.
  RequestBody checked(r.body);
  // A blank body counts as {} here too; json::parse would throw on it.
  if (r.body.find_first_not_of(" \t\r\n") == std::string_view::npos) return json::object();
  return json::parse(r.body);
}

// Values beyond 32 bits are clamped, not refused: 5000000000 becomes 2147483647. A number written
// as 1.0 is held as floating point and is refused.
int IntField(const json& body, const char* field, int fallback) {
  auto it = body.find(field);
  if (it == body.end() || it->is_null()) return fallback;
  if (!it->is_number_integer()) throw ApiError(ErrorCode::InvalidParams, std::string(field) + " must be a whole number");
  // An unsigned value above INT64_MAX would turn negative in the conversion (18446744073709551615
  // would read as -1), so it is pinned to the maximum first.
  int64_t v = it->is_number_unsigned() && it->get<uint64_t>() > INT64_MAX ? INT64_MAX : it->get<int64_t>();
  return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// An empty string passes; callers that look the text up must cope with it.
std::string RequiredText(const json& body, const char* field) {
  auto it = body.find(field);
  if (it == body.end() || it->is_null()) throw ApiError(ErrorCode::InvalidParams, std::string(field) + " is required");
  if (!it->is_string()) throw ApiError(ErrorCode::InvalidParams, std::string(field) + " must be a string");
  return it->get<std::string>();
}

// Several callers ignore the result and call this for its throw, so that Board, Remove and Reset
// are reached only with a configured name.
const StatisticDefinition& KnownStatistic(const Leaderboards& boards, const std::string& name) {
  const StatisticDefinition* d = boards.Find(name);
  if (!d) throw ApiError(ErrorCode::UnknownStatistic, "no statistic named \"" + name + "\"");
  return *d;
}

int CheckedCount(const json& body, int fallback, int most) {
  int count = IntField(body, "MaxResultsCount", fallback);
  // IntField's clamping matters here: 4294967297 arrives as 2147483647 and is refused, where plain
  // truncation would have made it a valid 1.
  if (count < 1 || count > most)
    throw ApiError(ErrorCode::LeaderboardRangeInvalid, "MaxResultsCount must lie in 1 to " + std::to_string(most));
  return count;
}

// One value of a submit, refused unless it is a whole number in 0 … the statistic's cap.
int32_t CheckedValue(const json& entry, const StatisticDefinition& d) {
  auto it = entry.find("Value");
  if (it == entry.end() || it->is_null()) throw ApiError(ErrorCode::InvalidParams, "Value is required");
  if (!it->is_number()) throw ApiError(ErrorCode::InvalidParams, "Value must be a number");
  // 12.0 is refused as well, since the JSON library holds it as floating point.
  if (!it->is_number_integer())
    throw ApiError(ErrorCode::StatisticValueNotInt32, "Value of " + d.name + " must be a whole number");
  // The parser holds non-negative integers as unsigned and negative ones as signed, so each kind
  // is compared in its own type. 3000000000 and -3000000000 are refused here, while -5 fits 32
  // bits and gets the more exact negative-value error below.
  if (it->is_number_unsigned() ? it->get<uint64_t>() > uint64_t{INT32_MAX}
                               : it->get<int64_t>() > INT32_MAX || it->get<int64_t>() < INT32_MIN)
    throw ApiError(ErrorCode::StatisticValueNotInt32, "Value of " + d.name + " lies outside 32 bits");
  auto v = static_cast<int32_t>(it->get<int64_t>());
  if (v < 0) throw ApiError(ErrorCode::StatisticValueNegative, "Value of " + d.name + " must not be negative");
  // The cap itself is allowed: with maxValue 100, 100 passes and 101 is refused.
  if (v > d.maxValue)
    throw ApiError(ErrorCode::StatisticValueAboveMax, "Value of " + d.name + " exceeds " + std::to_string(d.maxValue));
  return v;
}

// Serves the client and operator boards alike; they differ only in the bound passed as most. Name,
// start and count are checked before the cache is asked, so a refused request never reaches
// topAnswers. Without the optional fields it answers ten rows from position 0.
HttpResponse TopAnswer(RouteContext& c, const json& body, int most) {
  std::string name = RequiredText(body, "StatisticName");
  KnownStatistic(*c.leaderboards, name);
  int start = IntField(body, "StartPosition", 0);
  if (start < 0) throw ApiError(ErrorCode::LeaderboardRangeInvalid, "StartPosition must not be negative");
  int count = CheckedCount(body, 10, most);
  return c.topAnswers.Answer(c.storage, name, c.leaderboards->Board(name), start, count, ToMillis(c.clock()));
}

void CheckOperator(const RouteContext& c, const HttpRequest& r) {
  std::string_view key = r.header("X-Operator-Key");
  // An empty header is refused before any comparison. ConstantTimeEquals stands in place of ==,
  // whose running time can depend on how much of the key matches.
  if (key.empty() || !engine::ConstantTimeEquals(key, c.settings.operatorKey))
    throw ApiError(ErrorCode::NotAuthorized, "the operator key is missing or wrong");
}
}  // namespace

void AddStatisticsRoutes(Router& router, RouteContext& context) {
  // The handlers keep this pointer and run after this function has returned, so the context must
  // outlive the router's use of them.
  RouteContext* c = &context;
  auto ticketOf = [](const HttpRequest& r) { return r.header("X-Session-Ticket"); };

  router.Post("/Client/UpdatePlayerStatistics", [c, ticketOf](const HttpRequest& r) {
    // The ticket is checked before the body is parsed, so a caller without a session gets the
    // session error whatever was sent. The player written to comes from the session, not from the
    // body.
    auto session = c->sessions.Authenticate(ticketOf(r));
    json body = Body(r);
    auto it = body.find("Statistics");
    if (it == body.end() || !it->is_array()) throw ApiError(ErrorCode::InvalidParams, "Statistics must be a list");
    const auto& limit = c->settings.ranking.maxStatisticsPerRequest;
    if (it->size() > limit)
      throw ApiError(ErrorCode::TooManyStatistics, "at most " + std::to_string(limit) + " statistics per request");
    // Every entry is checked before anything is written.
    std::vector<StatisticWrite> writes;
    for (const auto& entry : *it) {
      if (!entry.is_object()) throw ApiError(ErrorCode::InvalidParams, "each statistic must be an object");
      const auto& d = KnownStatistic(*c->leaderboards, RequiredText(entry, "StatisticName"));
      // Name and aggregation come from the configured definition, the caller supplies only the
      // value. A statistic listed twice is not merged here; it gives two writes in request order.
      writes.push_back({d.name, CheckedValue(entry, d), d.aggregation});
    }
    // An empty list is a valid request: it writes nothing and still answers success.
    if (!writes.empty()) c->leaderboards->Submit(session.playerId, writes, ToMillis(c->clock()));
    return Ok(json::object());
  });

  router.Post("/Client/GetLeaderboard", [c, ticketOf](const HttpRequest& r) {
    // The session itself is not needed, as the board is the same for each player; the call stays
    // for its refusals and for renewing the expiry.
    c->sessions.Authenticate(ticketOf(r));
    return TopAnswer(*c, Body(r), kMaxClientResults);
  });

  router.Post("/Client/GetLeaderboardAroundPlayer", [c, ticketOf](const HttpRequest& r) {
    auto session = c->sessions.Authenticate(ticketOf(r));
    json body = Body(r);
    // The field is optional and may only repeat the caller's own id. The type test comes first
    // because get<std::string>() throws on other types, so a number is answered with NotAuthorized
    // too.
    if (auto it = body.find("PlayFabId"); it != body.end() && !it->is_null() &&
                                          (!it->is_string() || it->get<std::string>() != session.playerId))
      throw ApiError(ErrorCode::NotAuthorized, "a player may only ask for their own place");
    std::string name = RequiredText(body, "StatisticName");
    KnownStatistic(*c->leaderboards, name);
    // Without MaxResultsCount a single row is asked for, unlike the ten of TopAnswer.
    int count = CheckedCount(body, 1, kMaxClientResults);
    return LeaderboardResponse(c->storage, c->leaderboards->Board(name)->Around(session.playerId, count));
  });

  // Without a configured key the routes below are not registered at all, so CheckOperator never
  // compares against an empty key. A new operator route belongs after this line, a client route
  // before it.
  if (context.settings.operatorKey.empty()) return;

  router.Post("/Server/GetLeaderboard", [c](const HttpRequest& r) {
    CheckOperator(*c, r);
    return TopAnswer(*c, Body(r), kMaxOperatorResults);
  });

  router.Post("/Server/RemovePlayerStatistic", [c](const HttpRequest& r) {
    CheckOperator(*c, r);
    json body = Body(r);
    std::string name = RequiredText(body, "StatisticName");
    KnownStatistic(*c->leaderboards, name);
    // PlayFabId is read while the arguments are evaluated, so a missing one throws before Remove
    // is entered. It is not checked against the accounts here.
    bool removed = c->leaderboards->Remove(name, RequiredText(body, "PlayFabId"));
    return Ok({{"Removed", removed}});
  });

  router.Post("/Server/ResetStatistic", [c](const HttpRequest& r) {
    CheckOperator(*c, r);
    json body = Body(r);
    std::string name = RequiredText(body, "StatisticName");
    // A misspelt name ends here as UnknownStatistic, before anything is reset.
    KnownStatistic(*c->leaderboards, name);
    c->leaderboards->Reset(name);
    return Ok(json::object());
  });

  router.Post("/Server/RunRankingJob", [c](const HttpRequest& r) {
    CheckOperator(*c, r);
    // The fields are not used, but a malformed body is still refused before the job starts.
    Body(r);
    // The job runs inside the request, which is answered only when the report is there. An empty
    // result means another run is under way, and this request does not wait for it.
    auto report = c->rankingJob->Run();
    if (!report) throw ApiError(ErrorCode::RankingJobBusy, "the ranking job is already running");
    return Ok({{"StagePlayers", report->stagePlayers},
               {"CatPlayers", report->catPlayers},
               {"SuccessfulBatches", report->successfulBatches},
               {"FailedBatches", report->failedBatches},
               {"SkippedSaves", report->skippedSaves}});
  });
}

}  // namespace backend
