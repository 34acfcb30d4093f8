/*
 * Checks how local and world values of a Transform relate through parents, and how children are
 * ordered. Each test makes a Runtime first and creates its objects in it; the vector comparisons
 * allow 1e-4 per component for rounding.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(Transform, WorldPositionFollowsParentRotationAndScale) {
  Runtime rt;
  Transform& parent = GameObject::Create("p")->transform();
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});
  Transform& child = GameObject::Create("c", &parent)->transform();
  child.SetLocalPosition({0, 0, 1});
  ExpectNear(child.position(), {12, 0, 0});  // +z turned to +x, doubled
  // Only the parent moves here; the child's world position must follow without the child being
  // touched.
  parent.SetLocalPosition({0, 5, 0});
  ExpectNear(child.position(), {2, 5, 0});
  ExpectNear(child.InverseTransformPoint(child.position()), {0, 0, 0});
}

TEST(Transform, ReparentingKeepsWorldOrLocalPosition) {
  Runtime rt;
  Transform& a = GameObject::Create("a")->transform();
  a.SetPosition({5, 0, 0});
  Transform& t = GameObject::Create("t")->transform();
  t.SetPosition({1, 1, 1});
  // true keeps the world position, so the local one becomes (1,1,1) - (5,0,0) = (-4,1,1).
  t.SetParent(&a, true);
  ExpectNear(t.position(), {1, 1, 1});
  ExpectNear(t.localPosition(), {-4, 1, 1});
  Transform& b = GameObject::Create("b")->transform();
  b.SetPosition({0, 10, 0});
  // false keeps the local position, so the object jumps in the world to (0,10,0) + (-4,1,1) =
  // (-4,11,1).
  t.SetParent(&b, false);
  ExpectNear(t.localPosition(), {-4, 1, 1});
  ExpectNear(t.position(), {-4, 11, 1});
}

TEST(Transform, SiblingOrderAndCycleRefusal) {
  Runtime rt;
  Transform& p = GameObject::Create("p")->transform();
  Transform& a = GameObject::Create("a", &p)->transform();
  Transform& b = GameObject::Create("b", &p)->transform();
  Transform& c = GameObject::Create("c", &p)->transform();
  c.SetAsFirstSibling();
  EXPECT_EQ(p.GetChild(0), &c);
  EXPECT_EQ(a.GetSiblingIndex(), 1);
  // The order goes from a, b, c to c, a, b and now to c, b, a, which leaves b in the middle.
  a.SetAsLastSibling();
  EXPECT_EQ(p.GetChild(2), &a);
  EXPECT_EQ(b.GetSiblingIndex(), 1);
  p.SetParent(&a);  // would be a cycle: refused
  EXPECT_EQ(p.parent(), nullptr);
}

TEST(Transform, EulerRoundTripAndLookAt) {
  Runtime rt;
  Transform& t = GameObject::Create("t")->transform();
  // All three angles are well short of 90 degrees, where two axes can line up and several triples
  // describe one rotation.
  t.SetEulerAngles({30, 45, 10});
  ExpectNear(t.eulerAngles(), {30, 45, 10});
  t.SetPosition({0, 0, 0});
  t.LookAt({1, 0, 0});
  ExpectNear(t.forward(), {1, 0, 0});
}
