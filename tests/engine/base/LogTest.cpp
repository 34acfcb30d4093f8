/*
 * Checks tag stripping against pairs of input and output, and that nested log captures hand the
 * sink back: a line goes to the innermost capture alive, and destroying that one restores the
 * capture before it.
 */
#include "engine/base/Log.h"

#include <gtest/gtest.h>

using engine::Log::StripTags;

TEST(Log, StripsOnlyTheColourAndBoldTags) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"<color=red>Failed</color> to load", "Failed to load"},
      {"<b>bold</b>", "bold"},
      {"a < b and c > d", "a < b and c > d"},
      {"<size=20>kept</size>", "<size=20>kept</size>"},
      {"unclosed <color=red", "unclosed <color=red"},
  };
  for (const auto& c : cases) EXPECT_EQ(StripTags(c.in), c.out) << c.in;
}

TEST(Log, CaptureCollectsLinesAndRestoresThePreviousSink) {
  engine::LogCapture outer;
  {
    engine::LogCapture inner;
    engine::Log::Error("inner line");
    EXPECT_TRUE(inner.Contains("inner"));
  }
  engine::Log::Warning("outer line");
  // A size of one also proves that the inner line never reached the outer capture.
  ASSERT_EQ(outer.lines().size(), 1u);
  EXPECT_EQ(outer.lines()[0].level, engine::LogLevel::Warning);
}
