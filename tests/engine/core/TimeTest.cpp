/*
 * Feeds chosen frame lengths to a Runtime and compares the scaled, unscaled and fixed clocks it
 * derives from them. The Time values are read through static functions, so they describe the
 * Runtime that the test has just ticked.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {
struct FixedCounter : Component {
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};
}  // namespace

TEST(Time, FixedStepsMatchElapsedScaledTimeOverUnevenFrames) {
  auto clock = std::make_unique<FixedStepClock>(0.016);
  // The clock is moved into the Runtime on the next line; this pointer stays usable for changing
  // the step while rt lives.
  FixedStepClock* c = clock.get();
  Runtime rt(std::move(clock));
  auto* counter = GameObject::Create("c")->AddComponent<FixedCounter>();
  // One round of six frames is 0.205 s, so 600 frames make 20.5 s, or about 1025 fixed steps of
  // 0.02 s.
  const double steps[] = {0.016, 0.005, 0.033, 0.1, 0.001, 0.05};
  double total = 0;
  for (int i = 0; i < 600; ++i) {
    c->SetStep(steps[i % 6]);
    total += steps[i % 6];
    rt.Tick();
  }
  // Start runs in the first frame before its first fixed step, so every step is counted.
  EXPECT_NEAR(counter->steps, total / 0.02, 1.0);
  EXPECT_NEAR(Time::fixedTime(), Time::time(), 0.02);
}

TEST(Time, LongStallsAreClampedForScaledTimeOnly) {
  auto clock = std::make_unique<FixedStepClock>(2.0);
  Runtime rt(std::move(clock));
  rt.Tick();
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
  EXPECT_NEAR(Time::deltaTime(), Time::maximumDeltaTime(), 1e-6);
}

TEST(Time, FrameCountAndTimeScale) {
  Runtime rt(std::make_unique<FixedStepClock>(0.25));
  rt.TickFrames(2);
  Time::SetTimeScale(2);
  rt.Tick();
  EXPECT_EQ(Time::frameCount(), 3u);
  // Two frames of 0.25 s and one counted double: 0.25 + 0.25 + 0.5 = 1.0, against 3 * 0.25 = 0.75
  // unscaled.
  EXPECT_FLOAT_EQ(Time::time(), 1.0f);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.75f);
}
