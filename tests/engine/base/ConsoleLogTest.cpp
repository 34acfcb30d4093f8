/*
 * Drives the console log from inside a helper that captures standard output and error, then
 * compares the terminal text with the log file in a scratch folder. Lines written through the
 * global Log functions reach the console without being handed it, so a ConsoleLog must be alive
 * while they are called. The helper destroys the console before it returns, and the tests read the
 * file after that. Each run gets its own options: a file, a size limit in bytes and a verbose
 * flag.
 */
#include "engine/base/ConsoleLog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using engine::ConsoleLog;
namespace Log = engine::Log;

namespace {
class ConsoleLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folder;
    // leftovers under a reused id are cleared first.
    dir = fs::temp_directory_path() / ("consolelog-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir;
};

struct Terminal {
  std::string out, err;
};

// Runs `lines` through a console with `options` and returns what reached the terminal.
template <class Lines>
Terminal Through(const ConsoleLog::Options& options, Lines lines, std::string* summary = nullptr) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  {
    // The inner block ends the console's life before the captured text is taken, so anything it
    // writes while closing is included.
    ConsoleLog console(options);
    lines(console);
    // Has to be asked for here, while the console still exists.
    if (summary) *summary = console.RepeatsSummary();
  }
  Terminal t;
  t.out = testing::internal::GetCapturedStdout();
  t.err = testing::internal::GetCapturedStderr();
  return t;
}

size_t Count(const std::string& text, const std::string& fragment) {
  size_t n = 0;
  // The search resumes one character after each match, so overlapping matches count: "aa" occurs
  // twice in "aaa".
  for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
  return n;
}
}  // namespace

TEST_F(ConsoleLogTest, DiagnosticsGoToTheFileAndToTheTerminalOnlyWhenVerbose) {
  for (bool verbose : {false, true}) {
    const fs::path file = dir / (verbose ? "verbose.log" : "quiet.log");
    const Terminal t = Through({file, 1u << 20, verbose}, [](ConsoleLog& console) {
      console.Notice("[00:01:00] stage 1");
      Log::Info("<color=red>Data DownLoad Init..</color>");
      Log::Warning("a warning");
    });
    EXPECT_EQ(Count(t.out, "[00:01:00] stage 1\n"), 1u) << "a notice always shows";
    EXPECT_EQ(Count(t.out, "Data DownLoad Init..\n"), verbose ? 1u : 0u) << "verbose " << verbose;
    EXPECT_EQ(Count(t.err, "[warn] a warning\n"), 1u);
    const std::string logged = Read(file);
    // An exact comparison, so it also fixes the order, the missing level tag on notices and infos,
    // and that the verbose flag leaves the file unchanged.
    EXPECT_EQ(logged, "[00:01:00] stage 1\nData DownLoad Init..\n[warn] a warning\n") << "every line, tags stripped";
  }
}

TEST_F(ConsoleLogTest, ARepeatedWarningOrErrorShowsOnceAndIsCounted) {
  std::string summary;
  const Terminal t = Through(
      {dir / "idlecats.log", 1u << 20, false},
      [](ConsoleLog&) {
        // Five equal errors show one line and leave 4 repeats for the summary; "another error"
        // occurs once and adds none.
        for (int i = 0; i < 5; ++i) Log::Error("no sound BGM_idleBattle");
        Log::Error("another error");
        Log::Warning("no sound BGM_idleBattle");  // the same text at another level is shown once too
        Log::Warning("no sound BGM_idleBattle");
      },
      &summary);
  EXPECT_EQ(Count(t.err, "[error] no sound BGM_idleBattle\n"), 1u) << t.err;
  EXPECT_EQ(Count(t.err, "another error"), 1u);
  EXPECT_EQ(summary, ", 4 repeated errors, 2 repeated warnings");
  // Five errors and two warnings carry this text, which makes 7.
  EXPECT_EQ(Count(Read(dir / "idlecats.log"), "no sound BGM_idleBattle"), 7u) << "the file keeps every line";
  // Passes the same string again, so the earlier summary has to be overwritten with an empty one.
  EXPECT_EQ(Through({dir / "other.log", 1u << 20, false}, [](ConsoleLog&) {}, &summary).err, "");
  EXPECT_EQ(summary, "") << "a run without repeats says nothing of them";
}

TEST_F(ConsoleLogTest, TheFileIsRotatedAtItsSizeAndTheLatestLinesAreKept) {
  const fs::path file = dir / "idlecats.log", old = dir / "idlecats.log.1";
  // The 30 lines take 10 * 7 + 20 * 8 = 230 bytes with their line ends, which is over 200 and
  // forces a rotation.
  constexpr std::uintmax_t kMax = 200;
  Through({file, kMax, false}, [](ConsoleLog&) {
    for (int i = 0; i < 30; ++i) Log::Info("line " + std::to_string(i));
  });
  ASSERT_TRUE(fs::exists(old));
  EXPECT_LE(fs::file_size(file), kMax);
  EXPECT_LE(fs::file_size(old), kMax);
  EXPECT_NE(Read(file).find("line 29\n"), std::string::npos) << "the latest line is in the current file";
  // A later run that finds a full file starts a new one.
  std::ofstream(file, std::ios::trunc) << std::string(kMax, 'x');
  // The file already holds exactly 200 bytes, so even a short line no longer fits and the x's move
  // to the old file, replacing the backup of the first run.
  Through({file, kMax, false}, [](ConsoleLog&) { Log::Info("next run"); });
  EXPECT_EQ(Read(file), "next run\n");
  EXPECT_EQ(Read(old), std::string(kMax, 'x'));
}
