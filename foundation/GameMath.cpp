/*
 * Computes level growth, percentages and two text forms from the arguments alone, keeping no
 * state. Percentages are in points, so 25 means a quarter, and percent results are not clamped.
 * For level growth the number type also picks the formula.
 */
#include "foundation/GameMath.h"

#include <cmath>

#include "engine/base/TextFormat.h"

// Here levelUp is a fraction of start: 100 with 0.1 at level 3 gives (2 * 0.1 + 1) * 100 = 120.
double GameMath::GetLevelScaledValue(double start, double levelUp, int lv) {
  if (lv < 2) return start;
  return ((lv - 1) * levelUp + 1) * start;
}

// Here levelUp is an amount added per level: 100 with 5 at level 3 gives 110, where the double
// overload gives 1100, so changing the argument types changes the result.
float GameMath::GetLevelScaledValue(float start, float levelUp, int lv) {
  if (lv < 2) return start;
  return static_cast<float>(lv - 1) * levelUp + start;
}

// Counts from level 0 without a floor: 100 with 5 at level 3 gives 115.
float GameMath::GetLevelScaledNormalValue(float start, float levelUp, int lv) {
  return static_cast<float>(lv) * levelUp + start;
}

BigDouble GameMath::GetPercentageValue(const BigDouble& base, const BigDouble& percentage) {
  return base * (percentage / BigDouble(100));
}

float GameMath::GetPercentageValue(float base, float percentage) { return percentage / 100.0f * base; }

BigDouble GameMath::GetCustomPercentageValue(const BigDouble& base, const BigDouble& percentage) {
  return base * (BigDouble::One() + percentage * BigDouble(0.01));
}

double GameMath::GetCustomPercentageValue(double base, double percentage) { return (percentage * 0.01 + 1) * base; }

float GameMath::GetCustomPercentageValue(float base, float percentage) {
  return (percentage * 0.01f + 1.0f) * base;
}

float GameMath::GetReducedPercentageValue(float base, float percentage) { return (1.0f - percentage * 0.01f) * base; }

// Not capped at 1: 30 of 20 gives 1.5.
float GameMath::CalculateProgress(float current, float next) { return next <= 0 ? 0.0f : current / next; }

// Hours run past a day and fractions are cut: 90061.9 seconds give "25:01:01".
std::string GameMath::ConvertSecondsToTimeFormat(float seconds) {
  const int hours = static_cast<int>(seconds / 3600.0f);
  const int minutes = static_cast<int>(std::fmod(seconds, 3600.0f) / 60.0f);
  const int secs = static_cast<int>(std::fmod(seconds, 60.0f));
  return engine::Format("{0:D2}:{1:D2}:{2:D2}", hours, minutes, secs);
}

std::string GameMath::FormatProbability(double probability) {
  std::string out;
  engine::AppendFixed(out, probability, 10);
  if (out.find('.') == std::string::npos) return out;  // "NaN", "Infinity"
  while (!out.empty() && out.back() == '0') out.pop_back();
  // The point stops the loop before a whole number's own zeros: "10.0000000000" becomes "10." and
  // then "10".
  if (!out.empty() && out.back() == '.') out.pop_back();
  return out;
}

BigDouble Calculator::GetPerToFloat(const BigDouble& b) { return b * BigDouble(0.01); }
BigDouble Calculator::GetFloatToPer(const BigDouble& b) { return b * BigDouble(100); }
float Calculator::PercentageOfTotal(float value, float p, float t) { return value * p / t; }
// Undoes PercentageOfTotal: 10 with p 20 and t 100 gives back 50.
float Calculator::PercentageOfSomeTotalValues(float value, float p, float t) { return value / p * t; }
float Calculator::PercentIncrease(float value, float p, float /*ignored*/) { return (p / 100.0f + 1.0f) * value; }
float Calculator::PercentDecrease(float value, float p, float /*ignored*/) { return (1.0f - p / 100.0f) * value; }
