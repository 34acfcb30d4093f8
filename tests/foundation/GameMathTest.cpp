/*
 * Checks the arithmetic and text helpers with fixed inputs and hand-worked results, each call
 * standing alone with no shared state. Several helpers share one name across float, double and
 * BigDouble, so the literal's type (10.0f or 10.0) picks the overload under test, and the
 * overloads don't all use the same formula.
 */
#include "foundation/GameMath.h"

#include <gtest/gtest.h>

TEST(GameMathLevelScaling, DoubleFormMultipliesFloatFormAddsBothKeepStartBelowLevelTwo) {
  EXPECT_FLOAT_EQ(GameMath::GetLevelScaledValue(10.0f, 2.0f, 1), 10.0f);
  EXPECT_FLOAT_EQ(GameMath::GetLevelScaledValue(10.0f, 2.0f, 0), 10.0f);
  // Levels count from 1, so level 3 applies two steps: the float form adds, 10 + 2 * 2 = 14, while
  // the double form below scales the start, 10 * (1 + 0.5 * 2) = 20. GetLevelScaledNormalValue
  // counts from 0 instead, giving 10 + 2 * 3 = 16.
  EXPECT_FLOAT_EQ(GameMath::GetLevelScaledValue(10.0f, 2.0f, 3), 14.0f);
  EXPECT_DOUBLE_EQ(GameMath::GetLevelScaledValue(10.0, 0.5, 3), 20.0);
  EXPECT_DOUBLE_EQ(GameMath::GetLevelScaledValue(10.0, 0.5, 1), 10.0);
  EXPECT_FLOAT_EQ(GameMath::GetLevelScaledNormalValue(10.0f, 2.0f, 0), 10.0f) << "no low-level case";
  EXPECT_FLOAT_EQ(GameMath::GetLevelScaledNormalValue(10.0f, 2.0f, 3), 16.0f);
}

TEST(GameMathPercentages, RaisingLoweringAndTakingAShare) {
  EXPECT_EQ(GameMath::GetCustomPercentageValue(BigDouble(200), BigDouble(50)), BigDouble(300));
  // 2E+500 is far beyond what a double can hold, so this fails if the BigDouble form ever computes
  // through plain doubles.
  const BigDouble huge = GameMath::GetCustomPercentageValue(BigDouble(2, 500), BigDouble(100));
  EXPECT_EQ(huge.Exponent(), 500);
  EXPECT_DOUBLE_EQ(huge.Mantissa(), 4.0);
  EXPECT_DOUBLE_EQ(GameMath::GetCustomPercentageValue(200.0, 5.0), 210.0);
  EXPECT_FLOAT_EQ(GameMath::GetCustomPercentageValue(200.0f, -50.0f), 100.0f);
  EXPECT_FLOAT_EQ(GameMath::GetReducedPercentageValue(200.0f, 25.0f), 150.0f);
  EXPECT_EQ(GameMath::GetPercentageValue(BigDouble(400), BigDouble(25)), BigDouble(100));
  EXPECT_FLOAT_EQ(GameMath::GetPercentageValue(400.0f, 25.0f), 100.0f);
  EXPECT_FLOAT_EQ(Calculator::PercentIncrease(100.0f, 10.0f, 999.0f), 110.0f);
  EXPECT_FLOAT_EQ(Calculator::PercentDecrease(100.0f, 10.0f, 999.0f), 90.0f);
  EXPECT_FLOAT_EQ(Calculator::PercentageOfTotal(50.0f, 20.0f, 100.0f), 10.0f);
  // Divides where the line above multiplies: 50 / 20 * 100 = 250, against 50 * 20 / 100 = 10.
  EXPECT_FLOAT_EQ(Calculator::PercentageOfSomeTotalValues(50.0f, 20.0f, 100.0f), 250.0f);
  EXPECT_EQ(Calculator::GetFloatToPer(BigDouble(0.5)), BigDouble(50));
}

TEST(GameMathProgress, NoTargetGivesZero) {
  EXPECT_FLOAT_EQ(GameMath::CalculateProgress(5.0f, 0.0f), 0.0f);
  EXPECT_FLOAT_EQ(GameMath::CalculateProgress(5.0f, -1.0f), 0.0f);
  EXPECT_FLOAT_EQ(GameMath::CalculateProgress(5.0f, 10.0f), 0.5f);
}

TEST(GameMathTexts, ClockTextAndProbability) {
  struct Clock {
    float seconds;
    const char* text;
  } clocks[] = {{3725, "01:02:05"}, {100000, "27:46:40"}, {0, "00:00:00"}, {59.9f, "00:00:59"}, {3600, "01:00:00"}};
  // Hours run on past 24 (100000 s is 27 h 46 min 40 s), and a part second is cut off, not rounded
  // up.
  for (const Clock& c : clocks) EXPECT_EQ(GameMath::ConvertSecondsToTimeFormat(c.seconds), c.text) << c.seconds;

  struct Probability {
    double p;
    const char* text;
  } probabilities[] = {{0.25, "0.25"}, {1, "1"}, {0, "0"}, {12.5, "12.5"}, {0.00000000004, "0"},
                       {0.123456789012, "0.123456789"}, {100, "100"}};
  for (const Probability& c : probabilities) EXPECT_EQ(GameMath::FormatProbability(c.p), c.text) << c.p;
}
