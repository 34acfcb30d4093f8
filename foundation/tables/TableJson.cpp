#include "foundation/tables/TableJson.h"

#include <charconv>
#include <cstring>
#include <limits>

#include "engine/base/Utf8.h"

// ---- the parser: recursive descent over the text, appending nodes in document order

class TableJsonParser {
 public:
  using Kind = TableJsonDoc::Kind;
  using Node = TableJsonDoc::Node;

  explicit TableJsonParser(TableJsonDoc& doc) : doc_(doc), p_(doc.text_.data()), end_(p_ + doc.text_.size()) {}

  bool Document() {
    SkipSpace();
    if (!Value(0)) return false;
    SkipSpace();
    return p_ == end_;
  }

 private:
  bool Value(int depth) {
    if (p_ == end_) return false;
    switch (*p_) {
      case '{': return Object(depth);
      case '[': return Array(depth);
      case '"': return String();
      case 't': return Word("true", Kind::True);
      case 'f': return Word("false", Kind::False);
      case 'n': return Word("null", Kind::Null);
      default: return Number();
    }
  }

  uint32_t Push(Kind kind) {
    auto& nodes = doc_.nodes_;
    if (nodes.size() >= std::numeric_limits<uint32_t>::max() - 1) return UINT32_MAX;
    nodes.emplace_back();
    nodes.back().kind = kind;
    return static_cast<uint32_t>(nodes.size() - 1);
  }
  void Close(uint32_t at) { doc_.nodes_[at].end = static_cast<uint32_t>(doc_.nodes_.size()); }

  bool Word(const char* word, Kind kind) {
    const size_t n = std::strlen(word);
    if (static_cast<size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
    p_ += n;
    const uint32_t at = Push(kind);
    if (at == UINT32_MAX) return false;
    Close(at);
    return true;
  }

  bool Object(int depth) { return Container(depth, Kind::Object, '}'); }
  bool Array(int depth) { return Container(depth, Kind::Array, ']'); }

  // An object's members (a key, a colon, a value) or an array's values, separated by commas, up to close.
  bool Container(int depth, Kind kind, char close) {
    if (depth >= TableJsonDoc::kMaxDepth) return false;
    const uint32_t at = Push(kind);
    if (at == UINT32_MAX) return false;
    ++p_;
    SkipSpace();
    uint32_t count = 0;
    if (p_ != end_ && *p_ == close) {
      ++p_;
    } else {
      for (;;) {
        SkipSpace();
        if (kind == Kind::Object) {
          if (p_ == end_ || *p_ != '"' || !String()) return false;
          SkipSpace();
          if (p_ == end_ || *p_ != ':') return false;
          ++p_;
          SkipSpace();
        }
        if (!Value(depth + 1)) return false;
        ++count;
        SkipSpace();
        if (p_ == end_) return false;
        if (*p_ == ',') {
          ++p_;
          continue;
        }
        if (*p_ != close) return false;
        ++p_;
        break;
      }
    }
    doc_.nodes_[at].count = count;
    Close(at);
    return true;
  }

  // A string without escapes stays a view of the text; one with escapes is decoded into the document.
  bool String() {
    ++p_;  // the opening quote
    const char* start = p_;
    bool high = false;
    // Eight bytes at a time: the lowest byte the test flags is the first that ends the plain run (a quote,
    // a backslash or a control byte; flags above it may be false), so the scan jumps straight to it.
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    while (end_ - p_ >= 8) {
      uint64_t v;
      std::memcpy(&v, p_, 8);
      const uint64_t q = v ^ (kOnes * '"'), b = v ^ (kOnes * '\\');
      const uint64_t stop = (((q - kOnes) & ~q) | ((b - kOnes) & ~b) | ((v - kOnes * 0x20) & ~v)) & kHighs;
      if (stop) {
        const int skipped = __builtin_ctzll(stop) / 8;
        high |= skipped && (v & kHighs & (~0ull >> (64 - 8 * skipped)));
        p_ += skipped;
        break;
      }
      high |= (v & kHighs) != 0;
      p_ += 8;
    }
    while (p_ != end_) {
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"' || c == '\\' || c < 0x20) break;
      high |= c >= 0x80;
      ++p_;
    }
    if (p_ == end_ || static_cast<unsigned char>(*p_) < 0x20) return false;
    const uint32_t at = Push(Kind::String);
    if (at == UINT32_MAX) return false;
    if (*p_ == '"') {
      const std::string_view plain(start, static_cast<size_t>(p_ - start));
      if (high && !engine::IsUtf8(plain)) return false;
      ++p_;
      auto& node = doc_.nodes_[at];
      node.s = {static_cast<uint32_t>(start - doc_.text_.data()), static_cast<uint32_t>(plain.size())};
      Close(at);
      return true;
    }
    // Escapes: copy what came before, then decode the rest.
    std::string& out = doc_.escaped_;
    const size_t offset = out.size();
    out.append(start, static_cast<size_t>(p_ - start));
    while (p_ != end_ && *p_ != '"') {
      const auto c = static_cast<unsigned char>(*p_);
      if (c < 0x20) return false;
      if (c != '\\') {
        high |= c >= 0x80;
        out += *p_++;
        continue;
      }
      if (++p_ == end_) return false;
      switch (*p_++) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          char32_t cp = 0;
          if (!Hex4(cp)) return false;
          if (cp >= 0xD800 && cp <= 0xDBFF) {  // a lead surrogate needs its trail
            char32_t trail = 0;
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
            p_ += 2;
            if (!Hex4(trail) || trail < 0xDC00 || trail > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (trail - 0xDC00);
          } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return false;
          }
          engine::AppendUtf8(out, cp);
          break;
        }
        default: return false;
      }
    }
    if (p_ == end_) return false;
    ++p_;
    const std::string_view decoded = std::string_view(out).substr(offset);
    if (high && !engine::IsUtf8(decoded)) return false;
    if (out.size() > std::numeric_limits<uint32_t>::max()) return false;
    auto& node = doc_.nodes_[at];
    node.escaped = true;
    node.s = {static_cast<uint32_t>(offset), static_cast<uint32_t>(decoded.size())};
    Close(at);
    return true;
  }

  bool Hex4(char32_t& cp) {
    if (end_ - p_ < 4) return false;
    for (int k = 0; k < 4; ++k) {
      const char h = *p_++;
      cp <<= 4;
      if (h >= '0' && h <= '9') cp |= static_cast<char32_t>(h - '0');
      else if (h >= 'a' && h <= 'f') cp |= static_cast<char32_t>(h - 'a' + 10);
      else if (h >= 'A' && h <= 'F') cp |= static_cast<char32_t>(h - 'A' + 10);
      else return false;
    }
    return true;
  }

  // JSON's number grammar checked first, so the conversions never see what JSON forbids ("+1", "inf", "01").
  bool Number() {
    const char* start = p_;
    const bool negative = p_ != end_ && *p_ == '-';
    if (negative) ++p_;
    if (p_ == end_) return false;
    uint64_t magnitude = 0;  // exact while there are at most 19 digits
    const char* digits = p_;
    if (*p_ == '0') {
      ++p_;
    } else if (*p_ >= '1' && *p_ <= '9') {
      while (p_ != end_ && *p_ >= '0' && *p_ <= '9') magnitude = magnitude * 10 + static_cast<uint64_t>(*p_++ - '0');
    } else {
      return false;
    }
    const bool exact = p_ - digits <= 18;
    bool integral = true;
    if (p_ != end_ && *p_ == '.') {
      integral = false;
      ++p_;
      if (p_ == end_ || *p_ < '0' || *p_ > '9') return false;
      while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      integral = false;
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || *p_ < '0' || *p_ > '9') return false;
      while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    }
    const uint32_t at = Push(Kind::Int);
    if (at == UINT32_MAX) return false;
    auto& node = doc_.nodes_[at];
    if (integral && exact) {
      node.i = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
      Close(at);
      return true;
    }
    if (integral) {
      int64_t v = 0;
      auto r = std::from_chars(start, p_, v);
      if (r.ec == std::errc() && r.ptr == p_) {
        node.i = v;
        Close(at);
        return true;
      }
    }
    // A fraction, an exponent or an integer beyond 64 bits reads as a double, as a general parser would.
    double d = 0;
    auto r = std::from_chars(start, p_, d);
    if (r.ptr != p_ || (r.ec != std::errc() && r.ec != std::errc::result_out_of_range)) return false;
    if (r.ec == std::errc::result_out_of_range) return false;  // beyond a double: not a number we can hold
    node.kind = Kind::Double;
    node.d = d;
    Close(at);
    return true;
  }

  void SkipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  TableJsonDoc& doc_;
  const char* p_;
  const char* end_;
};

bool TableJsonDoc::Parse(std::string_view text) {
  nodes_.clear();
  escaped_.clear();
  text_ = text;
  if (text.size() > std::numeric_limits<uint32_t>::max()) return false;
  nodes_.reserve(text.size() / 8 + 4);  // tables average about a value per eight bytes
  if (!TableJsonParser(*this).Document()) {
    nodes_.clear();
    escaped_.clear();
    return false;
  }
  return true;
}

// ---- values

using K = TableJsonKind;

TableJsonKind TableJson::kind() const { return doc_ ? doc_->nodes_[index_].kind : K::Null; }

bool TableJson::is_null() const { return doc_ && kind() == K::Null; }
bool TableJson::is_boolean() const { return kind() == K::True || kind() == K::False; }
bool TableJson::is_number() const { return kind() == K::Int || kind() == K::Double; }
bool TableJson::is_number_integer() const { return kind() == K::Int; }
bool TableJson::is_string() const { return kind() == K::String; }
bool TableJson::is_array() const { return kind() == K::Array; }
bool TableJson::is_object() const { return kind() == K::Object; }

bool TableJson::get_bool() const { return kind() == K::True; }
int64_t TableJson::get_int() const {
  if (kind() == K::Int) return doc_->nodes_[index_].i;
  if (kind() == K::Double) return static_cast<int64_t>(doc_->nodes_[index_].d);
  return 0;
}
double TableJson::get_double() const {
  if (kind() == K::Int) return static_cast<double>(doc_->nodes_[index_].i);
  if (kind() == K::Double) return doc_->nodes_[index_].d;
  return 0;
}
std::string_view TableJson::str() const { return is_string() ? doc_->Text(doc_->nodes_[index_]) : std::string_view(); }
size_t TableJson::size() const { return is_array() || is_object() ? doc_->nodes_[index_].count : 0; }

TableJson TableJson::find(std::string_view key) const {
  for (auto m : members())
    if (m.key == key) return m.value;
  return {};
}

TableJson::Elements TableJson::elements() const {
  if (!is_array()) return {doc_, 0, 0};
  return {doc_, index_ + 1, doc_->nodes_[index_].end};
}

TableJson::Members TableJson::members() const {
  if (!is_object()) return {doc_, 0, 0};
  return {doc_, index_ + 1, doc_->nodes_[index_].end};
}
