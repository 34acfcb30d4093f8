/*
 * Turns raw presses, moves and releases into gesture events on an InputQueue, whose vectors are
 * handed over by swapping them with empty ones. Buttons 0 to 2 each keep their own press record,
 * so two can drag at once. ScriptedPointer makes the same calls in the order press, moves,
 * release.
 */
#include "engine/render/Input.h"

namespace engine {

std::vector<PointerEvent> InputQueue::TakePointerEvents() {
  std::vector<PointerEvent> out;
  out.swap(pointer_);
  return out;
}

std::vector<KeyEvent> InputQueue::TakeKeyEvents() {
  std::vector<KeyEvent> out;
  out.swap(keys_);
  return out;
}

std::vector<InputQueue::TextEvent> InputQueue::TakeTextEvents() {
  std::vector<TextEvent> out;
  out.swap(text_);
  return out;
}

bool PointerGestures::isPressed(int button) const {
  return button >= 0 && button < 3 && buttons_[button].pressed;
}

void PointerGestures::Press(Vector2 p, int button) {
  position_ = p;
  if (button < 0 || button >= 3 || buttons_[button].pressed) return;
  // The record starts with last equal to the press position, which the first drag delta is
  // measured from.
  buttons_[button] = {true, false, p, p};
  queue_.Push(PointerEvent{PointerEventType::Down, p, p, {}, button});
}

void PointerGestures::Move(Vector2 p) {
  position_ = p;
  for (int i = 0; i < 3; ++i) {
    Button& b = buttons_[i];
    if (!b.pressed) continue;
    if (!b.dragging && Vector2::Distance(p, b.pressPosition) >= threshold_) {
      b.dragging = true;
      // Here last is still the press position. With the default threshold of 10, a press at (0, 0)
      // and a move to (12, 0) give BeginDrag at (0, 0), then Drag with delta (12, 0).
      queue_.Push(PointerEvent{PointerEventType::BeginDrag, b.last, b.pressPosition, {}, i});
    }
    if (b.dragging && !(p == b.last)) queue_.Push(PointerEvent{PointerEventType::Drag, p, b.pressPosition, p - b.last, i});
    if (b.dragging) b.last = p;
  }
}

void PointerGestures::Release(Vector2 p, int button) {
  if (button < 0 || button >= 3 || !buttons_[button].pressed) {
    position_ = p;
    return;
  }
  // Moving first lets a far release still begin its drag, and puts the final Drag before Up.
  Move(p);
  Button& b = buttons_[button];
  queue_.Push(PointerEvent{PointerEventType::Up, p, b.pressPosition, {}, button});
  if (b.dragging) queue_.Push(PointerEvent{PointerEventType::EndDrag, p, b.pressPosition, {}, button});
  else queue_.Push(PointerEvent{PointerEventType::Click, p, b.pressPosition, {}, button});
  b = {};
}

void PointerGestures::Wheel(Vector2 p, Vector2 delta) {
  position_ = p;
  queue_.Push(PointerEvent{PointerEventType::Scroll, p, p, delta, 0});
}

void ScriptedPointer::Click(Vector2 p, int button) {
  gestures_.Move(p);
  gestures_.Press(p, button);
  gestures_.Release(p, button);
}

void ScriptedPointer::Drag(Vector2 from, Vector2 to, int steps, int button) {
  if (steps < 1) steps = 1;
  gestures_.Move(from);
  gestures_.Press(from, button);
  for (int i = 1; i <= steps; ++i) gestures_.Move(Vector2::Lerp(from, to, static_cast<float>(i) / steps));
  gestures_.Release(to, button);
}

}  // namespace engine
