#pragma once
// Pointer and key events without objects: the mouse (from SDL) and a scripted pointer (tests, headless
// runs) both go through PointerGestures, which turns presses, moves and releases into down, drag, up and
// click events on one queue. Hit-testing the events against the UI happens above this.
// Positions are screen pixels, origin lower-left, y up (as in DrawList).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PointerEventType { Down, Up, Click, BeginDrag, Drag, EndDrag, Scroll };

struct PointerEvent {
  PointerEventType type = PointerEventType::Down;
  Vector2 position;       // where the pointer is
  Vector2 pressPosition;  // where the button went down (drag, up, click)
  Vector2 delta;          // drag: movement since the last event; scroll: wheel amount (y up = away)
  int button = 0;         // 0 left, 1 right, 2 middle
};

// A key for developer hot keys; `key` is an SDL keycode (letters and digits are their lower-case ASCII).
struct KeyEvent {
  bool down = true;
  int32_t key = 0;
  bool repeat = false;
};

// The frame's input, in arrival order; the UI drains it once per frame.
class InputQueue {
 public:
  void Push(const PointerEvent& e) { pointer_.push_back(e); }
  void Push(const KeyEvent& e) { keys_.push_back(e); }
  std::vector<PointerEvent> TakePointerEvents();  // returns and clears
  std::vector<KeyEvent> TakeKeyEvents();          // returns and clears
  // Typed text (UTF-8) and the input method's marked text, for the focused text field.
  struct TextEvent {
    std::string text;
    bool composing = false;  // marked text still being composed
  };
  void Push(TextEvent e) { text_.push_back(std::move(e)); }
  std::vector<TextEvent> TakeTextEvents();        // returns and clears
  bool empty() const { return pointer_.empty() && keys_.empty() && text_.empty(); }

 private:
  std::vector<PointerEvent> pointer_;
  std::vector<KeyEvent> keys_;
  std::vector<TextEvent> text_;
};

// Raw pointer actions in, gestures out. A press that moves past the drag threshold drags; a release that
// never dragged also clicks (after its Up).
class PointerGestures {
 public:
  explicit PointerGestures(InputQueue& queue, float dragThreshold = 10) : queue_(queue), threshold_(dragThreshold) {}
  void Press(Vector2 position, int button = 0);
  void Move(Vector2 position);
  void Release(Vector2 position, int button = 0);
  void Wheel(Vector2 position, Vector2 delta);
  bool isPressed(int button = 0) const;
  Vector2 position() const { return position_; }

 private:
  struct Button {
    bool pressed = false, dragging = false;
    Vector2 pressPosition, last;
  };
  InputQueue& queue_;
  float threshold_;
  Vector2 position_;
  std::array<Button, 3> buttons_{};
};

// Test and headless pointer: the same gestures a player's mouse makes.
class ScriptedPointer {
 public:
  explicit ScriptedPointer(PointerGestures& gestures) : gestures_(gestures) {}
  void Click(Vector2 position, int button = 0);                 // press and release in place
  void Drag(Vector2 from, Vector2 to, int steps = 5, int button = 0);  // press, move in steps, release
  void Scroll(Vector2 position, Vector2 delta) { gestures_.Wheel(position, delta); }
  PointerGestures& gestures() { return gestures_; }

 private:
  PointerGestures& gestures_;
};

}  // namespace engine
