#pragma once
// Composite text formatting for the game's texts (g++ 12 has no <format>): Format("{0} of {1:N0}", a, b).
// Culture-invariant ("." decimal point, "," group separator), built on std::to_chars; no iostreams, no locale.
//
// Items: "{index}" or "{index:pattern}"; any index, repeated or out of order; "{{" and "}}" are literal
// braces. An item that cannot be formatted (index past the arguments, unterminated brace, a pattern the
// argument does not take) is copied to the result as written; Format never fails.
//
// Patterns for numbers:
//   D[n]   integers only: at least n digits, zero-padded ("{0:D2}" of 5 is "05")
//   F[n]   fixed point with n decimals (2 when n is left out)
//   N[n]   like F with "," between groups of three digits
//   custom 0, # and at most one ".": a 0 is a digit always shown, a # one shown only when significant
//          ("{0:00}" of 7 is "07", "{0:0.##}" of 1.5 is "1.5", "{0:#.#}" of 0.5 is ".5")
// F, N and custom patterns round to the nearest; an exact midpoint goes away from zero (2.5 with "F0" is
// "3", -0.125 with "F2" is "-0.13"). A result that rounds to zero carries no minus sign.
// Without a pattern: integers in decimal, doubles as their shortest round-trip digits in general format
// (exponent form from 10^15 or below 10^-4: "1E+15", "1E-05"; floats from 10^7), bools "True"/"False".
// BigDouble: without a pattern its own text; with F, N or a custom pattern it is formatted as a double when
// finite and below 10^15 in magnitude, else as its own text. Strings ignore patterns.
// DateTime: a date pattern (see DateTime.h: "o", "yyyy-MM-dd HH:mm:ss", ...); without one
// "MM/dd/yyyy HH:mm:ss".

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/NumberDigits.h"

namespace engine {

class BigDouble;
struct DateTime;

// One argument of Format: a view of the value, valid while the call runs.
class FormatArg {
 public:
  enum class Kind : std::uint8_t { Int, UInt, Double, Float, Bool, String, Big, Date };

  template <std::signed_integral T>
  FormatArg(T v) : kind_(Kind::Int), int_(v) {}  // NOLINT: built implicitly by Format
  template <std::unsigned_integral T>
    requires(!std::same_as<T, bool>)
  FormatArg(T v) : kind_(Kind::UInt), uint_(v) {}  // NOLINT
  FormatArg(bool v) : kind_(Kind::Bool), int_(v ? 1 : 0) {}                               // NOLINT
  FormatArg(double v) : kind_(Kind::Double), double_(v) {}                                // NOLINT
  FormatArg(float v) : kind_(Kind::Float), double_(v) {}                                  // NOLINT
  FormatArg(std::string_view v) : kind_(Kind::String), string_(v) {}                      // NOLINT
  FormatArg(const char* v) : kind_(Kind::String), string_(v ? v : "") {}                  // NOLINT
  FormatArg(const std::string& v) : kind_(Kind::String), string_(v) {}                    // NOLINT
  FormatArg(const BigDouble& v) : kind_(Kind::Big), big_(&v) {}                           // NOLINT
  FormatArg(const DateTime& v) : kind_(Kind::Date), date_(&v) {}                          // NOLINT

  // Appends the value with the pattern (empty for none); false, appending nothing, when it does not apply.
  bool AppendTo(std::string& out, std::string_view pattern) const;

 private:
  Kind kind_;
  union {
    std::int64_t int_;
    std::uint64_t uint_;
    double double_;
    std::string_view string_;
    const BigDouble* big_;
    const DateTime* date_;
  };
};

// Appends pattern with its items replaced by the arguments.
void FormatTo(std::string& out, std::string_view pattern, std::span<const FormatArg> args);

// Returns pattern with its items replaced by the arguments.
template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  std::string out;  // short results stay in the string's own storage
  FormatTo(out, pattern, list);
  return out;
}

// The same, appended to out (a reused buffer allocates nothing once it is large enough).
template <typename... Args>
void FormatAppend(std::string& out, std::string_view pattern, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  FormatTo(out, pattern, list);
}

}  // namespace engine
