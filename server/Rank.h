#pragma once
// The two leaderboard exchanges every ranking uses: submit one value, and fetch the top entries together
// with the player's own. Each caller makes a new Rank and runs its routines on the CoroutineRunner; the
// routines keep nothing in the object, so it may be a temporary. Errors are only logged, and every
// completion is called exactly once.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "server/RankData.h"

class Rank {
 public:
  using LeaderboardComplete = std::function<void(std::vector<RankData> list, std::optional<RankData> mine)>;

  static constexpr float kSettleSeconds = 2;  // lets the back end take the value into its board first

  // Submits the value, waits for the answer (success or error), then 2 s, then calls onComplete (may be empty).
  engine::Routine IeSubmitScore(std::string statisticName, int score, std::function<void()> onComplete);
  // Fetches the top list from position 0 and the own entry at once; calls back when both have answered:
  // the list (empty on error) and the own entry (none on error, an empty answer or a value of 0).
  engine::Routine IeGetLeaderboardWithMyRank(std::string statisticName, int maxResultsCount,
                                             LeaderboardComplete onComplete);
};
