// The idlecats program end to end: its command line and a short headless run.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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
      "--server ''",
      "--server ftp://127.0.0.1:8080",
      "--server http://127.0.0.1:99999",
      "--server http://:8080",
      "--server 127.0.0.1:8080",
      "--verbose=banana",
      "--open-menu Btn_Nowhere",
      "--open-menu PopUp_Full_Upgrade:Nowhere",
      "--report ''",
      "--ads banana",
      "--ads rewarded,,skipped",
      "--store maybe",
      "--store ''",
      "--login apple",
      "--account-action banana",
      "--account-action ''",
      "--coupon ''",
      "--coupon " + std::string(65, 'C'),
      "--coupon \"$(printf 'AB\\tC')\"",  // a control character
      "--start-time 2026-03-10",
      "--start-time 2026-03-10T14:55:00",
      "--start-time 2026-02-31T00:00:00Z",
      "--start-time ''",
      "--start-time 2026-03-10T14:55:00Z --window",
      "--start-time 2026-03-10T14:55:00Z --server http://127.0.0.1:8080",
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
  const std::string help = RunIdlecats("--help").output;
  EXPECT_NE(help.find("--coupon"), std::string::npos);
  for (const char* button : {"Btn_Setting", "Btn_SleepMode", "Btn_DpsViewer", "Btn_Rank", "PopUp_Full_Upgrade:Evolve",
                             "Popup_Full_Costume"})
    EXPECT_NE(help.find(button), std::string::npos) << "--help names the buttons --open-menu taps: " << button;
  EXPECT_NE(help.find("--login"), std::string::npos);
  EXPECT_NE(help.find("--start-time"), std::string::npos);
  EXPECT_NE(help.find("--store"), std::string::npos);
  for (const char* args : {"--threads -1", "--listen nowhere"}) {
    ProcessResult r = RunBuiltProgram("idlecats-server", args);
    EXPECT_EQ(r.exitCode, 2) << args << ": " << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << args << ": " << r.output;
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

// The console holds the start line, a line per game minute, the done line, and warnings and errors; the
// diagnostics are in the data folder's idlecats.log, and on the console too with --verbose.
TEST(CommandLine, HeadlessRunPrintsAProgressLinePerGameMinute) {
  fs::path dir = TempDir("idlecats-run"), twin = TempDir("idlecats-run-twin");
  ProcessResult r = RunIdlecats("--seconds 180 --seed 7 --data-dir " + dir.string());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("[00:01:00]"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("[00:03:00] done: "), std::string::npos) << r.output;
  for (size_t at = 0, end; at < r.output.size(); at = end + 1) {
    end = std::min(r.output.find('\n', at), r.output.size());
    const std::string line = r.output.substr(at, end - at);
    EXPECT_TRUE(line.starts_with("idlecats ") || line.starts_with("[00:") || line.starts_with("[warn] ") ||
                line.starts_with("[error] "))
        << "not a console line: " << line;
  }
  std::string logged;
  if (std::FILE* f = std::fopen((dir / "idlecats.log").c_str(), "r")) {
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, f)) logged.append(buf, n);
    std::fclose(f);
  }
  EXPECT_NE(logged.find("[00:01:00]"), std::string::npos) << "the log file has the console's lines";
  EXPECT_GT(std::count(logged.begin(), logged.end(), '\n'), std::count(r.output.begin(), r.output.end(), '\n'))
      << "and the diagnostics";
  // A first start downloads and makes its guest; the same seed on a fresh device repeats it exactly.
  ProcessResult again = RunIdlecats("--seconds 180 --seed 7 --data-dir " + twin.string());
  EXPECT_EQ(r.output.substr(r.output.find("[00:01:00]")), again.output.substr(again.output.find("[00:01:00]")))
      << "a seeded run repeats exactly";
  // A restart signs in by itself.
  ProcessResult restart = RunIdlecats("--seconds 20 --seed 7 --verbose --data-dir " + dir.string());
  EXPECT_EQ(restart.exitCode, 0) << restart.output;
  EXPECT_NE(restart.output.find("Custom ID login succeeded."), std::string::npos) << restart.output;
  EXPECT_EQ(restart.output.find("Please create a nickname"), std::string::npos) << restart.output;
  fs::remove_all(dir);
  fs::remove_all(twin);
}

// A listening socket that never accepts: the connection completes in the kernel's backlog and no answer comes.
class SilentListener {
 public:
  SilentListener() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || listen(fd_, 16) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      ADD_FAILURE() << "no listening socket";
    port_ = ntohs(addr.sin_port);
  }
  ~SilentListener() { close(fd_); }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Nothing but the one line, whether the port refuses or the server takes the connection and never answers,
// and the silent one within the single deadline rather than after every try's own time-out.
TEST(CommandLine, AServerThatCannotBeReachedEndsAHeadlessRunWithOneLineAndExitCodeThree) {
  fs::path dir = TempDir("idlecats-deadserver");
  SilentListener silent;
  for (const std::string& url : {std::string("http://127.0.0.1:9"), "http://127.0.0.1:" + std::to_string(silent.port())}) {
    const auto start = std::chrono::steady_clock::now();
    ProcessResult r = RunIdlecats("--seconds 120 --server " + url + " --data-dir " + dir.string());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(40)) << url;
    EXPECT_EQ(r.exitCode, 3) << r.output;
    EXPECT_TRUE(r.output.starts_with("idlecats: the server at " + url + " cannot be reached")) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    fs::remove_all(dir);
  }
}
