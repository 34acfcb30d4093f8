/*
 * Lines arrive through the log's sink into Take, or directly into Notice; both hold mutex_ while
 * they write the file and then the terminal. ToFile tracks the size in fileBytes_ and has OpenFile
 * rotate when needed. The sink captures this, and the destructor puts back the one it replaced, so
 * nested instances must end in reverse order.
 */
#include "engine/base/ConsoleLog.h"

#include <cstdio>
#include <system_error>
#include <utility>

namespace engine {
namespace {
// Past this many different texts a warning or error is shown every time: the memory stays bounded.
constexpr size_t kRememberedTexts = 10000;

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Error: return "[error] ";
    case LogLevel::Warning: return "[warn] ";
    case LogLevel::Info: break;
  }
  return "";
}
}  // namespace

ConsoleLog::ConsoleLog(Options options) : options_(std::move(options)) {
  if (!options_.file.empty()) OpenFile(/*rotate=*/false);
  // Installed after the file is open, because lines may come in from other threads as soon as the
  // sink is set.
  previous_ = Log::SetSink([this](const LogLine& line) { Take(line); });
}

ConsoleLog::~ConsoleLog() { Log::SetSink(std::move(previous_)); }

void ConsoleLog::OpenFile(bool rotate) {
  std::error_code ec;
  std::uintmax_t size = std::filesystem::exists(options_.file, ec) ? std::filesystem::file_size(options_.file, ec) : 0;
  if (ec) size = 0;
  if (rotate || size >= options_.maxBytes) {
    std::filesystem::path old = options_.file;
    old += ".1";
    std::filesystem::rename(options_.file, old, ec);
    size = 0;
  }
  file_.open(options_.file, std::ios::app | std::ios::binary);
  fileBytes_ = size;
  if (!file_) fileError_ = "cannot write the log file " + options_.file.string();
}

void ConsoleLog::ToFile(const std::string& text) {
  if (!file_.is_open()) return;
  // Rotates before the write that would pass the limit: with maxBytes 1000 and 950 bytes written,
  // a 60-byte line starts a new file. An empty file takes a line of any length, since rotating
  // could not make room for it.
  if (fileBytes_ > 0 && fileBytes_ + text.size() > options_.maxBytes) {
    file_.close();
    OpenFile(/*rotate=*/true);
    if (!file_.is_open()) return;
  }
  file_ << text;
  file_.flush();  // a crash keeps what led to it
  fileBytes_ += text.size();
}

void ConsoleLog::Notice(std::string_view text) {
  std::lock_guard lock(mutex_);
  const std::string plain = Log::StripTags(text) + "\n";
  ToFile(plain);
  std::fputs(plain.c_str(), stdout);
  std::fflush(stdout);
}

void ConsoleLog::Take(const LogLine& line) {
  std::lock_guard lock(mutex_);
  const std::string plain = Prefix(line.level) + Log::StripTags(line.text) + "\n";
  ToFile(plain);
  if (line.level == LogLevel::Info && !options_.verbose) return;
  if (line.level != LogLevel::Info) {
    // The key is the text without its level, so a warning that repeats an earlier error's text is
    // not shown but counted in repeatedWarnings_.
    if (shown_.contains(line.text)) {
      ++(line.level == LogLevel::Error ? repeatedErrors_ : repeatedWarnings_);
      return;
    }
    if (shown_.size() < kRememberedTexts) shown_.insert(line.text);
  }
  std::FILE* out = line.level == LogLevel::Info ? stdout : stderr;
  std::fputs(plain.c_str(), out);
  std::fflush(out);
}

std::string ConsoleLog::RepeatsSummary() const {
  std::lock_guard lock(mutex_);
  std::string out;
  if (repeatedErrors_) out += ", " + std::to_string(repeatedErrors_) + " repeated errors";
  if (repeatedWarnings_) out += ", " + std::to_string(repeatedWarnings_) + " repeated warnings";
  return out;
}

}  // namespace engine
