// Headless runs from a save holding the gems for two cats: the player draws them and the cat screen places
// them in the deck; the report counts the draws; two runs of the same seed print the same lines and report.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/app/RunIdlecats.h"

namespace {
namespace fs = std::filesystem;

std::string MinuteLines(const std::string& output) {
  std::istringstream in(output);
  std::string line, lines;
  while (std::getline(in, line))
    if (line.rfind("[00:", 0) == 0) lines += line.substr(0, line.find(", report")) + "\n";
  return lines;
}

nlohmann::json Report(const fs::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in, nullptr, false);
}

TEST(DrawRun, ThePlayerDrawsTheCatsItsGemsPayAndPlacesThemTheSameWayEachRun) {
  std::string pattern = (fs::temp_directory_path() / "idlecats-draws-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path root = pattern;
  const fs::path prepared = root / "prepared";
  // A device without a guest account starts afresh at login: the first run makes the account.
  ASSERT_EQ(RunIdlecats("--seconds 20 --seed 1 --data-dir " + prepared.string()).exitCode, 0);
  ASSERT_EQ(RunBuiltProgram("tools/save_fixture/save-fixture", "--data-dir " + prepared.string() + " --goods Gem=200").exitCode, 0);
  std::string lines[2];
  nlohmann::json reports[2];
  for (int i = 0; i < 2; ++i) {
    const fs::path dir = root / ("run" + std::to_string(i));
    fs::copy(prepared, dir, fs::copy_options::recursive);
    const ProcessResult r =
        RunIdlecats("--seconds 180 --seed 1 --data-dir " + dir.string() + " --report " + (dir / "report.json").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    lines[i] = MinuteLines(r.output);
    reports[i] = Report(dir / "report.json");
  }
  // The game start's deck line (a diagnostic) names what the cat screen placed.
  const ProcessResult again = RunIdlecats("--seconds 20 --seed 1 --verbose --data-dir " + (root / "run0").string());
  fs::remove_all(root);
  EXPECT_NE(again.output.find("cat deck: slot 0 species"), std::string::npos) << again.output;
  ASSERT_TRUE(reports[0].is_object());
  EXPECT_GE(reports[0]["draws"].get<int>(), 2) << reports[0].dump();
  EXPECT_EQ(lines[0], lines[1]);
  EXPECT_EQ(reports[0].dump(), reports[1].dump());
}
}  // namespace
