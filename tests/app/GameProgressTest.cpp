// Ten game minutes of the whole game, headless, twice on fresh devices with one seed: the same progress
// lines, with the battle under way (monsters killed) and the first boss beaten within five minutes.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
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

TEST(GameProgress, TwoSeededTenMinuteRunsPrintTheSameLines) {
  std::vector<std::string> runs[2];
  for (auto& lines : runs) {
    const std::string dir = FreshDir();
    ASSERT_FALSE(dir.empty());
    const ProcessResult r = RunIdlecats("--seconds 600 --seed 1 --data-dir " + dir);
    fs::remove_all(dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    lines = ProgressLines(r.output);
  }
  ASSERT_GE(runs[0].size(), 10u);  // a line per minute
  EXPECT_EQ(runs[0], runs[1]);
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
