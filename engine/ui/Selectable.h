#pragma once
// Pointer handling on UI objects and the controls built on it. Sections: pointer events, ColorBlock,
// Selectable, Button.

#include "engine/core/Component.h"
#include "engine/render/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class GameObject;

// ---- pointer events

// A pointer event after hit-testing, as a handler receives it.
struct UiPointerEvent {
  PointerEventType type = PointerEventType::Down;
  Vector2 position, pressPosition, delta;  // screen pixels; scroll: wheel amount in delta
  int button = 0;
  GameObject* hit = nullptr;               // the object under the pointer (Down, Click, Scroll)
  const PerspectiveCamera* camera = nullptr;  // the hit canvas's camera, null for an overlay canvas
};

// Implemented by components that take pointer events. The nearest handler above the hit object that
// handles the event's type receives it.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual bool HandlesPointer(PointerEventType type) const = 0;
  virtual void OnPointerEvent(const UiPointerEvent& e) = 0;
};

// ---- ColorBlock

// Tints of a control's target graphic by state (multiplied with the graphic's colour).
struct ColorBlock {
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
};

// ---- Selectable

class Selectable : public Component, public PointerHandler {
 public:
  enum class Transition { None, ColorTint };

  void Awake() override;                         // takes the graphic on its object as the target
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  bool IsInteractable() const;                   // its flag and every canvas group above allowing it
  Graphic* targetGraphic() const { return target_.get(); }
  void SetTargetGraphic(Graphic* g);
  ColorBlock colors;
  Transition transition = Transition::ColorTint;
  bool isPressed() const { return pressed_; }
  void ApplyTint(bool groupsAllow);              // called by the UI pass with the canvas groups' verdict

  bool HandlesPointer(PointerEventType type) const override;
  void OnPointerEvent(const UiPointerEvent& e) override;

 protected:
  virtual void OnClick(const UiPointerEvent&) {}  // a click while interactable
  Ref<Graphic> target_;
  bool interactable_ = true;
  bool pressed_ = false;
};

// ---- Button

class Button : public Selectable {
 public:
  UiEvent<> onClick;  // template bindings (AddPersistentListener) and code listeners (AddListener)

 protected:
  void OnClick(const UiPointerEvent&) override { onClick.Invoke(); }
};

}  // namespace engine
