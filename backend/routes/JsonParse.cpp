#include "backend/routes/JsonParse.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace backend {
namespace {
using nlohmann::json;

// Bytes that end a plain run inside a string: the quote, the escape, control characters and the start of a
// multi-byte UTF-8 sequence (checked on its own).
constexpr std::array<bool, 256> kStopsRun = [] {
  std::array<bool, 256> t{};
  for (int c = 0; c < 256; ++c) t[static_cast<size_t>(c)] = c < 0x20 || c == '"' || c == '\\' || c >= 0x80;
  return t;
}();

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

class Parser {
 public:
  Parser(std::string_view text, int maxDepth) : p_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth) {}

  bool Document(json& out) {
    if (end_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;
    SkipSpace();
    if (!Value(out, 0)) return false;
    SkipSpace();
    return p_ == end_;
  }

 private:
  bool At(char c) const { return p_ < end_ && *p_ == c; }
  bool AtDigit() const { return p_ < end_ && *p_ >= '0' && *p_ <= '9'; }
  void SkipSpace() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
  }
  bool Word(std::string_view word) {
    if (static_cast<size_t>(end_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()) != 0) return false;
    p_ += word.size();
    return true;
  }

  bool Value(json& out, int depth) {
    if (p_ == end_) return false;
    switch (*p_) {
      case '{': return Object(out, depth + 1);
      case '[': return Array(out, depth + 1);
      case '"': {
        std::string s;
        if (!String(s)) return false;
        out = std::move(s);
        return true;
      }
      case 't': return Word("true") && (out = true, true);
      case 'f': return Word("false") && (out = false, true);
      case 'n': return Word("null") && (out = nullptr, true);
      default: return Number(out);
    }
  }

  bool Object(json& out, int depth) {
    out = json::object();
    auto& members = out.get_ref<json::object_t&>();
    return Sequence('}', depth, [&] {
      if (!At('"')) return false;
      std::string key;
      if (!String(key)) return false;
      SkipSpace();
      if (!At(':')) return false;
      ++p_;
      SkipSpace();
      json value;
      if (!Value(value, depth)) return false;
      members[std::move(key)] = std::move(value);  // a repeated key: the last one stands
      return true;
    });
  }

  bool Array(json& out, int depth) {
    out = json::array();
    auto& items = out.get_ref<json::array_t&>();
    return Sequence(']', depth, [&] { return Value(items.emplace_back(), depth); });
  }

  // From the opening bracket to past `close`: items separated by commas, each read by `item`.
  template <class Item>
  bool Sequence(char close, int depth, Item item) {
    if (depth > maxDepth_) return false;
    ++p_;
    SkipSpace();
    if (At(close)) return ++p_, true;
    while (true) {
      if (!item()) return false;
      SkipSpace();
      if (At(close)) return ++p_, true;
      if (!At(',')) return false;
      ++p_;
      SkipSpace();
    }
  }

  // From the opening quote to past the closing one. Plain runs, valid UTF-8 included, are copied whole.
  bool String(std::string& out) {
    ++p_;
    while (true) {
      const char* run = p_;
      while (true) {
        while (p_ < end_ && !kStopsRun[static_cast<unsigned char>(*p_)]) ++p_;
        if (p_ < end_ && static_cast<unsigned char>(*p_) >= 0x80) {
          if (!SkipUtf8()) return false;
          continue;
        }
        break;
      }
      out.append(run, p_);
      if (p_ == end_) return false;
      if (*p_ == '"') return ++p_, true;
      if (*p_ != '\\' || !Escape(out)) return false;  // a raw control character, or a bad escape
    }
  }

  // One well-formed UTF-8 sequence of two to four bytes (no overlong forms, surrogates or values past U+10FFFF).
  bool SkipUtf8() {
    const auto* u = reinterpret_cast<const unsigned char*>(p_);
    const size_t left = static_cast<size_t>(end_ - p_);
    unsigned char lo = 0x80, hi = 0xBF;
    size_t tail;
    const unsigned char c = u[0];
    if (c >= 0xC2 && c <= 0xDF) tail = 1;
    else if (c == 0xE0) tail = 2, lo = 0xA0;
    else if (c >= 0xE1 && c <= 0xEC) tail = 2;
    else if (c == 0xED) tail = 2, hi = 0x9F;
    else if (c >= 0xEE && c <= 0xEF) tail = 2;
    else if (c == 0xF0) tail = 3, lo = 0x90;
    else if (c >= 0xF1 && c <= 0xF3) tail = 3;
    else if (c == 0xF4) tail = 3, hi = 0x8F;
    else return false;
    if (left <= tail || u[1] < lo || u[1] > hi) return false;
    for (size_t i = 2; i <= tail; ++i)
      if (u[i] < 0x80 || u[i] > 0xBF) return false;
    p_ += tail + 1;
    return true;
  }

  bool Hex4(uint32_t& cp) {
    if (end_ - p_ < 4) return false;
    cp = 0;
    for (int i = 0; i < 4; ++i) {
      int d = HexDigit(p_[i]);
      if (d < 0) return false;
      cp = cp * 16 + static_cast<uint32_t>(d);
    }
    p_ += 4;
    return true;
  }

  bool Escape(std::string& out) {
    ++p_;
    if (p_ == end_) return false;
    const char c = *p_++;
    switch (c) {
      case '"': out.push_back('"'); return true;
      case '\\': out.push_back('\\'); return true;
      case '/': out.push_back('/'); return true;
      case 'b': out.push_back('\b'); return true;
      case 'f': out.push_back('\f'); return true;
      case 'n': out.push_back('\n'); return true;
      case 'r': out.push_back('\r'); return true;
      case 't': out.push_back('\t'); return true;
      case 'u': break;
      default: return false;
    }
    uint32_t cp;
    if (!Hex4(cp)) return false;
    if (cp >= 0xDC00 && cp <= 0xDFFF) return false;  // a low surrogate with no high one before it
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      uint32_t low;
      if (!Word("\\u") || !Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(out, cp);
    return true;
  }

  // An integer that fits is kept as one (signed when negative); anything else is a finite double.
  bool Number(json& out) {
    const char* start = p_;
    if (At('-')) ++p_;
    if (At('0')) {
      ++p_;
    } else if (AtDigit()) {
      while (AtDigit()) ++p_;
    } else {
      return false;
    }
    bool integer = true;
    if (At('.')) {
      integer = false;
      ++p_;
      if (!AtDigit()) return false;
      while (AtDigit()) ++p_;
    }
    if (At('e') || At('E')) {
      integer = false;
      ++p_;
      if (At('+') || At('-')) ++p_;
      if (!AtDigit()) return false;
      while (AtDigit()) ++p_;
    }
    const std::string token(start, p_);
    char* stop = nullptr;
    if (integer) {
      errno = 0;
      if (token[0] == '-') {
        long long v = std::strtoll(token.c_str(), &stop, 10);
        if (errno == 0) return out = static_cast<json::number_integer_t>(v), true;
      } else {
        unsigned long long v = std::strtoull(token.c_str(), &stop, 10);
        if (errno == 0) return out = static_cast<json::number_unsigned_t>(v), true;
      }
    }
    double v = std::strtod(token.c_str(), &stop);
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
  }

  const char* p_;
  const char* end_;
  int maxDepth_;
};
}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, int maxDepth) {
  nlohmann::json out;
  Parser parser(text, maxDepth);
  if (!parser.Document(out)) return std::nullopt;
  return out;
}

std::optional<nlohmann::json> ParseStoredJson(std::string_view text) { return ParseJson(text, kMaxJsonDepth); }

}  // namespace backend
