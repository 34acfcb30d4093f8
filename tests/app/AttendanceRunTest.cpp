// The attendance card and the daily login gift across headless runs on one data folder: the next game day
// claims the card's next day and brings one more gift; another run the same day brings nothing more.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/app/RunIdlecats.h"

namespace fs = std::filesystem;

TEST(AttendanceRun, TheNextGameDayClaimsDayTwoAndOneMoreGiftTheSameDayNothingMore) {
  const fs::path dir = fs::temp_directory_path() / ("idlecats-attendance-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  struct Run {
    const char* start;
    int day;
    int gifts;
  };
  const Run runs[] = {
      {"2026-03-10T03:00:00Z", 1, 1},
      {"2026-03-11T03:00:00Z", 2, 1},  // the next game day (UTC+9)
      {"2026-03-11T06:00:00Z", 2, 0},  // later the same game day
  };
  for (const Run& r : runs) {
    SCOPED_TRACE(r.start);
    const fs::path report = dir / "report.json";
    ProcessResult run = RunIdlecats("--seconds 60 --seed 1 --data-dir " + dir.string() + " --start-time " + r.start +
                                    " --report " + report.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(report);
    const nlohmann::json counters = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(counters.is_object()) << run.output;
    EXPECT_EQ(counters.value("attendance_day", -1), r.day) << run.output;
    EXPECT_EQ(counters.value("daily_gifts", -1), r.gifts) << run.output;
  }
  fs::remove_all(dir);
}
