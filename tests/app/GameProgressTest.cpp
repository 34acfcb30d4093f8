// Ten game minutes of the whole game, headless, twice on fresh devices with one seed: the same progress
// lines, with the battle under way (monsters killed, cats drawn and killing) and the first boss beaten
// within five minutes.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/RunIdlecats.h"

namespace {
namespace fs = std::filesystem;

std::vector<std::string> ProgressLines(const std::string& output) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < output.size()) {
    size_t end = output.find('\n', at);
    if (end == std::string::npos) end = output.size();
    const std::string line = output.substr(at, end - at);
    if (line.rfind("[00:", 0) == 0) lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

std::string FreshDir() {
  std::string pattern = (fs::temp_directory_path() / "idlecats-progress-XXXXXX").string();
  return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

// The number after "name " in a progress line, or -1.
int Field(const std::string& line, const std::string& name) {
  size_t at = line.find(name + " ");
  if (at == std::string::npos) return -1;
  at += name.size() + 1;
  size_t end = line.find_first_not_of("0123456789", at);
  if (end == at) return -1;
  return std::stoi(line.substr(at, end - at));
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// ... and write the same report of the run's counters, its path at the end of the done line.
TEST(GameProgress, TwoSeededTenMinuteRunsPrintTheSameLines) {
  std::vector<std::string> runs[2];
  std::string reports[2];
  for (int i = 0; i < 2; ++i) {
    const std::string dir = FreshDir();
    ASSERT_FALSE(dir.empty());
    const std::string report = dir + "/report.json";
    const ProcessResult r = RunIdlecats("--seconds 600 --seed 1 --report " + report + " --data-dir " + dir);
    reports[i] = ReadFile(report);
    fs::remove_all(dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    runs[i] = ProgressLines(r.output);
    ASSERT_FALSE(runs[i].empty());
    EXPECT_TRUE(runs[i].back().ends_with(", report " + report)) << runs[i].back();
    runs[i].back().resize(runs[i].back().size() - report.size());  // the folders differ
  }
  ASSERT_GE(runs[0].size(), 10u);  // a line per minute
  EXPECT_EQ(runs[0], runs[1]);
  EXPECT_EQ(reports[0], reports[1]);
  const nlohmann::json report = nlohmann::json::parse(reports[0], nullptr, false);
  ASSERT_TRUE(report.is_object()) << reports[0];
  for (const char* key : {"stage", "gold", "level", "kills", "deaths", "cat_kills", "growth", "atk", "chat_sent"}) {
    ASSERT_TRUE(report.contains(key)) << key;
    EXPECT_TRUE(report[key].is_number()) << key << ": " << report[key];
  }
  EXPECT_EQ(report["kills"], Field(runs[0].back(), "kills")) << "the report and the done line agree";
  // The autosave 1 s after play starts and 300 s later; each closing of the draw popup saves too.
  EXPECT_GE(report["saves"], 2);
  // A fresh player owns no cat: the gems of the first missions pay the first draws, and the drawn cats fight.
  EXPECT_GE(report["draws"], 1) << "cats drawn within ten minutes";
  EXPECT_GT(report["cat_kills"], 0) << "the drawn cats kill";
  const std::string& minute5 = runs[0][4];
  EXPECT_GT(Field(minute5, "kills"), 0) << minute5;
  EXPECT_GE(Field(runs[0].back(), "deaths"), 0) << runs[0].back();
}

TEST(GameProgress, AFreshSaveBeatsItsFirstBossWithinFiveMinutes) {
  const std::string dir = FreshDir();
  ASSERT_FALSE(dir.empty());
  const ProcessResult r = RunIdlecats("--seconds 300 --seed 1 --data-dir " + dir);
  fs::remove_all(dir);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::vector<std::string> lines = ProgressLines(r.output);
  ASSERT_GE(lines.size(), 5u);
  EXPECT_GE(Field(lines[4], "stage"), 2) << lines[4];
}

}  // namespace
