// Two data folders on one Google account, one after the other: the second starts where the first saved.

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

std::string FreshDir() {
  std::string pattern = (fs::temp_directory_path() / "idlecats-device-XXXXXX").string();
  return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

nlohmann::json Report(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return nlohmann::json::parse(s.str(), nullptr, false);
}

TEST(SecondDevice, ACopiedSignInAccountStartsAtTheFirstDevicesSavedStage) {
  const std::string a = FreshDir(), b = FreshDir();
  ASSERT_FALSE(a.empty() || b.empty());
  const std::string common = " --seed 1 --login google";
  const ProcessResult first = RunIdlecats("--seconds 330" + common + " --report " + a + "/report.json --data-dir " + a);
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const nlohmann::json reportA = Report(a + "/report.json");
  ASSERT_GE(reportA.value("saves", 0), 2) << reportA;
  EXPECT_TRUE(fs::exists(a + "/signin-account"));
  fs::copy_file(a + "/signin-account", b + "/signin-account");
  // The second device reaches the same server: the embedded one's records go along.
  for (const auto& e : fs::directory_iterator(a))
    if (e.path().filename().string().starts_with("idlecats-server.db")) fs::copy_file(e.path(), fs::path(b) / e.path().filename());
  const ProcessResult second = RunIdlecats("--seconds 30" + common + " --report " + b + "/report.json --data-dir " + b);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  const nlohmann::json reportB = Report(b + "/report.json");
  EXPECT_GT(reportB.value("stage", 0), 3) << "B restored A's save: " << reportB << " after " << reportA;
  for (const std::string& d : {a, b}) fs::remove_all(d);
}
}  // namespace
