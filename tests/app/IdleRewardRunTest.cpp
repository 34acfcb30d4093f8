// The idle reward across headless runs on one data folder, each starting the server's clock where asked: time
// away is counted from the last run's last-seen time, capped at two hours, and never from a run in the future.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/app/RunIdlecats.h"

namespace fs = std::filesystem;

namespace {

class IdleRewardRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("idlecats-idlerun-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // One 30-second run from that UTC; its report.
  nlohmann::json Run(const std::string& startUtc) {
    const fs::path report = dir_ / "report.json";
    ProcessResult run = RunIdlecats("--seconds 30 --seed 1 --data-dir " + dir_.string() + " --start-time " + startUtc +
                                    " --report " + report.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(report);
    return nlohmann::json::parse(in, nullptr, false);
  }
  std::string Log() {
    std::ifstream in(dir_ / "idlecats.log");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path dir_;
};

TEST_F(IdleRewardRun, TimeAwayByTheServersClockIsClaimedOnceAndCapped) {
  EXPECT_EQ(Run("2026-01-01T00:00:00Z").value("idle_claims", -1), 0);  // the first start: nothing to count
  const nlohmann::json later = Run("2026-01-01T03:00:00Z");
  EXPECT_EQ(later.value("idle_claims", -1), 1);
  EXPECT_EQ(later.value("idle_minutes", -1), 120);
  const int kills = later.value("idle_kills", -1);
  EXPECT_GT(kills, 0);
  EXPECT_NE(Log().find(" (MAX), kills "), std::string::npos);
  EXPECT_EQ(Run("2026-01-01T03:02:00Z").value("idle_claims", -1), 0);  // two minutes: too short
  EXPECT_EQ(Run("2026-01-01T01:00:00Z").value("idle_claims", -1), 0);  // before the last run
  EXPECT_EQ(Run("2026-01-02T05:00:00Z").value("idle_kills", -1), kills);  // a day away counts as the cap
}

}  // namespace
