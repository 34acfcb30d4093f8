// The daily ranking rewards over seeded headless runs on one save: the first day's run claims them, a second run
// the same Korean day claims none, and a run the next day claims them again.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/app/RunIdlecats.h"

namespace fs = std::filesystem;

TEST(RankingRewardRun, TheRewardsComeOnceADayAndAgainTheNextDay) {
  const fs::path dir = fs::temp_directory_path() / ("idlecats-rankrun-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  auto rankingRewards = [&](const char* startTime) {
    const fs::path report = dir / "report.json";
    ProcessResult run = RunIdlecats("--seconds 600 --seed 1 --data-dir " + dir.string() + " --start-time " + startTime +
                                    " --report " + report.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(report);
    const nlohmann::json counters = nlohmann::json::parse(in, nullptr, false);
    return counters.is_object() ? counters.value("ranking_rewards", -1) : -1;
  };
  EXPECT_GE(rankingRewards("2026-01-01T00:00:00Z"), 1) << "the first day";
  EXPECT_EQ(rankingRewards("2026-01-01T06:00:00Z"), 0) << "later the same Korean day";
  EXPECT_GE(rankingRewards("2026-01-02T00:00:00Z"), 1) << "the next day";
  fs::remove_all(dir);
}
