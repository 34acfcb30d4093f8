/*
 * Sends each log line to one process-wide sink, or to the terminal when none is set, under a mutex
 * that orders writers and sink changes. LogCapture installs itself as that sink, gathers lines,
 * then puts the previous sink back and can replay what it held. Captures that overlap must end in
 * reverse order, or the sink of an ended one is put back.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex& LogMutex() {
  static std::mutex m;
  return m;
}
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
bool quietInfo = false;

void Terminal(const LogLine& line) {
  if (line.level == LogLevel::Info && quietInfo) return;
  const char* prefix = line.level == LogLevel::Error ? "[error] " : line.level == LogLevel::Warning ? "[warn] " : "";
  std::FILE* out = line.level == LogLevel::Info ? stdout : stderr;
  std::string plain = Log::StripTags(line.text);
  std::fprintf(out, "%s%s\n", prefix, plain.c_str());
  std::fflush(out);
}
}  // namespace

namespace Log {
void Write(LogLevel level, std::string_view text) {
  LogLine line{level, std::string(text)};
  std::lock_guard lock(LogMutex());
  // The sink runs with the mutex held, so it must not log or change the sink itself: std::mutex is
  // not recursive.
  if (CurrentSink())
    CurrentSink()(line);
  else
    Terminal(line);
}
void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

Sink SetSink(Sink sink) {
  std::lock_guard lock(LogMutex());
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}
void SetQuiet(bool quiet) { quietInfo = quiet; }

std::string StripTags(std::string_view text) {
  // Only the colour tags the game writes into log lines; anything else stays as text.
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        std::string_view tag = text.substr(i + 1, close - i - 1);
        if (tag.starts_with("color=") || tag == "/color" || tag == "b" || tag == "/b") {
          i = close + 1;
          continue;
        }
      }
    }
    // For an unknown or unclosed tag only the '<' is copied here and scanning goes on behind it,
    // so "<i><b>x" gives "<i>x".
    out.push_back(text[i++]);
  }
  return out;
}
}  // namespace Log

LogCapture::LogCapture(AtEnd atEnd) : atEnd_(atEnd) {
  previous_ = Log::SetSink([this](const LogLine& line) { lines_.push_back(line); });
}
LogCapture::~LogCapture() { End(atEnd_); }
void LogCapture::End(AtEnd how) {
  if (ended_) return;
  ended_ = true;
  Log::SetSink(std::move(previous_));  // no line reaches lines_ after this: other threads write elsewhere now
  // Replay has to follow the restore: with the capture still installed, Write would push onto
  // lines_ while this loop walks it.
  if (how == AtEnd::Write)
    for (const LogLine& line : lines_) Log::Write(line.level, line.text);
}
bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }
size_t LogCapture::Count(std::string_view fragment) const {
  size_t n = 0;
  for (const auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
