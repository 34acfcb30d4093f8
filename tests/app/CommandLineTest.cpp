// The idlecats program end to end: its command line and a short headless run.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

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
  };
  for (const auto& args : cases) {
    ProcessResult r = RunIdlecats(args + " --data-dir " + dir.string());
    EXPECT_EQ(r.exitCode, 2) << args;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << args << ": " << r.output;
    EXPECT_FALSE(fs::exists(dir)) << args;
  }
}

// Every program of the build refuses an unknown flag with one line and exit code 2 and prints its usage
// for --help with exit code 0. Benchmarks are checked when the build has them.
TEST(CommandLine, EveryProgramRefusesAnUnknownFlagAndAnswersHelp) {
  std::vector<std::string> programs = {"idlecats", "idlecats-server"};
  const fs::path benches = fs::path(IDLECATS_BINARY_DIR) / "bench";
  if (fs::is_directory(benches))
    for (const auto& e : fs::directory_iterator(benches))
      if (e.is_regular_file() && (e.status().permissions() & fs::perms::owner_exec) != fs::perms::none)
        programs.push_back("bench/" + e.path().filename().string());
  for (const std::string& program : programs) {
    ProcessResult bad = RunBuiltProgram(program, "--no-such-flag");
    EXPECT_EQ(bad.exitCode, 2) << program << ": " << bad.output;
    EXPECT_EQ(std::count(bad.output.begin(), bad.output.end(), '\n'), 1) << program << ": " << bad.output;
    ProcessResult help = RunBuiltProgram(program, "--help");
    EXPECT_EQ(help.exitCode, 0) << program << ": " << help.output;
    EXPECT_NE(help.output.find("-"), std::string::npos) << program << " prints its usage";
  }
  for (const char* args : {"--threads -1", "--listen nowhere"}) {
    ProcessResult r = RunBuiltProgram("idlecats-server", args);
    EXPECT_EQ(r.exitCode, 2) << args << ": " << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << args << ": " << r.output;
  }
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
