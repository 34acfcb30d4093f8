/*
 * Sets up a small interface scene that tests share. UiWorld's constructor fixes the screen size,
 * creates the canvas and caches pointers to it; Make then hangs rectangles below that root from a
 * Placement, and ScreenRect brings the layout up to date before it reads a rectangle back in world
 * corners. UiScene wraps the same world as a gtest fixture.
 */
#pragma once
// A runtime with one overlay canvas at 1920x1080 and helpers that build rectangles in it.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine::testing {

struct Placement {
  Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
  Vector2 size{100, 100};
  Vector2 position{0, 0};
};

struct UiWorld {
  UiWorld() {
    Screen::SetResolution(1920, 1080);
    canvasObject = GameObject::Create<RectTransform>("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    root = &canvas->rectTransform();
    ui = &UiSystem::Get();
  }
  // Restores the size for tests that changed it. The runtime is still alive here, because members
  // are destroyed after this body has run.
  virtual ~UiWorld() { Screen::SetResolution(1920, 1080); }

  // A rectangle with a plain image (a hit target) under `parent` (the canvas when null).
  RectTransform* Make(const char* name, RectTransform* parent, const Placement& p, bool image = true) {
    GameObject* go = GameObject::Create<RectTransform>(name, parent ? parent : root);
    auto* rt = static_cast<RectTransform*>(&go->transform());
    rt->SetAnchors(p.anchorMin, p.anchorMax);
    rt->SetPivot(p.pivot);
    rt->SetSizeDelta(p.size);
    rt->SetAnchoredPosition(p.position);
    if (image) go->AddComponent<Image>();
    return rt;
  }

  static Rect ScreenRect(const RectTransform& rt) {
    UiSystem::Get().UpdateLayout();
    Vector3 c[4];
    rt.GetWorldCorners(c);
    // Corners 0 and 2 serve as minimum and maximum, so the result describes an unrotated
    // rectangle.
    return Rect::MinMax(c[0].x, c[0].y, c[2].x, c[2].y);
  }

  // Being a member, it is constructed before the constructor body creates the canvas.
  Runtime runtime;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  RectTransform* root = nullptr;
  UiSystem* ui = nullptr;
};

class UiScene : public ::testing::Test, public UiWorld {};

inline void ExpectRectNear(const Rect& a, const Rect& b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 0.01f) << what;
  EXPECT_NEAR(a.y, b.y, 0.01f) << what;
  EXPECT_NEAR(a.width, b.width, 0.01f) << what;
  EXPECT_NEAR(a.height, b.height, 0.01f) << what;
}

}  // namespace engine::testing
