/*
 * Wraps callback-style PlayFab leaderboard calls in routines that can be awaited. The callbacks
 * write into a small heap block shared with the routine, and the routine polls its flags until the
 * answers are in. An error raises the same flag as a success, so a failed request ends the wait
 * too and leaves its part of the result empty. Submitting adds a settling pause before its
 * completion; fetching runs two requests side by side.
 */
#include "server/Rank.h"

#include <memory>

#include "engine/base/Log.h"
#include "platform/PlayFabClientAPI.h"

using namespace PlayFab;

namespace {
// Position counts from 0, so the entry at position 0 becomes rank 1.
RankData ToRankData(const PlayerLeaderboardEntry& e) { return {e.Position + 1, e.PlayFabId, e.StatValue, e.DisplayName}; }

struct FetchAnswers {
  bool topDone = false;
  bool mineDone = false;
  std::vector<RankData> list;
  std::optional<RankData> mine;
};
}  // namespace

engine::Routine Rank::IeSubmitScore(std::string statisticName, int score, std::function<void()> onComplete) {
  auto done = std::make_shared<bool>(false);
  UpdatePlayerStatisticsRequest request;
  request.Statistics.push_back({statisticName, score});
  PlayFabClientAPI::UpdatePlayerStatistics(
      request, [done](const UpdatePlayerStatisticsResult&) { *done = true; },
      [done, statisticName](const PlayFabError& e) {
        engine::Log::Error("랭킹 점수 등록 실패 (" + statisticName + "): " + e.GenerateErrorReport());
        *done = true;
      });
  // The plain pointer stays valid because `done` lives in this routine's frame for as long as the
  // wait runs.
  const bool* polled = done.get();
  auto answered = engine::WaitUntil([polled] { return *polled; });
  co_await answered;
  co_await engine::WaitForSeconds(kSettleSeconds);
  if (onComplete) onComplete();
}

engine::Routine Rank::IeGetLeaderboardWithMyRank(std::string statisticName, int maxResultsCount,
                                                 LeaderboardComplete onComplete) {
  auto answers = std::make_shared<FetchAnswers>();
  GetLeaderboardRequest top;
  top.StatisticName = statisticName;
  top.StartPosition = 0;
  top.MaxResultsCount = maxResultsCount;
  PlayFabClientAPI::GetLeaderboard(
      top,
      [answers](const GetLeaderboardResult& r) {
        for (const auto& e : r.Leaderboard) answers->list.push_back(ToRankData(e));
        // Raised after the list is filled, so the wait cannot end on a half-copied list.
        answers->topDone = true;
      },
      [answers, statisticName](const PlayFabError& e) {
        engine::Log::Error("랭킹 목록 조회 실패 (" + statisticName + "): " + e.GenerateErrorReport());
        answers->topDone = true;
      });
  GetLeaderboardAroundPlayerRequest around;
  around.StatisticName = statisticName;
  // One result around the player is the player's own entry, which is why only the front is read.
  around.MaxResultsCount = 1;
  PlayFabClientAPI::GetLeaderboardAroundPlayer(
      around,
      [answers](const GetLeaderboardAroundPlayerResult& r) {
        // A player never counts as ranked with 0.
        if (!r.Leaderboard.empty() && r.Leaderboard.front().StatValue != 0)
          answers->mine = ToRankData(r.Leaderboard.front());
        answers->mineDone = true;
      },
      [answers, statisticName](const PlayFabError& e) {
        engine::Log::Error("내 랭킹 조회 실패 (" + statisticName + "): " + e.GenerateErrorReport());
        answers->mineDone = true;
      });
  const FetchAnswers* polled = answers.get();
  auto both = engine::WaitUntil([polled] { return polled->topDone && polled->mineDone; });
  co_await both;
  if (onComplete) onComplete(std::move(answers->list), std::move(answers->mine));
}
