#pragma once
// The console and log file of a program run. Every line goes to the log file, which is rotated once it
// reaches its size (the previous file is kept as "<name>.1", so the two together stay within twice the size).
// The terminal shows the program's own notices (a run's start, progress and end), warnings and errors; info
// lines, the diagnostics of what the game is doing, only when verbose. A warning or error whose text was
// shown before is only counted: a fault that repeats every frame prints once.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/base/Log.h"

namespace engine {

class ConsoleLog {
 public:
  struct Options {
    std::filesystem::path file;          // empty: no log file
    std::uintmax_t maxBytes = 2u << 20;  // a file that reaches this is rotated
    bool verbose = false;                // info lines on the terminal too
  };
  explicit ConsoleLog(Options options);  // installs itself as the log's sink
  ~ConsoleLog();                         // restores the sink it replaced

  ConsoleLog(const ConsoleLog&) = delete;
  ConsoleLog& operator=(const ConsoleLog&) = delete;

  void Notice(std::string_view text);  // a line for whoever runs the program: always on the terminal (stdout)
  // ", N repeated errors" and ", M repeated warnings" (those not shown again) for the end of a run's last
  // line; empty when none.
  std::string RepeatsSummary() const;
  const std::string& fileError() const { return fileError_; }  // why the log file could not be written, if so

 private:
  void Take(const LogLine& line);
  void ToFile(const std::string& text);  // under mutex_
  void OpenFile(bool rotate);  // also rotates a file that is already full

  mutable std::mutex mutex_;  // the log's own lines come from any thread, notices from the main one
  Options options_;
  std::ofstream file_;
  std::uintmax_t fileBytes_ = 0;
  std::string fileError_;
  std::unordered_set<std::string> shown_;  // warning and error texts already on the terminal
  size_t repeatedErrors_ = 0, repeatedWarnings_ = 0;
  Log::Sink previous_;
};

}  // namespace engine
