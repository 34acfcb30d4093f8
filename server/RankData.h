#pragma once
// One leaderboard entry as the game keeps it.

#include <string>

struct RankData {
  int Idx = 0;              // 1-based rank (the entry's position + 1)
  std::string PlayFabId;    // the entry's player
  int Score = 0;            // the statistic value
  std::string DisplayName;  // the player's display name
};
