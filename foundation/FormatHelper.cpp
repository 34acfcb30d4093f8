#include "foundation/FormatHelper.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "foundation/DataSoManager.h"
#include "foundation/LanguageLink.h"
#include "foundation/tables/TableManager.h"

namespace {

// Cleared at the start of every operation; keeps its capacity, so labels updated every frame allocate
// nothing for the text they build.
std::string& Buffer() {
  thread_local std::string buffer = [] {
    std::string b;
    b.reserve(100);
    return b;
  }();
  buffer.clear();
  return buffer;
}

constexpr int kLastUnit = FormatHelper::kUnitCount - 1;
constexpr int kFirstPairUnit = 5;  // "AA"
constexpr double kPow10[] = {1.0, 10.0, 100.0, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr int kMaxRoundedDecimals = 15;  // beyond, a double has no digit left to round

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool IsLetter(char c) { return Upper(c) >= 'A' && Upper(c) <= 'Z'; }

BigDouble Pow1000(int unit) { return BigDouble(1.0, 3 * static_cast<std::int64_t>(unit)); }

std::int64_t FloorDiv3(std::int64_t e) { return e >= 0 ? e / 3 : -((-e + 2) / 3); }

// A number as double.TryParse reads it: blanks around it and a sign allowed, nothing else left over. A number
// beyond a double's range (the scaled part of a value past "ZZ") keeps its exponent through BigDouble.
std::optional<BigDouble> TryParseNumber(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty() || s.front() == '+' || s.front() == '-') return std::nullopt;
  double v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  if (r.ptr != s.data() + s.size() || r.ec == std::errc::invalid_argument) return std::nullopt;
  if (r.ec == std::errc::result_out_of_range) {
    std::optional<BigDouble> big = BigDouble::Parse(s);
    if (!big) return std::nullopt;
    return negative ? -*big : *big;
  }
  return BigDouble(negative ? -v : v);
}

}  // namespace

const std::array<std::string, FormatHelper::kUnitCount>& FormatHelper::Units() {
  static const std::array<std::string, kUnitCount> units = [] {
    std::array<std::string, kUnitCount> u;
    constexpr std::string_view kSingles = "KMBT";
    for (size_t i = 0; i < kSingles.size(); ++i) u[i + 1].push_back(kSingles[i]);
    size_t i = kFirstPairUnit;
    for (char a = 'A'; a <= 'Z'; ++a)
      for (char b = 'A'; b <= 'Z'; ++b, ++i) {
        u[i].push_back(a);
        u[i].push_back(b);
      }
    return u;
  }();
  return units;
}

std::string FormatHelper::Format(const BigDouble& value, int precision, bool allowDecimalForSmallNumbers) {
  if (value.IsNaN()) return "NaN";
  if (value.IsInfinity()) return value.IsNegative() ? "-Infinity" : "Infinity";
  if (value.IsZero()) return "0";

  // The mantissa lies in [1, 10), so the decimal exponent alone gives floor(log10 |value|).
  const std::int64_t exponent = value.Exponent();
  const std::int64_t a = std::min<std::int64_t>(FloorDiv3(exponent), kLastUnit);
  const std::int64_t u = std::max<std::int64_t>(a, 0);
  const int d = allowDecimalForSmallNumbers && a <= 0 ? 0 : std::clamp(precision, 0, 99);

  const std::int64_t shift = exponent - 3 * u;
  double scaled;
  if (u == 0) scaled = value.ToDouble();
  else if (shift >= 0 && shift <= 2) scaled = value.Mantissa() * kPow10[shift];
  else scaled = BigDouble(value.Mantissa(), shift).ToDouble();  // past "ZZ"

  if (d <= kMaxRoundedDecimals && std::isfinite(scaled)) {
    const double r = std::nearbyint(scaled * kPow10[d]) / kPow10[d];  // ties to even (default rounding mode)
    if (std::isfinite(r)) scaled = r;
  }

  std::string& out = Buffer();
  if (std::isfinite(scaled)) engine::AppendFixed(out, scaled, d);
  else BigDouble(value.Mantissa(), shift).AppendTo(out);  // too large even for a double: its exponent form
  out += Units()[static_cast<size_t>(u)];
  return out;
}

BigDouble FormatHelper::ParseFromString(std::string_view text) {
  // The units are tried from "ZZ" down to none; only the last two characters can name a pair unit and only
  // the last one a single-letter unit, so three attempts cover the whole list in the same order.
  const size_t n = text.size();
  if (n >= 2 && IsLetter(text[n - 2]) && IsLetter(text[n - 1])) {
    const int unit = kFirstPairUnit + (Upper(text[n - 2]) - 'A') * 26 + (Upper(text[n - 1]) - 'A');
    if (auto number = TryParseNumber(text.substr(0, n - 2))) return *number * Pow1000(unit);
  }
  if (n >= 1) {
    static constexpr std::string_view kSingles = "KMBT";
    const size_t at = kSingles.find(Upper(text[n - 1]));
    if (at != std::string_view::npos)
      if (auto number = TryParseNumber(text.substr(0, n - 1))) return *number * Pow1000(static_cast<int>(at) + 1);
  }
  if (auto number = TryParseNumber(text)) return *number;
  throw std::invalid_argument("Invalid number format.");
}

std::string FormatHelper::FormatGoodsAmount(Dev::RewardType type, std::string_view amount) {
  std::string& out = Buffer();
  out += "<sprite name=";
  out += EnumToString(type);
  out += ">x";
  out += amount;
  return out;
}

std::string FormatHelper::FormatSpriteName(std::string_view name) {
  std::string& out = Buffer();
  out += "<sprite name=";
  out += name;
  out += '>';
  return out;
}

std::string FormatHelper::FormatLevel(int level) {
  std::string& out = Buffer();
  engine::FormatAppend(out, "Lv.{0}", level);
  return out;
}

std::string FormatHelper::FormatTime(int hours, int minutes, int seconds) {
  std::string& out = Buffer();
  if (!LanguageLink::IsEnglish())
    engine::FormatAppend(out, "{0:D2}시간 {1:D2}분 {2:D2}초 ", hours, minutes, seconds);
  else
    engine::FormatAppend(out, "{0:D2}h {1:D2}m {2:D2}s ", hours, minutes, seconds);
  return out;
}

std::string FormatHelper::FormatSoundName(std::string_view name) {
  std::string& out = Buffer();
  out += "Assets/Sound/";
  out += name;
  out += ".wav";
  return out;
}
