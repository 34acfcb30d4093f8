// The digits of doubles: fixed point with midpoints away from zero, and the shortest round-trip general form.

#include "engine/base/NumberDigits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace engine {

// ---- digits (fixed and general) ----

// to_chars rounds an exact midpoint to even; here it goes away from zero. A midpoint has exactly d + 1
// binary-exact decimals, which is when a × 2^(d+1) is an odd whole number.
size_t FixedMagnitude(double a, int d, char* buf) {
  // ldexp only moves the binary exponent, so the product is exact. For 0.125 at 2 decimals it is
  // 0.125 × 8 = 1, odd, hence a midpoint.
  const double t = std::ldexp(a, d + 1);
  // From 2^53 up every double is an even whole number, so the bound excludes no midpoint; it also
  // turns away an overflow to infinity.
  const bool midpoint = t < 0x1p53 && t == std::floor(t) && std::fmod(t, 2.0) == 1.0;
  if (!midpoint) return static_cast<size_t>(std::to_chars(buf, buf + kFixedBuffer, a, std::chars_format::fixed, d).ptr - buf);
  // A midpoint prints exactly with one more decimal and ends in 5, so cutting that digit and
  // adding one to the rest rounds away from zero: 0.125 gives "0.125", then "0.12", then "0.13".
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
    // A 9 turns into 0 and the carry goes on to the digit on its left.
    buf[i] = '0';
  }
  // The carry ran out of digits, so a leading 1 is put in front: 9.5 at 0 decimals goes "9", "0",
  // "10". The ranges overlap, which memmove allows.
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

void AppendFixed(std::string& out, double value, int decimals) {
  if (AppendSpecial(out, value)) return;
  char buf[kFixedBuffer];
  const size_t n = FixedMagnitude(std::fabs(value), std::clamp(decimals, 0, kMaxDecimals), buf);
  // The sign is decided after rounding, so -0.001 at 2 decimals gives "0.00" and not "-0.00".
  if (value < 0 && HasNonZeroDigit({buf, n})) out += '-';
  out.append(buf, n);
}

// e is the power of ten of the first digit. "123" with e -3 gives "0.00123", "12" with e 3 gives
// "1200", and "123" with e 1 gives "12.3".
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
  // Negated as unsigned, because the lowest int64 has no positive counterpart.
  const std::uint64_t magnitude = e < 0 ? 0 - static_cast<std::uint64_t>(e) : static_cast<std::uint64_t>(e);
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
  // Pads on the left: with a minimum of 2, exponent 5 is written "05" and 120 stays "120".
  for (int pad = minExponentDigits - static_cast<int>(r.ptr - buf); pad > 0; --pad) out += '0';
  out.append(buf, r.ptr);
}

// Takes the shortest scientific text apart and lays the digits out again: 1234.5 prints as
// "1.2345e+03", which becomes digits "12345" with e 3 and comes out as "1234.5". The sign is read
// from that text, so a negative zero gives "-0" here, unlike in AppendFixed.
void AppendGeneral(std::string& out, double value, bool isFloat) {
  if (AppendSpecial(out, value)) return;
  char buf[40];
  // Narrowed first so the digits are the shortest for a float: 0.1f gives "0.1", not the long tail
  // its double value would show.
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
  // from_chars takes a minus sign but no plus, so a plus is stepped over.
  std::from_chars(ePos + (ePos[1] == '+' ? 2 : 1), r.ptr, e);
  const int precision = isFloat ? 7 : 15;
  AppendSignificantDigits(out, digits, count, e, precision, 2);
}

}  // namespace engine
