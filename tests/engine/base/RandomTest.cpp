/*
 * Pins the generator's exact output for known seeds, then checks the limits and spread of its
 * integer, float and unit-interval draws. The seeds are fixed, so every run draws the same numbers
 * and the statistical tolerances give the same verdict each time. Changing how raw bits are scaled
 * breaks the literal tables even if the output stays uniform.
 */
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <vector>

using engine::Random;

TEST(Random, ASeedGivesTheSameSequenceEverywhere) {
  // Computed independently from the published xoshiro256** and SplitMix64 definitions.
  const std::uint64_t expected[] = {0x15780b2e0c2ec716ull, 0x6104d9866d113a7eull, 0xae17533239e499a1ull,
                                    0xecb8ad4703b360a1ull};
  Random r(42);
  for (auto e : expected) EXPECT_EQ(r.Next(), e);

  Random ranged(42);
  const int digits[] = {0, 3, 6, 9, 9, 7, 7, 8, 7, 5};
  // The first four digits follow each raw draw's share of 2^64: the second, 0x6104..., is about
  // 0.379 of it, and ten times that truncates to 3.
  for (int d : digits) EXPECT_EQ(ranged.Range(0, 10), d);

  r.Seed(42);
  EXPECT_EQ(r.Next(), expected[0]) << "Seed restarts the sequence";
  Random::InitState(42);
  EXPECT_EQ(Random::Global().Next(), expected[0]);
  EXPECT_NE(Random(43).Next(), expected[0]);
}

TEST(Random, IntegerRangeExcludesMaxAndCollapsesWhenEmpty) {
  struct Case {
    int min, max;
    int lo, hi;  // every draw in [lo, hi]
  } cases[] = {
      {5, 5, 5, 5},
      {5, 3, 5, 5},
      {0, 1, 0, 0},
      {-3, 3, -3, 2},
      {INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX - 1},
      {INT_MIN, INT_MIN + 2, INT_MIN, INT_MIN + 1},
      {INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1},
  };
  Random r(7);
  for (const auto& c : cases) {
    for (int i = 0; i < 2000; ++i) {
      // INT_MIN to INT_MAX is 2^32 - 1 wide, so max - min would overflow an int.
      const int v = r.Range(c.min, c.max);
      ASSERT_GE(v, c.lo) << c.min << ".." << c.max;
      ASSERT_LE(v, c.hi) << c.min << ".." << c.max;
    }
  }
}

TEST(Random, IntegerRangeHitsEveryValueEvenly) {
  Random r(1);
  std::array<int, 6> counts{};
  // Adding 3 maps -3..2 to indexes 0..5; a draw of the excluded max would write past the array.
  for (int i = 0; i < 60000; ++i) ++counts[r.Range(-3, 3) + 3];
  for (int n : counts) EXPECT_NEAR(n, 10000, 500);
}

TEST(Random, FloatRangeIncludesBothEndsAndAcceptsReversedBounds) {
  struct Case {
    float min, max;
  } cases[] = {{0.0f, 1.0f}, {2.0f, -2.0f}, {1.5f, 1.5f}, {-1e30f, 1e30f}, {0.1f, 0.2f}};
  Random r(9);
  for (const auto& c : cases) {
    const float lo = std::fmin(c.min, c.max), hi = std::fmax(c.min, c.max);
    double sum = 0;
    for (int i = 0; i < 5000; ++i) {
      const float v = r.Range(c.min, c.max);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      sum += v;
    }
    EXPECT_NEAR(sum / 5000, (static_cast<double>(lo) + hi) / 2, (static_cast<double>(hi) - lo) * 0.02 + 1e-6);
  }
}

TEST(Random, ValueMapsTheTop24BitsOntoZeroToOne) {
  // The first three draws of seed 42, worked out from their raw bits: k / (2^24 - 1).
  const float expected[] = {0x1.5780b2p-4f, 0x1.841366p-2f, 0x1.5c2ea8p-1f};
  // The first draw's top bits are 0x15780b. Dividing by 0xffffff instead of 2^24 lets all ones
  // reach exactly 1.
  Random r(42);
  for (float e : expected) EXPECT_EQ(r.Value(), e);
  for (int i = 0; i < 10000; ++i) {
    const float v = r.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
}
