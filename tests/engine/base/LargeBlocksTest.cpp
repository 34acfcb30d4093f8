// The large-block threshold is the process's: the game and the server it runs in-process must not undo
// each other's choice, so the first size set holds.

#include "engine/base/LargeBlocks.h"

#include <gtest/gtest.h>

TEST(LargeBlocks, TheFirstSizeSetHoldsForTheProcess) {
  const size_t held = engine::MapLargeBlocksFrom(128 * 1024);  // a runtime may have set it already
  EXPECT_EQ(engine::MapLargeBlocksFrom(1024 * 1024), held);
  EXPECT_EQ(engine::MapLargeBlocksFrom(4096), held);
}
