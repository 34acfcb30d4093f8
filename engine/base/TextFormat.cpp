// Composite formatting: item parsing, number patterns and the general form of doubles.
//
// Sections: digits (fixed and general) · number patterns · arguments · composite patterns.

#include "engine/base/TextFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/base/BigDouble.h"
#include "engine/base/DateTime.h"

namespace engine {

// ---- digits (fixed and general) ----

namespace {

constexpr size_t kFixedBuffer = 420;  // 309 integer digits of the largest double, a point, 99 decimals
constexpr int kMaxDecimals = 99;

// Writes |a| rounded to d decimals ("123.45") into buf and returns the length. to_chars rounds an exact
// midpoint to even; here it goes away from zero. A midpoint has exactly d + 1 binary-exact decimals, which is
// when a × 2^(d+1) is an odd whole number.
size_t FixedMagnitude(double a, int d, char* buf) {
  const double t = std::ldexp(a, d + 1);
  const bool midpoint = t < 0x1p53 && t == std::floor(t) && std::fmod(t, 2.0) == 1.0;
  if (!midpoint) return static_cast<size_t>(std::to_chars(buf, buf + kFixedBuffer, a, std::chars_format::fixed, d).ptr - buf);
  size_t n = static_cast<size_t>(std::to_chars(buf, buf + kFixedBuffer, a, std::chars_format::fixed, d + 1).ptr - buf);
  --n;              // the final 5
  if (d == 0) --n;  // and the point before it
  for (size_t i = n; i > 0;) {
    --i;
    if (buf[i] == '.') continue;
    if (buf[i] != '9') {
      ++buf[i];
      return n;
    }
    buf[i] = '0';
  }
  std::memmove(buf + 1, buf, n);
  buf[0] = '1';
  return n + 1;
}

bool HasNonZeroDigit(std::string_view digits) {
  return std::any_of(digits.begin(), digits.end(), [](char c) { return c >= '1' && c <= '9'; });
}

bool AppendSpecial(std::string& out, double value) {
  if (std::isnan(value)) {
    out += "NaN";
  } else if (std::isinf(value)) {
    out += value > 0 ? "Infinity" : "-Infinity";
  } else {
    return false;
  }
  return true;
}

}  // namespace

void AppendFixed(std::string& out, double value, int decimals) {
  if (AppendSpecial(out, value)) return;
  char buf[kFixedBuffer];
  const size_t n = FixedMagnitude(std::fabs(value), std::clamp(decimals, 0, kMaxDecimals), buf);
  if (value < 0 && HasNonZeroDigit({buf, n})) out += '-';
  out.append(buf, n);
}

void AppendPlainDigits(std::string& out, const char* digits, int count, std::int64_t e) {
  if (e < 0) {
    out += "0.";
    out.append(static_cast<size_t>(-e - 1), '0');
    out.append(digits, static_cast<size_t>(count));
  } else if (count <= e + 1) {
    out.append(digits, static_cast<size_t>(count));
    out.append(static_cast<size_t>(e + 1 - count), '0');
  } else {
    out.append(digits, static_cast<size_t>(e + 1));
    out += '.';
    out.append(digits + e + 1, static_cast<size_t>(count - e - 1));
  }
}

void AppendSignificantDigits(std::string& out, const char* digits, int count, std::int64_t e, std::int64_t plainBelow,
                             int minExponentDigits) {
  if (e > -5 && e < plainBelow) {
    AppendPlainDigits(out, digits, count, e);
    return;
  }
  out += digits[0];
  if (count > 1) {
    out += '.';
    out.append(digits + 1, static_cast<size_t>(count - 1));
  }
  out += 'E';
  out += e < 0 ? '-' : '+';
  const std::uint64_t magnitude = e < 0 ? 0 - static_cast<std::uint64_t>(e) : static_cast<std::uint64_t>(e);
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
  for (int pad = minExponentDigits - static_cast<int>(r.ptr - buf); pad > 0; --pad) out += '0';
  out.append(buf, r.ptr);
}

void AppendGeneral(std::string& out, double value, bool isFloat) {
  if (AppendSpecial(out, value)) return;
  char buf[40];
  const auto r = isFloat ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(value), std::chars_format::scientific)
                         : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  const char* ePos = std::find(buf, r.ptr, 'e');
  const char* p = buf;
  if (*p == '-') {
    out += '-';
    ++p;
  }
  char digits[24];
  int count = 0;
  for (; p != ePos; ++p)
    if (*p != '.') digits[count++] = *p;
  int e = 0;
  std::from_chars(ePos + (ePos[1] == '+' ? 2 : 1), r.ptr, e);
  const int precision = isFloat ? 7 : 15;
  AppendSignificantDigits(out, digits, count, e, precision, 2);
}

// ---- number patterns ----

namespace {

struct NumberSpec {
  enum class Type { Decimal, Fixed, Grouped, Custom } type = Type::Fixed;
  int digits = 0;        // D: minimum digits; F, N: decimals
  int intZeros = 0;      // custom: integer digits always shown
  int fracRequired = 0;  // custom: decimals always shown
  int fracMax = 0;       // custom: decimals shown when significant
};

bool ParseSpec(std::string_view pattern, NumberSpec& spec) {
  if (pattern.empty()) return false;
  const char c = pattern[0];
  if (c == 'D' || c == 'd' || c == 'F' || c == 'f' || c == 'N' || c == 'n') {
    spec.type = (c == 'D' || c == 'd')   ? NumberSpec::Type::Decimal
                : (c == 'F' || c == 'f') ? NumberSpec::Type::Fixed
                                         : NumberSpec::Type::Grouped;
    const std::string_view rest = pattern.substr(1);
    if (rest.empty()) {
      spec.digits = spec.type == NumberSpec::Type::Decimal ? 0 : 2;
      return true;
    }
    if (rest.size() > 2) return false;
    int n = 0;
    for (const char d : rest) {
      if (d < '0' || d > '9') return false;
      n = n * 10 + (d - '0');
    }
    spec.digits = n;
    return true;
  }
  spec.type = NumberSpec::Type::Custom;
  bool afterPoint = false;
  for (const char p : pattern) {
    if (p == '.') {
      if (afterPoint) return false;
      afterPoint = true;
    } else if (p == '0') {
      (afterPoint ? spec.fracRequired : spec.intZeros)++;
      if (afterPoint) spec.fracMax++;
    } else if (p == '#') {
      if (afterPoint) spec.fracMax++;
    } else {
      return false;
    }
  }
  return spec.fracMax <= kMaxDecimals && spec.intZeros <= kMaxDecimals;
}

// Lays out a rounded magnitude "123.45" (with the decimals the pattern asks for) with its sign.
void Layout(std::string& out, bool negative, std::string_view magnitude, const NumberSpec& spec) {
  size_t point = 0;
  while (point < magnitude.size() && magnitude[point] != '.') ++point;
  if (point == magnitude.size()) point = std::string_view::npos;
  std::string_view whole = magnitude.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? std::string_view() : magnitude.substr(point + 1);
  if (spec.type == NumberSpec::Type::Custom) {
    while (fraction.size() > static_cast<size_t>(spec.fracRequired) && fraction.back() == '0')
      fraction.remove_suffix(1);
    while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
  }
  if (negative && (HasNonZeroDigit(whole) || HasNonZeroDigit(fraction))) out += '-';
  switch (spec.type) {
    case NumberSpec::Type::Decimal:
      out.append(static_cast<size_t>(std::max(0, spec.digits - static_cast<int>(whole.size()))), '0');
      out.append(whole);
      return;
    case NumberSpec::Type::Custom:
      out.append(static_cast<size_t>(std::max(0, spec.intZeros - static_cast<int>(whole.size()))), '0');
      out.append(whole);
      break;
    case NumberSpec::Type::Fixed:
      out.append(whole);
      break;
    case NumberSpec::Type::Grouped:
      for (size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) out += ',';
        out += whole[i];
      }
      break;
  }
  if (!fraction.empty()) {
    out += '.';
    out.append(fraction);
  }
}

int Decimals(const NumberSpec& spec) {
  return spec.type == NumberSpec::Type::Custom ? spec.fracMax
         : spec.type == NumberSpec::Type::Decimal ? 0
                                                  : spec.digits;
}

void AppendInteger(std::string& out, bool negative, std::uint64_t magnitude, const NumberSpec& spec) {
  char buf[kFixedBuffer];
  char* end = std::to_chars(buf, buf + 24, magnitude).ptr;
  const int decimals = Decimals(spec);
  if (decimals > 0) {
    *end++ = '.';
    std::memset(end, '0', static_cast<size_t>(decimals));
    end += decimals;
  }
  Layout(out, negative, {buf, static_cast<size_t>(end - buf)}, spec);
}

bool AppendReal(std::string& out, double value, const NumberSpec& spec) {
  if (spec.type == NumberSpec::Type::Decimal) return false;  // D takes whole numbers only
  if (AppendSpecial(out, value)) return true;
  char buf[kFixedBuffer];
  const size_t n = FixedMagnitude(std::fabs(value), Decimals(spec), buf);
  Layout(out, value < 0, {buf, n}, spec);
  return true;
}

}  // namespace

// ---- arguments ----

bool FormatArg::AppendTo(std::string& out, std::string_view pattern) const {
  switch (kind_) {
    case Kind::String:
      out.append(string_);
      return true;
    case Kind::Bool:
      out += int_ != 0 ? "True" : "False";
      return true;
    case Kind::Date:
      return AppendDateTime(out, *date_, pattern.empty() ? std::string_view("MM/dd/yyyy HH:mm:ss") : pattern);
    default:
      break;
  }
  NumberSpec spec;
  if (!pattern.empty() && !ParseSpec(pattern, spec)) return false;
  switch (kind_) {
    case Kind::Int: {
      const bool negative = int_ < 0;
      const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(int_) : static_cast<std::uint64_t>(int_);
      if (pattern.empty()) {
        char buf[24];
        out.append(buf, std::to_chars(buf, buf + sizeof buf, int_).ptr);
      } else {
        AppendInteger(out, negative, magnitude, spec);
      }
      return true;
    }
    case Kind::UInt:
      if (pattern.empty()) {
        char buf[24];
        out.append(buf, std::to_chars(buf, buf + sizeof buf, uint_).ptr);
      } else {
        AppendInteger(out, false, uint_, spec);
      }
      return true;
    case Kind::Double:
    case Kind::Float:
      if (pattern.empty()) {
        AppendGeneral(out, double_, kind_ == Kind::Float);
        return true;
      }
      return AppendReal(out, double_, spec);
    case Kind::Big:
      if (pattern.empty()) {
        big_->AppendTo(out);
        return true;
      }
      if (spec.type == NumberSpec::Type::Decimal) return false;
      if (big_->IsFinite() && (big_->IsZero() || big_->Exponent() < 15)) return AppendReal(out, big_->ToDouble(), spec);
      big_->AppendTo(out);  // beyond a double's exact digits: its own text
      return true;
    default:
      return false;
  }
}

// ---- composite patterns ----

namespace {

// One item's inside, "index" or "index:pattern"; false when it is not a valid item for these arguments.
bool AppendItem(std::string& out, std::string_view item, std::span<const FormatArg> args) {
  size_t i = 0;
  size_t index = 0;
  while (i < item.size() && item[i] >= '0' && item[i] <= '9' && i < 7) index = index * 10 + static_cast<size_t>(item[i++] - '0');
  if (i == 0 || index >= args.size()) return false;
  while (i < item.size() && item[i] == ' ') ++i;
  std::string_view pattern;
  if (i < item.size()) {
    if (item[i] != ':') return false;
    pattern = item.substr(i + 1);
  }
  return args[index].AppendTo(out, pattern);
}

}  // namespace

void FormatTo(std::string& out, std::string_view pattern, std::span<const FormatArg> args) {
  const size_t n = pattern.size();
  size_t i = 0;
  while (i < n) {
    const char c = pattern[i];
    if (c == '{') {
      if (i + 1 < n && pattern[i + 1] == '{') {
        out += '{';
        i += 2;
        continue;
      }
      size_t close = i + 1;
      while (close < n && pattern[close] != '}') ++close;
      if (close == n) {  // unterminated: the rest as written
        out.append(pattern.substr(i));
        return;
      }
      const size_t mark = out.size();
      if (!AppendItem(out, pattern.substr(i + 1, close - i - 1), args)) {
        out.resize(mark);
        out.append(pattern.substr(i, close - i + 1));
      }
      i = close + 1;
      continue;
    }
    if (c == '}') {
      out += '}';
      i += i + 1 < n && pattern[i + 1] == '}' ? 2 : 1;
      continue;
    }
    size_t next = i + 1;  // a plain loop: find_first_of calls memchr once per character
    while (next < n && pattern[next] != '{' && pattern[next] != '}') ++next;
    out.append(pattern.substr(i, next - i));
    i = next;
  }
}

}  // namespace engine
