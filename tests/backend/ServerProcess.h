/*
 * Starts idlecats-server as a child with posix_spawn and reads its merged stdout and stderr
 * through a pipe. An object keeps one server running from Start until Kill or its destructor,
 * while the static Run waits for a command to end and collects what it printed. Both go through
 * Spawn, which builds the arguments and the environment. port() means something only after Start
 * has returned true.
 */
#pragma once
// The idlecats-server program run as a child process, for what only a real process shows: a kill, two servers
// on one database, exit codes and the operator commands.

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace testing_backend {

inline std::string ServerBinary() { return std::string(IDLECATS_BINARY_DIR) + "/idlecats-server"; }

struct ProcessResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

class ServerProcess {
 public:
  ServerProcess() = default;
  ~ServerProcess() { Kill(); }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // Starts the program with the arguments and extra environment; true once it reports its port.
  // `launcher` runs the program (e.g. prlimit with its arguments, ending in "--").
  bool Start(const std::vector<std::string>& args, const std::vector<std::string>& env,
             const std::vector<std::string>& launcher = {}) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_ = Spawn(args, env, fds[1], launcher);
    // The parent gives up its copy of the write end, so read reports end of file once the child
    // exits instead of waiting for more.
    close(fds[1]);
    out_ = fds[0];
    if (pid_ <= 0) return false;
    std::string text;
    while (true) {
      pollfd p{out_, POLLIN, 0};
      // The 30 s limit applies to each wait for output, not to the start as a whole.
      if (poll(&p, 1, 30000) <= 0) return false;
      char buf[512];
      ssize_t n = read(out_, buf, sizeof buf);
      if (n <= 0) return false;
      text.append(buf, static_cast<size_t>(n));
      auto at = text.find("listening on ");
      if (at == std::string::npos) continue;
      // One read may end in the middle of the line, so the port is parsed only when the newline
      // has arrived too.
      auto eol = text.find('\n', at);
      if (eol == std::string::npos) continue;
      std::string line = text.substr(at, eol - at);
      auto colon = line.rfind(':');
      port_ = static_cast<uint16_t>(std::stoi(line.substr(colon + 1)));
      return true;
    }
  }
  uint16_t port() const { return port_; }

  // Waits until the child is gone, so sig must be one that ends it. Resetting pid_ makes a second
  // call, such as the destructor's, do nothing.
  void Kill(int sig = SIGKILL) {
    if (pid_ <= 0) return;
    ::kill(pid_, sig);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    if (out_ >= 0) close(out_);
    out_ = -1;
  }

  // Runs the program to its end and returns its exit code and output.
  static ProcessResult Run(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    int fds[2];
    ProcessResult result;
    if (pipe(fds) != 0) return result;
    pid_t pid = Spawn(args, env, fds[1]);
    close(fds[1]);
    // Output is drained before waitpid, because a child that fills the pipe would block and never
    // exit.
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) result.output.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit code and reports -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
  }

 private:
  static pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, int outFd,
                     const std::vector<std::string>& launcher = {}) {
    std::vector<std::string> all = launcher;
    all.push_back(ServerBinary());
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // Pointers are taken only once the vector is complete, since growing it would move the
    // strings.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envs;
    for (char** e = environ; *e; ++e) {
      std::string s = *e;
      // Settings from the developer's own shell are dropped, so the child sees only the IDLECATS_
      // variables the test passes.
      if (!s.starts_with("IDLECATS_")) envs.push_back(s);
    }
    envs.insert(envs.end(), env.begin(), env.end());
    std::vector<char*> envp;
    for (auto& e : envs) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    posix_spawn_file_actions_adddup2(&actions, outFd, 2);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  uint16_t port_ = 0;
};

// GTEST_SKIP returns from the enclosing function, so this belongs directly in a test body or
// SetUp, not in a helper that returns a value.
#define REQUIRE_SERVER_BINARY()                                                          \
  do {                                                                                   \
    if (!std::filesystem::exists(testing_backend::ServerBinary()))                       \
      GTEST_SKIP() << "idlecats-server is not built";                                    \
  } while (0)

}  // namespace testing_backend
