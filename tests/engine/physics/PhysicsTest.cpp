/*
 * Checks trigger events and overlap queries on sphere and box colliders, with one fixed step of
 * 0.02 s per frame. Body creates a sphere and can attach a ContactLog, which writes each enter and
 * exit with its step number into a list owned by the test. Both events and query results are
 * expected in creation order, so the tests compare whole lists and not just their contents.
 * Queries read the current transforms, while trigger events arise only in a fixed step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/base/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TweenShortcuts.h"

using namespace engine;

namespace {

struct ContactLog : Component {
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter(Collider& other) override {
    log->push_back(gameObject()->name() + " enter " + other.gameObject()->name() + " @" +
                   std::to_string(static_cast<int>(Time::fixedTime() / 0.02 + 0.5)));
  }
  void OnTriggerExit(Collider& other) override {
    log->push_back(gameObject()->name() + " exit " + other.gameObject()->name() + " @" +
                   std::to_string(static_cast<int>(Time::fixedTime() / 0.02 + 0.5)));
  }
};

GameObject* Body(const char* name, Vector3 at, float radius, bool trigger, std::vector<std::string>* log) {
  auto* go = GameObject::Create(name);
  go->transform().SetPosition(at);
  go->AddComponent<SphereCollider>(radius)->isTrigger = trigger;
  if (log) go->AddComponent<ContactLog>()->log = log;
  return go;
}

}  // namespace

TEST(Triggers, TweenedObjectEntersAndLeavesAcrossFixedSteps) {
  Runtime rt{std::make_unique<FixedStepClock>(0.02)};
  std::vector<std::string> log;
  // Created before the monster, so its line comes first in each pair of events; both sides are
  // told although only the shot is a trigger.
  auto* shot = Body("shot", {-3, 0, 0}, 0.5f, true, &log);
  Body("monster", {0, 0, 0}, 0.5f, false, &log);
  // 6 units in 0.6 s: 0.2 per step; the spheres touch while |x| <= 1.
  DOMoveX(shot->transform(), 3.0f, 0.6f).SetEase(Ease::Linear);
  rt.TickFor(1.0);
  // The tween moves after the fixed step, so each contact is seen one step after the move that made it.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0], "shot enter monster @12");
  EXPECT_EQ(log[1], "monster enter shot @12");
  // The spheres overlap over 2 units of travel, which at 0.2 per step is 10 steps: from 12 to 22.
  EXPECT_EQ(log[2], "shot exit monster @22");
  EXPECT_EQ(log[3], "monster exit shot @22");
}

TEST(Triggers, DisabledOrDestroyedColliderEndsContactWithoutExit) {
  Runtime rt{std::make_unique<FixedStepClock>(0.02)};
  std::vector<std::string> log;
  auto* zone = Body("zone", {0, 0, 0}, 1.0f, true, &log);
  auto* a = Body("a", {0.5f, 0, 0}, 0.2f, false, &log);
  Body("b", {-0.5f, 0, 0}, 0.2f, false, nullptr);
  rt.Tick();
  // a and b add nothing between themselves: neither is a trigger, and they lie 1.0 apart with
  // radii of 0.2.
  EXPECT_EQ(log.size(), 3u);  // zone/a both ways, zone enter b (b logs nothing)
  log.clear();
  a->GetComponent<SphereCollider>()->SetEnabled(false);
  rt.TickFrames(2);
  EXPECT_TRUE(log.empty());
  // Three steps have run so far, so the new contact is logged in step 4.
  a->GetComponent<SphereCollider>()->SetEnabled(true);  // still inside: enters again
  rt.Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"zone enter a @4", "a enter zone @4"}));
  log.clear();
  GameObject::Destroy(zone);
  rt.TickFrames(2);
  EXPECT_TRUE(log.empty());
}

// Seeded bodies of both shapes, created in an order unrelated to where they lie: every contact a check of
// every pair finds is entered, in creation order of the pair, and nothing else is.
TEST(Triggers, ContactsAreEveryTouchingPairInCreationOrder) {
  Runtime rt{std::make_unique<FixedStepClock>(0.02)};
  std::vector<std::string> log;
  std::vector<GameObject*> bodies;
  // A fixed seed gives the same layout in every run, so a failure can be repeated.
  Random random(11);
  for (int i = 0; i < 60; ++i) {
    std::string name = "b" + std::to_string(i);
    // Values in braces are evaluated left to right, so x takes the first draw and y the second; as
    // arguments of a plain function call their order would be unspecified.
    Vector3 at{random.Range(0.0f, 12.0f), random.Range(0.0f, 2.0f), 0};
    if (i % 4 == 3) {
      auto* go = GameObject::Create(name);
      go->transform().SetPosition(at);
      go->AddComponent<BoxCollider>(Vector3{1.5f, 0.4f, 1});
      go->AddComponent<ContactLog>()->log = &log;
      bodies.push_back(go);
    } else {
      bodies.push_back(Body(name.c_str(), at, random.Range(0.1f, 0.6f), i % 3 != 0, &log));
    }
  }
  rt.Tick();
  std::vector<std::string> expected;
  for (size_t i = 0; i < bodies.size(); ++i)
    for (size_t j = i + 1; j < bodies.size(); ++j) {
      auto* a = bodies[i]->GetComponent<Collider>();
      auto* b = bodies[j]->GetComponent<Collider>();
      // Two solid colliders raise no trigger events, so such a pair must not be expected even when
      // it touches.
      if (!a->isTrigger && !b->isTrigger) continue;
      bool sphereA = dynamic_cast<SphereCollider*>(a) != nullptr, sphereB = dynamic_cast<SphereCollider*>(b) != nullptr;
      // Whether the two touch, asked through a query with one of them as the query's shape.
      bool hit = false;
      // A sphere query can only stand in for a sphere, so whichever of the two is one becomes the
      // query's shape. The query may return other bodies as well; only the partner counts as a
      // hit.
      if (sphereA) {
        float r = static_cast<SphereCollider*>(a)->radius();
        for (Collider* c : Physics::OverlapSphere(bodies[i]->transform().position(), r)) hit |= c == b;
      } else if (sphereB) {
        float r = static_cast<SphereCollider*>(b)->radius();
        for (Collider* c : Physics::OverlapSphere(bodies[j]->transform().position(), r)) hit |= c == a;
      } else {
        // The query takes half extents: the boxes are 1.5 by 0.4 by 1, hence 0.75, 0.2 and 0.5.
        for (Collider* c : Physics::OverlapBox(bodies[i]->transform().position(), {0.75f, 0.2f, 0.5f})) hit |= c == b;
      }
      if (!hit) continue;
      expected.push_back(bodies[i]->name() + " enter " + bodies[j]->name() + " @1");
      expected.push_back(bodies[j]->name() + " enter " + bodies[i]->name() + " @1");
    }
  // Keeps the comparison from passing on two nearly empty lists; entries come in twos, so this
  // asks for at least 11 touching pairs.
  EXPECT_GT(expected.size(), 20u);
  EXPECT_EQ(log, expected);
}

TEST(Overlap, ResultsComeInCreationOrderAndHonourTheLayerMask) {
  auto run = [] {
    Runtime rt{std::make_unique<FixedStepClock>(0.02)};
    std::vector<std::string> names;
    // Created far to near, so creation order differs from distance order.
    for (int i = 0; i < 20; ++i) {
      // Body i lies at x = (20 - i) * 0.1. A query of radius 1.2 reaches spheres of radius 0.1 up
      // to x = 1.3, so m7 is the first one found.
      auto* go = Body(("m" + std::to_string(i)).c_str(), {static_cast<float>(20 - i) * 0.1f, 0, 0}, 0.1f, true, nullptr);
      go->SetLayer(i % 3 == 0 ? 8 : 0);
    }
    auto* box = GameObject::Create("crate");
    box->transform().SetPosition({0, 0, 1.0f});
    box->AddComponent<BoxCollider>(Vector3{1, 1, 1});
    rt.Tick();
    for (Collider* c : Physics::OverlapSphere({0, 0, 0}, 1.2f)) names.push_back(c->gameObject()->name());
    names.push_back("|");
    // The mask has one bit per layer, so 1 << 8 keeps just layer 8: of m7 to m19 those are m9,
    // m12, m15 and m18, while the crate drops out.
    for (Collider* c : Physics::OverlapSphere({0, 0, 0}, 1.2f, 1 << 8)) names.push_back(c->gameObject()->name());
    names.push_back("|");
    // The box spans z from 0.4 to 1.0 and meets the crate, which starts at 0.5; the small spheres
    // reach only z = 0.1.
    for (Collider* c : Physics::OverlapBox({0, 0, 0.7f}, {0.3f, 0.3f, 0.3f})) names.push_back(c->gameObject()->name());
    return names;
  };
  auto first = run();
  EXPECT_EQ(first, (std::vector<std::string>{"m7", "m8", "m9", "m10", "m11", "m12", "m13", "m14", "m15", "m16", "m17",
                                             "m18", "m19", "crate", "|", "m9", "m12", "m15", "m18", "|", "crate"}));
  // The second run builds a new Runtime, so equal lists also show that nothing carries over from
  // the first.
  EXPECT_EQ(run(), first);
}

TEST(Overlap, FollowsMovesAndSkipsDisabledColliders) {
  Runtime rt{std::make_unique<FixedStepClock>(0.02)};
  auto* go = Body("m", {5, 0, 0}, 0.5f, true, nullptr);
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1).empty());
  go->transform().SetPosition({1, 0, 0});  // seen at once, without waiting for a step
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1).size(), 1u);
  // Scale shrinks the radius from 0.5 to 0.05, so the query reaches 0.9 + 0.05 = 0.95 and misses
  // the centre at 1; unscaled it would reach 1.4.
  go->transform().SetLocalScale({0.1f, 0.1f, 0.1f});
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.9f).empty());
  // Full size is restored so that the last query can come back empty only because the object is
  // inactive.
  go->transform().SetLocalScale({1, 1, 1});
  go->SetActive(false);
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1).empty());
}
