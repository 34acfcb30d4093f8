// Composite formatting: item parsing and number patterns.
//
// Sections: number patterns · arguments · composite patterns. The digits of doubles are NumberDigits'.

#include "engine/base/TextFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/base/BigDouble.h"
#include "engine/base/DateTime.h"

namespace engine {

// ---- number patterns ----

namespace {

// A parsed number pattern. fracMax counts the required decimals too: "0.0#" gives intZeros 1,
// fracRequired 1 and fracMax 2.
struct NumberSpec {
  enum class Type { Decimal, Fixed, Grouped, Custom } type = Type::Fixed;
  int digits = 0;        // D: minimum digits; F, N: decimals
  int intZeros = 0;      // custom: integer digits always shown
  int fracRequired = 0;  // custom: decimals always shown
  int fracMax = 0;       // custom: decimals shown when significant
};

// The first character decides: D, F or N in either case starts a standard pattern, anything else
// is read as a custom one. On false, spec may be partly filled and must not be used.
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
    // Two digits at most keep n within 99; "F100" is refused.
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
  // A # before the point counts nothing, since Layout writes the significant integer digits
  // anyway; only zeros there set a minimum width.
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
    // Optional digits go first: 1.5 with "0.##" arrives as "1.50" and loses its last 0. Leading
    // zeros are dropped as well and padded back to intZeros below, so 0 gives "0" with "0" but
    // empty text with "#".
    while (fraction.size() > static_cast<size_t>(spec.fracRequired) && fraction.back() == '0')
      fraction.remove_suffix(1);
    while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
  }
  // The sign depends on the rounded digits, not on the value: -0.004 with "F2" arrives as "0.00"
  // and gets no minus.
  if (negative && (HasNonZeroDigit(whole) || HasNonZeroDigit(fraction))) out += '-';
  switch (spec.type) {
    case NumberSpec::Type::Decimal:
      // The width counts digits only, so -5 with "D3" becomes "-005".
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
        // A comma goes where the digits left are a multiple of three: in "1234567" before index 1
        // (6 left) and index 4 (3 left), giving "1,234,567".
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

// The number of decimals to produce before Layout runs. Custom patterns ask for fracMax, because
// Layout can trim optional digits but not add them.
int Decimals(const NumberSpec& spec) {
  return spec.type == NumberSpec::Type::Custom ? spec.fracMax
         : spec.type == NumberSpec::Type::Decimal ? 0
                                                  : spec.digits;
}

// Writes the digits and a fraction of zeros directly instead of going through a double, which
// could not hold every 64-bit integer exactly. 1234 with "N2" passes "1234.00" to Layout, which
// makes it "1,234.00".
void AppendInteger(std::string& out, bool negative, std::uint64_t magnitude, const NumberSpec& spec) {
  char buf[kFixedBuffer];
  // The longest 64-bit magnitude has 20 digits, so 24 characters are enough and to_chars cannot
  // fail.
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
  // Only the magnitude is rounded; the sign travels separately so that Layout can drop it when all
  // digits are zero.
  const size_t n = FixedMagnitude(std::fabs(value), Decimals(spec), buf);
  Layout(out, value < 0, {buf, n}, spec);
  return true;
}

}  // namespace

// ---- arguments ----

bool FormatArg::AppendTo(std::string& out, std::string_view pattern) const {
  // Strings and bools return before the pattern is parsed, so even an invalid number pattern
  // leaves them formatted. Dates hand theirs to the date formatter.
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
  // With no pattern, spec keeps its defaults, and each number case below tests for the empty
  // pattern before it would use spec.
  if (!pattern.empty() && !ParseSpec(pattern, spec)) return false;
  switch (kind_) {
    case Kind::Int: {
      const bool negative = int_ < 0;
      // Negating as unsigned also covers the smallest int64, whose magnitude 9223372036854775808
      // does not fit the signed type.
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
        // The flag marks a double widened from a float: 0.1f is stored as about 0.10000000149,
        // though its shortest digits as a float are 0.1.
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
      // 10^15 is below 2^53 (about 9.007 * 10^15), up to which a double holds every integer, so
      // the whole part can still be exact.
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
  // Without a leading digit there is no index, so "{}" and "{ 0}" are refused; spaces after the
  // index, as in "{0 :N0}", are skipped.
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
      // The item ends at the first closing brace, so a pattern cannot contain one: "{0:}}" is the
      // item "0:" followed by a literal brace.
      size_t close = i + 1;
      while (close < n && pattern[close] != '}') ++close;
      if (close == n) {  // unterminated: the rest as written
        out.append(pattern.substr(i));
        return;
      }
      // A failed item may already have appended something; cutting back to mark removes it before
      // the item is copied with its braces.
      const size_t mark = out.size();
      if (!AppendItem(out, pattern.substr(i + 1, close - i - 1), args)) {
        out.resize(mark);
        out.append(pattern.substr(i, close - i + 1));
      }
      // Only the pattern is scanned, not the text just added, so braces inside a string argument
      // stay as they are.
      i = close + 1;
      continue;
    }
    if (c == '}') {
      out += '}';
      // A doubled closing brace gives one, and a lone one is kept as written.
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
