// Score packing of damages and the ordinal text of a rank.

#include "server/DamageScoreUtil.h"

#include <gtest/gtest.h>

#include <cmath>

#include "server/RankUtil.h"

using engine::BigDouble;

// Numbers ending in 11, 12 or 13 take "th" even above a hundred, as 111 and 112 show, while 21 and
// 121 go back to "st". Zero and negatives get no suffix.
TEST(RankUtilTest, OrdinalsFollowEnglishSuffixRules) {
  struct Case {
    int n;
    const char* text;
  } cases[] = {{-3, "-3"}, {0, "0"},      {1, "1st"},     {2, "2nd"},     {3, "3rd"},     {4, "4th"},
               {11, "11th"}, {12, "12th"}, {13, "13th"},   {21, "21st"},   {22, "22nd"},   {103, "103rd"},
               {111, "111th"}, {112, "112th"}, {121, "121st"}, {1000, "1000th"}};
  for (const auto& c : cases) EXPECT_EQ(RankUtil::GetOrdinal(c.n), c.text) << c.n;
}

// The score is the exponent times 1,000,000 plus the mantissa times 100,000, cut and not rounded:
// 1.234567e15 gives 15,000,000 + 123,456. Rounding 9.999999 up would carry into the exponent. At
// the cap the score can pass the 32-bit maximum, so it is 64-bit.
TEST(DamageScoreUtilTest, CompressKeepsFiveDecimalsAndCapsTheExponent) {
  struct Case {
    BigDouble damage;
    int64_t score;
  } cases[] = {
      {BigDouble(1.234567, 15), 15'123'456},
      {BigDouble(1.0), 100'000},
      {BigDouble(9.999999, 3000), 2'147'999'999},  // exponent capped at 2147
      {BigDouble(5.0, 2147), 2'147'500'000},
      {BigDouble(0.5), 0},                         // below 1: no negative score
      {BigDouble(3.0, -7), 0},
      {BigDouble(0.0), 0},
      {BigDouble(-4.0, 10), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(DamageScoreUtil::Compress(c.damage), c.score) << c.damage.Mantissa() << "e" << c.damage.Exponent();
  EXPECT_EQ(DamageScoreUtil::Compress(BigDouble(std::nan(""))), 0);
}

// The reverse split: 15,123,456 gives exponent 15 and 123,456 / 100,000 = 1.23456.
TEST(DamageScoreUtilTest, DecompressRebuildsMantissaAndExponent) {
  struct Case {
    int64_t score;
    double mantissa;
    int64_t exponent;
  } cases[] = {{15'123'456, 1.23456, 15}, {2'147'483'647, 4.83647, 2147}, {100'000, 1.0, 0}, {3'999'999, 9.99999, 3}};
  for (const auto& c : cases) {
    BigDouble d = DamageScoreUtil::Decompress(c.score);
    EXPECT_NEAR(d.Mantissa(), c.mantissa, 1e-9) << c.score;
    EXPECT_EQ(d.Exponent(), c.exponent) << c.score;
  }
  // The typed zero picks the 64-bit overload, the plain 0 the int one.
  EXPECT_TRUE(DamageScoreUtil::Decompress(int64_t{0}).IsZero());
  EXPECT_TRUE(DamageScoreUtil::Decompress(0).IsZero());
  // The 32-bit and the cut-to-ranking forms agree with the 64-bit one.
  EXPECT_EQ(DamageScoreUtil::Decompress(15'123'456).Exponent(), 15);
  // This overload packs and unpacks in one go, so the sixth decimal is lost.
  BigDouble cut = DamageScoreUtil::Decompress(BigDouble(1.234567, 15));
  EXPECT_NEAR(cut.Mantissa(), 1.23456, 1e-9);
  EXPECT_EQ(cut.Exponent(), 15);
}
