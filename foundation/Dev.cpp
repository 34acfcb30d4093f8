#include "foundation/Dev.h"

#include <cmath>
#include <limits>

#include "engine/base/PlayerPrefs.h"

const std::string Dev::GoldUnitArr[20] = {"",   "만", "억", "조", "경",     "해",     "자",     "양",
                                          "가", "구", "간", "정", "재",     "극",     "항하사", "아승기",
                                          "나유타", "불가사의", "무량대수", "무한"};

float Dev::GetBigdoubleToFloat(const engine::BigDouble& value) {
  if (!value.IsFinite()) return static_cast<float>(value.Mantissa());
  const std::int64_t exponent = value.Exponent();
  if (exponent > 38) return std::numeric_limits<float>::max();
  if (exponent < -38) return 0.0f;
  return static_cast<float>(value.Mantissa() * std::pow(10.0, static_cast<double>(exponent)));
}

engine::BigDouble Dev::GetBigDouble_From_ObscuredPrefsGetString(std::string_view key) {
  return GetBigDouble_From_String(engine::PlayerPrefs::GetString(key, "0"));
}

engine::BigDouble Dev::GetBigDouble_From_String(std::string_view text) {
  auto parsed = engine::BigDouble::Parse(text);
  if (!parsed) {
    // A damaged stored amount reads as nothing rather than stopping the caller.
    engine::Log::Warning("Unreadable number text: " + std::string(text));
    return engine::BigDouble::Zero();
  }
  return parsed->Round();
}

std::string Dev::GetGoldUnitTextSummary(const engine::BigDouble& value) {
  // Units end at 10,000^19; a larger value (or no number at all) is shown in its own text form instead of
  // reaching for a unit that does not exist.
  if (!value.IsFinite() || value.Exponent() >= 80) return value.ToString();
  // Groups of four digits, lowest first. Below 10^15 a double holds the value exactly and fmod splits it
  // exactly; above, a group is only as exact as the mantissa and is rounded to a whole number.
  const engine::BigDouble base(10000.0);
  std::vector<engine::BigDouble> groups;  // groups[i] is the part for 10,000^i
  engine::BigDouble v = value;
  while (v.Abs() >= engine::BigDouble(1e15)) {
    engine::BigDouble next = (v / base).Truncate();
    engine::BigDouble group = (v - base * next).Round();
    if (group < engine::BigDouble::Zero()) group = engine::BigDouble::Zero();
    groups.push_back(group);
    v = next;
  }
  double d = v.ToDouble();
  do {
    const double group = std::fmod(d, 10000.0);
    groups.push_back(engine::BigDouble(group));
    d = (d - group) / 10000.0;
  } while (d >= 1.0);
  std::string out;
  const size_t top = groups.size() - 1;
  const size_t low = top == 0 ? 0 : top - 1;
  for (size_t i = top + 1; i-- > low;) {
    out += groups[i].ToString();
    out += GoldUnitArr[i];
  }
  return out;
}
