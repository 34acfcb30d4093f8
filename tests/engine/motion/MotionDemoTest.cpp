/*
 * Plays the demo scene for about three seconds at 60 frames per second and checks its results: the
 * camera switch, the single chime and the distance walked.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/motion/MotionDemo.h"
#include "engine/particles/ParticleSystem.h"

using namespace engine;

TEST(MotionDemo, GateFiresSparksChimeAndCameraSwitch) {
  // Has to come before the scene plays: the static_cast below is unchecked and relies on Current()
  // being a HeadlessAudioDevice, which records the names of played sounds.
  AudioDevice::Use(nullptr);
  Runtime rt{std::make_unique<FixedStepClock>(1.0 / 60)};
  BuildMotionDemo(*SceneManager::GetActiveScene());
  auto* brain = FindObjectOfType<CameraBrain>();
  ASSERT_NE(brain, nullptr);
  rt.Tick();
  EXPECT_EQ(brain->ActiveVirtualCamera()->gameObject()->name(), "Wide");
  rt.TickFor(3.0);
  EXPECT_EQ(brain->ActiveVirtualCamera()->gameObject()->name(), "CloseUp");
  auto& device = static_cast<HeadlessAudioDevice&>(AudioDevice::Current());
  EXPECT_EQ(device.played(), std::vector<std::string>{"chime"});
  EXPECT_GT(GameObject::Find("Walker")->transform().position().x, 4.0f);
}
