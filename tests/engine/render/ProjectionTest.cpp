/*
 * Checks the camera maths both ways, from world to screen and back, then canvas scaling and the
 * billboard drawing built on the camera. Expected values come from plain trigonometry on a 1920 by
 * 1080 view with a 60 degree field of view. Screen points have their origin at the bottom left and
 * carry the view depth in z.
 */
#include "engine/render/Projection.h"

#include <gtest/gtest.h>

#include "engine/render/Billboards.h"

using namespace engine;

namespace {

// A camera 10 units behind the origin looking along +z, tilted down a little like the field camera.
PerspectiveCamera FieldCamera(float pitch = 0) {
  PerspectiveCamera c;
  c.rotation = Quaternion::Euler(pitch, 0, 0);
  // Turning the offset with the camera keeps the origin on its view axis, 10 units ahead, whatever
  // the pitch.
  c.position = c.rotation * Vector3{0, 0, -10};
  c.fieldOfView = 60;
  c.viewport = {1920, 1080};
  return c;
}

}  // namespace

TEST(Projection, KnownPointsLandWhereExpected) {
  for (float pitch : {0.0f, 20.0f}) {
    PerspectiveCamera cam = FieldCamera(pitch);
    Vector3 centre = cam.WorldToScreenPoint(cam.position + cam.forward() * 7);
    EXPECT_NEAR(centre.x, 960, 1e-3);
    EXPECT_NEAR(centre.y, 540, 1e-3);
    EXPECT_NEAR(centre.z, 7, 1e-4);
    Vector3 right = cam.WorldToScreenPoint(cam.position + cam.forward() * 7 + cam.rotation * Vector3{2, 0, 0});
    EXPECT_GT(right.x, 960);
    EXPECT_NEAR(right.y, 540, 1e-3);
    Vector3 up = cam.WorldToScreenPoint(cam.position + cam.forward() * 7 + cam.rotation * Vector3{0, 1, 0});
    EXPECT_GT(up.y, 540);  // y up on the screen
    EXPECT_LT(cam.Depth(cam.position - cam.forward()), 0);
  }
  // The top edge of the view at depth d is tan(fov/2) * d above the axis.
  PerspectiveCamera cam = FieldCamera();
  // Half of the 60 degree view: tan(30) * 10 is about 5.77, and 16/9 of that, about 10.26, reaches
  // the side edge.
  float top = std::tan(30 * Mathf::Deg2Rad) * 10;
  EXPECT_NEAR(cam.WorldToScreenPoint({0, top, 0}).y, 1080, 1e-2);
  EXPECT_NEAR(cam.WorldToScreenPoint({-top * 16 / 9, 0, 0}).x, 0, 1e-2);
}

TEST(Projection, ScreenPointsGoBackToTheWorld) {
  PerspectiveCamera cam = FieldCamera(25);
  Vector3 world{1.5f, -0.5f, 3};
  Vector3 s = cam.WorldToScreenPoint(world);
  // s.z holds the depth, without which a screen point would stand for a whole ray.
  Vector3 back = cam.ScreenToWorldPoint(s);
  EXPECT_NEAR(Vector3::Distance(back, world), 0, 1e-3);
  Ray ray = ScreenPointToRay(cam, {s.x, s.y});
  Vector3 hit;
  ASSERT_TRUE(RayPlane(ray, world, Vector3{0, 0, 1}, hit));
  EXPECT_NEAR(Vector3::Distance(hit, world), 0, 1e-3);
  EXPECT_FALSE(RayPlane(Ray{{0, 0, 0}, {0, 0, 1}}, {0, 0, -5}, {0, 0, 1}, hit));  // behind the origin
}

TEST(Projection, CanvasPointsFromScreenPoints) {
  // With the default match, a 2560 wide screen scales by 2560 / 1920 = 1.333, so the canvas is
  // 1080 / 1.333 = 810 high and its top edge is at 405.
  CanvasScaler scaler;
  struct Case {
    Vector2 screen, point, canvas;
  } cases[] = {
      {{1920, 1080}, {960, 540}, {0, 0}},
      {{1920, 1080}, {0, 0}, {-960, -540}},
      {{960, 540}, {0, 0}, {-960, -540}},     // half-size screen, same canvas
      {{2560, 1080}, {2560, 1080}, {960, 405}}, // matching width
  };
  for (const auto& c : cases) {
    Vector2 p = scaler.ScreenToCanvas(c.point, c.screen);
    EXPECT_NEAR(p.x, c.canvas.x, 1e-3);
    EXPECT_NEAR(p.y, c.canvas.y, 1e-3);
    Vector2 back = scaler.CanvasToScreen(p, c.screen);
    EXPECT_NEAR(back.x, c.point.x, 1e-3);
  }
  scaler.matchWidthOrHeight = 1;
  EXPECT_NEAR(scaler.CanvasSize({2560, 1080}).y, 1080, 1e-3);
  // The width scale is 2 and the height scale 1. The halfway blend is geometric, sqrt(2 * 1), not
  // the average of 1.5.
  scaler.matchWidthOrHeight = 0.5f;
  EXPECT_NEAR(scaler.ScaleFactor({3840, 1080}), std::sqrt(2.0f), 1e-4);
}

TEST(Billboards, DrawFarToNearAndSkipWhatIsBehind) {
  PerspectiveCamera cam = FieldCamera();
  std::vector<WorldSprite> sprites = {
      {"near", {0, 0, -5}}, {"far", {0, 0, 20}}, {"behind", {0, 0, -12}}, {"mid", {1, 0, 0}}, {"mid2", {-1, 0, 0}}};
  sprites[0].flash = 0.5f;
  DrawList list;
  DrawBillboards(cam, sprites, list);
  auto drawn = list.Of<SpriteCommand>();
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[0]->sprite, "far");
  // mid and mid2 have the same depth of 10, so equal depths must keep their input order.
  EXPECT_EQ(drawn[1]->sprite, "mid");
  EXPECT_EQ(drawn[2]->sprite, "mid2");
  EXPECT_EQ(drawn[3]->sprite, "near");
  EXPECT_FLOAT_EQ(drawn[3]->flash, 0.5f);
  EXPECT_GT(drawn[3]->rect.height, drawn[0]->rect.height);  // nearer is larger
  EXPECT_NEAR(drawn[3]->rect.center().x, 960, 1e-3);
  EXPECT_NEAR(drawn[3]->rect.y, 540, 1e-3);  // pivot at the feet
}
