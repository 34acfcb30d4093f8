// The camera switcher cycles the live priority through its cameras at random intervals.

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "ui/CameraSwitcher.h"

namespace {

class CameraSwitcherTest : public ::testing::Test {
 protected:
  // A fixed seed makes the random waits the same on each run.
  void SetUp() override { engine::Random::InitState(3); }
  engine::VirtualCamera* Camera(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<engine::VirtualCamera>();
  }
  CameraSwitcher* Switcher(std::vector<engine::Ref<engine::VirtualCamera>> cameras) {
    engine::GameObject* go = engine::GameObject::Create("Switcher");
    // Kept inactive until the list is filled, so the switcher first becomes active with its
    // cameras already set.
    go->SetActive(false);
    auto* switcher = go->AddComponent<CameraSwitcher>();
    switcher->cameras = std::move(cameras);
    go->SetActive(true);
    return switcher;
  }
  engine::Runtime rt{std::make_unique<engine::FixedStepClock>(0.05)};
};

TEST_F(CameraSwitcherTest, TheLivePriorityMovesToTheNextCameraWithinTheInterval) {
  engine::VirtualCamera* a = Camera("A");
  engine::VirtualCamera* b = Camera("B");
  engine::VirtualCamera* c = Camera("C");
  CameraSwitcher* switcher = Switcher({a, b, c});
  EXPECT_EQ(a->priority(), 12);
  EXPECT_EQ(b->priority(), 0);
  EXPECT_EQ(c->priority(), 0);
  // The first switch has to fall between 2.9 s and 7.1 s. With waits longer than 2.9 s, at most
  // two switches fit into 7.1 s, so the index cannot have wrapped back to 0.
  rt.TickFor(2.9);
  EXPECT_EQ(switcher->currentCameraIndex, 0) << "not before the shortest interval";
  rt.TickFor(4.2);
  EXPECT_NE(switcher->currentCameraIndex, 0) << "by the longest";
  std::vector<int> order;
  // Samples 30 s one 0.05 s step at a time, so no switch is missed between samples. Repeated
  // indices are folded into one entry, and waits under about 7.1 s leave at least four entries to
  // compare.
  for (int i = 0; i < 600; ++i) {
    rt.TickFor(0.05);
    int live = 0;
    for (engine::VirtualCamera* cam : {a, b, c}) live += cam->priority() == 12 ? 1 : 0;
    ASSERT_EQ(live, 1);
    if (order.empty() || order.back() != switcher->currentCameraIndex) order.push_back(switcher->currentCameraIndex);
  }
  ASSERT_GE(order.size(), 4u);
  for (size_t i = 1; i < order.size(); ++i) EXPECT_EQ(order[i], (order[i - 1] + 1) % 3) << "in order, wrapping";
}

TEST_F(CameraSwitcherTest, NoCamerasNoRoutineAndOneCameraStaysLive) {
  CameraSwitcher* empty = Switcher({});
  rt.TickFor(8);
  EXPECT_EQ(empty->currentCameraIndex, 0);
  engine::VirtualCamera* only = Camera("Only");
  CameraSwitcher* single = Switcher({only});
  // With one camera the next index is (0 + 1) % 1 = 0, so the camera takes over from itself. 15 s
  // covers at least two waits, and its priority must still be 12 afterwards.
  rt.TickFor(15);
  EXPECT_EQ(single->currentCameraIndex, 0);
  EXPECT_EQ(only->priority(), 12);
}

}  // namespace
