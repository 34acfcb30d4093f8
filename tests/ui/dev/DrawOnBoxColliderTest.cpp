// The development outline of a box collider: drawn over the field in green, filled or outlined, and only
// while it has a collider and is asked to draw.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "ui/dev/DrawOnBoxCollider.h"

namespace {

// Places a box collider in front of the default view and reads back the draw commands that the
// outline component adds to the field. Four cases combine the collider reference, the draw flag
// and the drawing style, and a box command is expected only when both the reference and the flag
// are set. Each case uses its own outline object, which is disabled and destroyed at the end so
// that the next count starts from zero.
TEST(DrawOnBoxCollider, DrawsTheCollidersScreenBoundsInGreenOnlyWhenAsked) {
  engine::Runtime rt{std::make_unique<engine::FixedStepClock>(0.02)};
  engine::Screen::SetResolution(1920, 1080);
  engine::GameObject* box = engine::GameObject::Create("Box");
  box->AddComponent<engine::BoxCollider>(engine::Vector3{2, 2, 2});
  box->transform().SetPosition({0, 0, 0});

  struct Case {
    bool hasCollider, draw;
    DrawOnBoxCollider::DrawStates state;
    // When drawn is false there is no command to inspect, and filled is not looked at.
    bool drawn, filled;
  } cases[] = {{true, true, DrawOnBoxCollider::DrawStates::DrawCube, true, true},
               {true, true, DrawOnBoxCollider::DrawStates::DrawWireCube, true, false},
               {true, false, DrawOnBoxCollider::DrawStates::DrawCube, false, false},
               {false, true, DrawOnBoxCollider::DrawStates::DrawCube, false, false}};
  for (const Case& c : cases) {
    engine::GameObject* go = engine::GameObject::Create("Outline");
    // Kept inactive until its fields are set, so it is never enabled half configured.
    go->SetActive(false);
    auto* outline = go->AddComponent<DrawOnBoxCollider>();
    if (c.hasCollider) outline->boxColliderToDrawOn = box;
    outline->draw = c.draw;
    outline->drawStates = c.state;
    outline->colorTransparency = 0.25f;
    go->SetActive(true);

    const engine::DrawList field = engine::UiSystem::Get().BuildField();
    const auto boxes = field.Of<engine::BoxCommand>();
    // Fatal on purpose: the checks below read boxes[0], which must exist.
    ASSERT_EQ(boxes.size(), c.drawn ? 1u : 0u);
    if (c.drawn) {
      EXPECT_EQ(boxes[0]->filled, c.filled);
      EXPECT_FLOAT_EQ(boxes[0]->color.g, 1);
      EXPECT_FLOAT_EQ(boxes[0]->color.a, 0.25f);
      // Seen from (0, 0, -10), the box is centred on the screen.
      EXPECT_NEAR(boxes[0]->rect.x + boxes[0]->rect.width / 2, 960, 1);
      // Half of the 1080 lines is 540, as half of 1920 is 960 across; the tolerance is one pixel.
      EXPECT_NEAR(boxes[0]->rect.y + boxes[0]->rect.height / 2, 540, 1);
      EXPECT_GT(boxes[0]->rect.width, 0);
    }
    go->SetActive(false);
    EXPECT_TRUE(engine::UiSystem::Get().BuildField().Of<engine::BoxCommand>().empty()) << "disabled: gone";
    engine::GameObject::Destroy(go);
  }
}

}  // namespace
