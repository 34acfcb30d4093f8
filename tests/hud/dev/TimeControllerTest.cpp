// The developer's game-speed keys over fixed frames: A lowers the time scale a step a frame and stops at 0,
// S raises it, both together change nothing, D brings it back to 1.

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Input.h"
#include "engine/ui/UiSystem.h"
#include "hud/dev/TimeController.h"
#include "tests/foundation/GameDeviceFixture.h"

namespace {

class TimeControllerTest : public GameDeviceFixture {
 protected:
  void SetUp() override {
    GameDeviceFixture::SetUp();
    engine::GameObject::Create("Btn_Dev")->AddComponent<TimeController>();
    engine::Time::SetTimeScale(1);
  }
  void TearDown() override {
    engine::Time::SetTimeScale(1);
    GameDeviceFixture::TearDown();
  }
  static void Key(char key, bool down) { engine::UiSystem::Get().input().Push(engine::KeyEvent{down, key, false}); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt_->Tick();
  }
};

TEST_F(TimeControllerTest, HeldKeysStepTheTimeScaleEachFrame) {
  struct Step {
    const char* name;
    const char* held;  // the keys held for the frames
    int frames;
    float scale;       // the time scale after them
  };
  const Step steps[] = {
      {"S raises a step a frame", "s", 30, 1.3f},
      {"A and S together cancel out", "as", 20, 1.3f},
      {"D resets to 1", "d", 1, 1.0f},
      {"A lowers a step a frame", "a", 40, 0.6f},
      {"A stops at 0, never below", "a", 200, 0.0f},
      {"S starts again from 0", "s", 5, 0.05f},
      {"D with A held still resets", "ad", 3, 1.0f},
      {"nothing held leaves it alone", "", 10, 1.0f},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    for (const char* k = step.held; *k; ++k) Key(*k, true);
    Frames(step.frames);
    for (const char* k = step.held; *k; ++k) Key(*k, false);
    Frames(1);  // the release arrives at the next frame's start, before its update
    EXPECT_NEAR(engine::Time::timeScale(), step.scale, 1e-4f);
    EXPECT_GE(engine::Time::timeScale(), 0.0f);
  }
}

}  // namespace
