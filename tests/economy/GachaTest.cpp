// The lucky box of a monster kill: the weighted outcome.

#include <gtest/gtest.h>

#include "economy/Gacha.h"
#include "engine/base/Random.h"

namespace {
TEST(GachaTest, TheWeightsPickTheOutcomeAndAnEmptyListPicksNone) {
  engine::Random::InitState(3);
  int counts[3] = {0, 0, 0};
  for (int i = 0; i < 4000; ++i) ++counts[Gacha::DrawIndex({1, 0, 3})];
  EXPECT_EQ(counts[1], 0);
  EXPECT_NEAR(counts[2] / 4000.0, 0.75, 0.03);
  EXPECT_EQ(Gacha::DrawIndex({}), -1);
  EXPECT_EQ(Gacha::DrawIndex({0, 0}), -1);
}

}  // namespace
