#pragma once
// The engine log: info, warning and error lines. Rich-text colour tags are stripped on the terminal;
// tests capture lines through a sink.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;  // as written, tags kept
};

namespace Log {
void Info(std::string_view text);     // a plain line
void Warning(std::string_view text);  // something unexpected that the game survives
void Error(std::string_view text);    // something failed
void Write(LogLevel level, std::string_view text);

// Replaces the output (terminal by default); returns the previous sink. An empty sink restores the terminal.
using Sink = std::function<void(const LogLine&)>;
Sink SetSink(Sink sink);
void SetQuiet(bool quiet);  // terminal output of Info lines off (warnings and errors still show)

std::string StripTags(std::string_view text);  // "<color=red>x</color>" -> "x"
}  // namespace Log

// Collects every line while it lives; restores the previous sink after. Created with AtEnd::Write it hands
// that sink what it collected, in order, when it ends: lines held back until it is known whether they matter.
class LogCapture {
 public:
  enum class AtEnd { Drop, Write };
  explicit LogCapture(AtEnd atEnd = AtEnd::Drop);
  ~LogCapture();
  void End(AtEnd how);  // ends it now (once): restores the previous sink and drops or writes the lines
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;  // any line holds the fragment
  size_t Count(std::string_view fragment) const;   // lines holding the fragment
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  Log::Sink previous_;
  AtEnd atEnd_;
  bool ended_ = false;
};

}  // namespace engine
