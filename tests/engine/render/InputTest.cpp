/*
 * Feeds scripted pointer actions through PointerGestures and checks the types and order of the
 * events that reach the InputQueue. Taking events empties the queue, so a later block sees just
 * its own. The gesture state lives on between blocks, so their order matters: the button pressed
 * near the end is still held while scrolling.
 */
#include "engine/render/Input.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

std::vector<PointerEventType> Types(const std::vector<PointerEvent>& events) {
  std::vector<PointerEventType> out;
  for (const auto& e : events) out.push_back(e.type);
  return out;
}

}  // namespace

TEST(Input, ScriptedPointerMakesTheSameGesturesAsAMouse) {
  using T = PointerEventType;
  InputQueue queue;
  PointerGestures gestures(queue, 10);
  ScriptedPointer pointer(gestures);

  pointer.Click({100, 200});
  auto click = queue.TakePointerEvents();
  EXPECT_EQ(Types(click), (std::vector<T>{T::Down, T::Up, T::Click}));
  EXPECT_EQ(click[2].position, Vector2(100, 200));
  EXPECT_TRUE(queue.empty());

  pointer.Drag({0, 0}, {0, 100}, 4);
  auto drag = queue.TakePointerEvents();
  // Four steps give four Drag events whose y deltas add up to 100. Up comes before EndDrag, and no
  // Click follows a drag.
  EXPECT_EQ(Types(drag), (std::vector<T>{T::Down, T::BeginDrag, T::Drag, T::Drag, T::Drag, T::Drag, T::Up, T::EndDrag}));
  float moved = 0;
  for (const auto& e : drag)
    if (e.type == T::Drag) moved += e.delta.y;
  EXPECT_FLOAT_EQ(moved, 100);
  EXPECT_EQ(drag.back().pressPosition, Vector2(0, 0));

  // A wobble below the threshold is still a click.
  gestures.Press({50, 50});
  // The pointer moves by 3 and 4, a distance of 5, under the threshold of 10 given above.
  gestures.Move({53, 54});
  gestures.Release({53, 54});
  EXPECT_EQ(Types(queue.TakePointerEvents()), (std::vector<T>{T::Down, T::Up, T::Click}));

  // A release without a press, or a second press of a held button, makes nothing.
  gestures.Release({1, 1});
  gestures.Press({1, 1});
  gestures.Press({2, 2});
  EXPECT_EQ(Types(queue.TakePointerEvents()), (std::vector<T>{T::Down}));
  EXPECT_TRUE(gestures.isPressed());

  pointer.Scroll({5, 5}, {0, -3});
  auto scroll = queue.TakePointerEvents();
  ASSERT_EQ(scroll.size(), 1u);
  EXPECT_EQ(scroll[0].type, T::Scroll);
  EXPECT_EQ(scroll[0].delta, Vector2(0, -3));

  queue.Push(KeyEvent{true, 'd', false});
  auto keys = queue.TakeKeyEvents();
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].key, 'd');
}
