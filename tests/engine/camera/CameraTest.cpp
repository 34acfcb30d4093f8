/*
 * Drives a camera through virtual cameras and checks where it ends up after each tick. The brain
 * on the main camera object picks the active virtual camera with the highest priority and takes
 * over its position. A framing component can move that virtual camera to keep a followed target in
 * view, and screen projection confirms the result.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenShortcuts.h"

using namespace engine;

namespace {
struct Rig : ::testing::Test {
  // Declared first so that the runtime exists before the next member's initializer creates game
  // objects, and outlives the fixture's other members.
  Runtime rt{std::make_unique<FixedStepClock>(0.1)};
  GameObject* camObj = [] {
    auto* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->AddComponent<Camera>();
    go->AddComponent<CameraBrain>();
    return go;
  }();
  VirtualCamera* Make(const char* name, Vector3 at, int priority) {
    auto* go = GameObject::Create(name);
    go->transform().SetLocalPosition(at);
    auto* v = go->AddComponent<VirtualCamera>();
    v->SetPriority(priority);
    return v;
  }
};
}  // namespace

TEST_F(Rig, HighestPriorityWinsAndTiesGoToTheLatest) {
  ASSERT_EQ(Camera::main(), camObj->GetComponent<Camera>());
  auto* a = Make("a", {1, 0, 0}, 10);
  auto* b = Make("b", {2, 0, 0}, 5);
  rt.Tick();
  EXPECT_FLOAT_EQ(camObj->transform().position().x, 1.0f);
  b->SetPriority(12);  // the switch the game makes between cameras
  rt.Tick();
  EXPECT_FLOAT_EQ(camObj->transform().position().x, 2.0f);
  a->SetPriority(12);  // a tie: the most recently changed wins
  rt.Tick();
  EXPECT_FLOAT_EQ(camObj->transform().position().x, 1.0f);
  // Deactivating the object takes its virtual camera out of the choice, so the other one, also at
  // priority 12, wins again.
  a->gameObject()->SetActive(false);
  rt.Tick();
  EXPECT_FLOAT_EQ(camObj->transform().position().x, 2.0f);
  EXPECT_EQ(camObj->GetComponent<CameraBrain>()->ActiveVirtualCamera(), b);
}

TEST_F(Rig, FollowFramesTheTweenedTargetAtDistance) {
  auto* v = Make("follow", {0, 0, 0}, 10);
  v->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));  // looking along +x
  auto* framing = v->gameObject()->AddComponent<FramingTransposer>();
  framing->trackedObjectOffset = {0, 1, 0};
  framing->cameraDistance = 20;
  auto* hero = GameObject::Create("hero");
  v->follow = &hero->transform();
  DOMoveX(hero->transform(), 10, 0.5f).SetEase(Ease::Linear);
  // The tween lasts 0.5 s, or five steps of 0.1 s; the sixth frame leaves a margin for float
  // rounding.
  rt.TickFrames(6);
  Vector3 p = camObj->transform().position();
  // The view runs along +x, so a distance of 20 puts the camera at 10 - 20 = -10, and the offset
  // raises it to y = 1.
  EXPECT_NEAR(p.x, 10 - 20, 1e-3f);
  EXPECT_NEAR(p.y, 1, 1e-3f);
  // The framed point sits at the centre of the screen.
  Vector3 s = camObj->GetComponent<Camera>()->WorldToScreenPoint({10, 1, 0});
  EXPECT_NEAR(s.x, 960, 1e-2f);
  EXPECT_NEAR(s.y, 540, 1e-2f);
  EXPECT_NEAR(s.z, 20, 1e-3f);
  // The third component is depth in front of the camera, without which a screen point has no
  // single world position.
  Vector3 back = camObj->GetComponent<Camera>()->ScreenToWorldPoint({100, 200, 15});
  Vector3 again = camObj->GetComponent<Camera>()->WorldToScreenPoint(back);
  EXPECT_NEAR(again.x, 100, 1e-2f);
  EXPECT_NEAR(again.y, 200, 1e-2f);
}
