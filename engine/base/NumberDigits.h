#pragma once
// The digits of a double as text, culture-invariant, on std::to_chars: fixed point, the general form and
// given significant digits placed plainly or with an exponent. The composite formatter (TextFormat.h) and the
// large number's text (BigDouble.h) both write their numbers with these.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

inline constexpr size_t kFixedBuffer = 420;  // 309 integer digits of the largest double, a point, 99 decimals
inline constexpr int kMaxDecimals = 99;

// Writes |a| rounded to d decimals ("123.45") into buf (kFixedBuffer long) and returns the length; an exact
// midpoint goes away from zero.
size_t FixedMagnitude(double a, int d, char* buf);
bool HasNonZeroDigit(std::string_view digits);    // any digit 1 to 9
bool AppendSpecial(std::string& out, double value);  // "NaN", "Infinity", "-Infinity"; false when finite

// Appends value in fixed point with the given decimals (0 to 99), midpoints away from zero; "NaN",
// "Infinity" or "-Infinity" when not finite.
void AppendFixed(std::string& out, double value, int decimals);

// Appends value as shortest round-trip digits in general format (see above); precision 15 for a double's
// switch to the exponent form, 7 for a float's.
void AppendGeneral(std::string& out, double value, bool isFloat = false);
// Significant digits placed as plain decimal text for a decimal exponent e ("123", e 0 -> "1.23").
void AppendPlainDigits(std::string& out, const char* digits, int count, std::int64_t e);
// The same digits as plain text for -5 < e < plainBelow, else as "d.dddE+x" with at least minExponentDigits.
void AppendSignificantDigits(std::string& out, const char* digits, int count, std::int64_t e, std::int64_t plainBelow,
                             int minExponentDigits);

}  // namespace engine
