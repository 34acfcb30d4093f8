// The idlecats program end to end: its command line and a short headless run.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/RunIdlecats.h"

namespace fs = std::filesystem;

namespace {
fs::path TempDir(const char* name) {
  fs::path d = fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()));
  fs::remove_all(d);
  return d;
}
}  // namespace

TEST(CommandLine, BadInputGivesOneLineAndExitCodeTwoAndWritesNothing) {
  fs::path dir = TempDir("idlecats-badflag");
  const std::string cases[] = {
      "--bogus",
      "--seconds banana",
      "--seconds -5",
      "--lang fr",
      "--server ''",
      "--server ftp://127.0.0.1:8080",
      "--server http://127.0.0.1:99999",
      "--server http://:8080",
      "--server 127.0.0.1:8080",
  };
  for (const auto& args : cases) {
    ProcessResult r = RunIdlecats(args + " --data-dir " + dir.string());
    EXPECT_EQ(r.exitCode, 2) << args;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << args << ": " << r.output;
    EXPECT_FALSE(fs::exists(dir)) << args;
  }
}

TEST(CommandLine, AnEmptyDataFolderIsRefusedNotTakenAsTheDefault) {
  ProcessResult r = RunIdlecats("--seconds 1 --data-dir ''");
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

TEST(CommandLine, UnwritableDataFolderIsRefused) {
  // A folder below a plain file cannot be made, not even by root.
  fs::path file = TempDir("idlecats-notadir");
  { std::FILE* f = std::fopen(file.c_str(), "w"); std::fclose(f); }
  ProcessResult r = RunIdlecats("--seconds 1 --data-dir " + (file / "inner").string());
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
  fs::remove(file);
}

TEST(CommandLine, HeadlessRunPrintsAProgressLinePerGameMinute) {
  fs::path dir = TempDir("idlecats-run");
  ProcessResult r = RunIdlecats("--seconds 180 --seed 7 --data-dir " + dir.string());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("[00:01:00]"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("[00:03:00]"), std::string::npos) << r.output;
  ProcessResult again = RunIdlecats("--seconds 180 --seed 7 --data-dir " + dir.string());
  EXPECT_EQ(r.output.substr(r.output.find("[00:01:00]")), again.output.substr(again.output.find("[00:01:00]")))
      << "a seeded run repeats exactly";
  fs::remove_all(dir);
}
