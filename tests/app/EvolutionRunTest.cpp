// The headless player spends level-up points on evolution through the upgrade screen's tab, and the run
// report counts the levels bought.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/RunIdlecats.h"

namespace {
namespace fs = std::filesystem;

TEST(EvolutionRun, TheDriverBuysEvolutionsWithThePointsItHolds) {
  std::string pattern = (fs::temp_directory_path() / "idlecats-evolve-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::string dir = pattern;
  const ProcessResult made = RunBuiltProgram("tools/save_fixture/save-fixture", "--data-dir " + dir + " --goods LevelUpPoint=40");
  ASSERT_EQ(made.exitCode, 0) << made.output;
  const std::string report = dir + "/report.json";
  const ProcessResult r = RunIdlecats("--seconds 300 --seed 1 --data-dir " + dir + " --report " + report);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::ifstream in(report);
  const nlohmann::json counters = nlohmann::json::parse(in, nullptr, false);
  fs::remove_all(dir);
  ASSERT_TRUE(counters.is_object()) << r.output;
  ASSERT_TRUE(counters.contains("evolve_levels")) << counters.dump();
  // Forty points at ten a level, and a few more earned by levelling meanwhile.
  EXPECT_GE(counters["evolve_levels"].get<int>(), 4) << counters.dump();
  // The visit ends and leaves the screen to the stat purchases: the seeded five minutes buy about 160 stat
  // levels, while a driver stuck on the evolution tab stops near half of that.
  EXPECT_GE(counters["growth"].get<int>(), 140) << counters.dump();
}
}  // namespace
