#pragma once
// The ranking job: writes the three ranking documents into title data from the live boards and the
// players' latest saves — "RankingTop100Combined" (stage top 100 with costume, sword and equipment
// grades), "PetSlotRankingTop100Combined" (cat top 100 with the deck) and "Top3StageRank". One process
// runs it at a time (the storage's job lock); periodically when a period is set, else on an operator's call.

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "backend/Clock.h"
#include "backend/ranking/Leaderboards.h"
#include "backend/ranking/RankingSettings.h"

namespace backend {

struct RankingJobReport {
  int64_t stagePlayers = 0;  // ranked players of each board
  int64_t catPlayers = 0;
  int successfulBatches = 0;  // players whose save read (or who have none)
  int failedBatches = 0;      // players whose save could not be read: their details stay empty
  int skippedSaves = 0;       // distinct players whose save or one of its fields could not be read
};

class RankingJob {
 public:
  static constexpr int kTopCount = 100;

  RankingJob(Storage& storage, Leaderboards& boards, RankingSettings settings, Clock clock);
  ~RankingJob();  // stops the periodic run

  std::optional<RankingJobReport> Run();  // nullopt: another run holds the lock
  void StartPeriodic();                    // when the period is above 0

 private:
  RankingJobReport Write();
  Storage& storage_;
  Leaderboards& boards_;
  RankingSettings settings_;
  Clock clock_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace backend
