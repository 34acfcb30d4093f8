// The mail box in a seeded headless run: a coupon given on the command line is redeemed in the coupon popup,
// its items arrive as mail, and the driver claims them from the mail box within the first minutes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/app/RunIdlecats.h"

namespace fs = std::filesystem;

TEST(MailRun, ACouponsTwoMailsAreRedeemedAndClaimedWithin310GameSeconds) {
  const fs::path dir = fs::temp_directory_path() / ("idlecats-mailrun-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string db = "--database " + (dir / "idlecats-server.db").string();
  ProcessResult imported = RunBuiltProgram(
      "idlecats-server", db + " admin import-catalog " + std::string(IDLECATS_SOURCE_DIR) + "/content/server/GameCatalog.json");
  ASSERT_EQ(imported.exitCode, 0) << imported.output;
  ProcessResult made = RunBuiltProgram("idlecats-server", db + " admin create-coupons WelcomeGold WelcomeGem");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  std::istringstream lines(made.output);
  std::string code, line;
  while (std::getline(lines, line))
    if (!line.empty()) code = line;
  ASSERT_FALSE(code.empty());

  const fs::path report = dir / "report.json";
  ProcessResult run = RunIdlecats("--seconds 310 --seed 1 --data-dir " + dir.string() + " --coupon " + code +
                                  " --report " + report.string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::ifstream in(report);
  const nlohmann::json counters = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(counters.is_object()) << run.output;
  // The coupon's two mails, the day's attendance reward and login gift that came as mail too, and the chapter,
  // level and ranking rewards the driver claimed in the same minutes.
  const int rewards = counters.value("chapter_rewards", 0) + counters.value("level_rewards", 0) +
                      counters.value("ranking_rewards", 0);
  EXPECT_EQ(counters.value("mail_claimed", -1),
            2 + counters.value("attendance_day", 0) + counters.value("daily_gifts", 0) + rewards)
      << counters.dump();
  // The coupon's gems arrived; the driver may have spent some on cat draws, at most 100 an item.
  EXPECT_GE(counters.value("gem", 0.0) + 100.0 * counters.value("draws", 0), 300.0) << counters.dump();
  fs::remove_all(dir);
}
