#pragma once
// The shared formulas: level scaling, percentages, progress and two small texts (GameMath), and a few more
// percentage forms (Calculator). Stat bonuses are percentages: 5 means 5 %.

#include <string>

#include "engine/base/BigDouble.h"

class GameMath {
 public:
  // Multiplicative: start below level 2, else ((lv - 1) x levelUp + 1) x start (levelUp is a fraction of start).
  static double GetLevelScaledValue(double start, double levelUp, int lv);
  // Additive: start below level 2, else (lv - 1) x levelUp + start (levelUp added per level above the first).
  static float GetLevelScaledValue(float start, float levelUp, int lv);
  static float GetLevelScaledNormalValue(float start, float levelUp, int lv);  // lv x levelUp + start
  static BigDouble GetPercentageValue(const BigDouble& base, const BigDouble& percentage);  // base x p / 100
  static float GetPercentageValue(float base, float percentage);                            // p / 100 x base
  // base x (1 + p x 0.01): raising by p %.
  static BigDouble GetCustomPercentageValue(const BigDouble& base, const BigDouble& percentage);
  static double GetCustomPercentageValue(double base, double percentage);
  static float GetCustomPercentageValue(float base, float percentage);
  static float GetReducedPercentageValue(float base, float percentage);  // (1 - p x 0.01) x base
  static float CalculateProgress(float current, float next);             // current / next; 0 when next <= 0
  // "HH:MM:SS" of whole hours (not wrapped at 24), minutes and seconds, each at least two digits.
  static std::string ConvertSecondsToTimeFormat(float seconds);
  // Ten decimals with trailing zeros and then a trailing point removed: 0.25 is "0.25", 1 is "1".
  static std::string FormatProbability(double probability);
};

class Calculator {
 public:
  static BigDouble GetPerToFloat(const BigDouble& b);                    // b x 0.01
  static BigDouble GetFloatToPer(const BigDouble& b);                    // b x 100
  static float PercentageOfTotal(float value, float p, float t);         // value x p / t
  static float PercentageOfSomeTotalValues(float value, float p, float t);  // value / p x t
  static float PercentIncrease(float value, float p, float ignored);     // (p / 100 + 1) x value
  static float PercentDecrease(float value, float p, float ignored);     // (1 - p / 100) x value
};
