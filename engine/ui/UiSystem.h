#pragma once
// The UI of one runtime: each frame it lays out the canvases (only where something changed), builds the
// frame's draw list (field sprites first, UI on top, canvases by sort order, children in sibling order) and
// hands it to the renderer (headless by default); at the start of a frame it routes the queued pointer
// events by hit-testing from the top. Tests and headless runs click through the same queue.
//
// Sections: UiSystem, EventSystem, fonts

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Input.h"
#include "engine/render/Projection.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class RectTransform;
class Runtime;

// ---- UiSystem

class UiSystem {
 public:
  static UiSystem& Get();    // the current runtime's, made on first use (hooked into its frame)
  static UiSystem* Find();   // the current runtime's, or null
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  void SetRenderer(std::shared_ptr<Renderer> renderer);  // null: back to a headless one
  Renderer& renderer() { return *renderer_; }
  HeadlessRenderer* headless();                          // the renderer when it is the headless one
  FontLibrary& fonts() { return renderer_->fonts(); }
  // Where the field camera comes from (the main camera); without one the field is seen from (0, 0, -10).
  void SetFieldCameraProvider(std::function<std::optional<PerspectiveCamera>()> provider);
  PerspectiveCamera fieldCamera() const;                 // with the screen as its viewport
  Vector2 screenSize() const;                            // Screen::width() x Screen::height()

  void RenderFrame();                // layout, draw lists, renderer (the render hook)
  // Off: the render hook leaves frames undrawn (a headless run nobody watches; a tap still lays the UI out
  // first, and RenderFrame draws when called). On by default.
  void SetDrawsEachFrame(bool draws) { drawsEachFrame_ = draws; }
  const DrawList& BuildUi();         // layout and the UI's draw list; reused while nothing changed
  DrawList BuildField();             // the field's sprites through the field camera, then onDrawField
  UiEvent<const PerspectiveCamera&, DrawList&> onDrawField;  // developer drawings over the field's sprites
  // Brings every rectangle and hit entry up to date now: rebuilt only when more than looks changed.
  void UpdateLayout();
  // Brings the hit entries up to date: rebuilt only when a change reached them (UiHitVersion).
  void UpdateHits();
  std::vector<Canvas*> canvases();   // root canvases in draw order
  int uiBuilds() const { return builds_; }  // how often the UI list was rebuilt (not reused)

  InputQueue& input() { return queue_; }
  PointerGestures& gestures() { return gestures_; }
  ScriptedPointer& pointer() { return pointer_; }
  void ProcessInput();               // routes the queued events now (also the frame-start hook)
  // Presses of the primary button routed so far and where the last one was: a component that compares the
  // count with the one it saw last frame knows the pointer went down since (a press and release in one frame too).
  uint64_t primaryPresses() const { return primaryPresses_; }
  Vector2 lastPrimaryPress() const { return lastPrimaryPress_; }
  UiEvent<const KeyEvent&> onKey;    // developer hot keys

  struct Hit {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    explicit operator bool() const { return object != nullptr; }
  };
  Hit Raycast(Vector2 screen);                  // the top graphic the point hits, after every filter
  std::vector<Hit> RaycastAll(Vector2 screen);  // every graphic hit, top first
  // Calls visit for each graphic hit, top first, after every filter, until it returns false.
  void VisitHits(Vector2 screen, const std::function<bool(const Hit&)>& visit);

 private:
  explicit UiSystem(Runtime* runtime);
  enum class Pass { Draw, Layout, Hits };
  // The UI pass. Draw builds the draw list; Layout is skipped while only looks changed, Hits while no
  // change reached a hit entry; neither draws.
  const DrawList& Build(Pass pass);
  struct Impl;
  std::unique_ptr<Impl> impl_;
  Runtime* runtime_;
  std::shared_ptr<Renderer> renderer_;
  std::function<std::optional<PerspectiveCamera>()> cameraProvider_;
  InputQueue queue_;
  PointerGestures gestures_{queue_};
  ScriptedPointer pointer_{gestures_};
  int builds_ = 0;
  bool drawsEachFrame_ = true;
  uint64_t primaryPresses_ = 0;
  Vector2 lastPrimaryPress_;
};

// ---- EventSystem

// The scripted pointer of the current UI: the same gestures and hit-testing as a mouse, routed at once.
class EventSystem {
 public:
  static bool ClickAt(Vector2 screen);                      // true when the point hit a graphic
  static bool Click(const Component& target);               // clicks the centre of the target's rectangle
  static void Drag(Vector2 from, Vector2 to, int steps = 5);
  static void Scroll(Vector2 at, Vector2 delta);
  static Vector2 ScreenCenterOf(const RectTransform& rect);  // after bringing the layout up to date
  static GameObject* ObjectAt(Vector2 screen);               // the top object a pointer would hit
  static void TypeText(std::string_view utf8);  // typed into the focused text field, as a keyboard would
  static void PressKey(int32_t key);            // down and up (kBackspaceKey, kReturnKey, …)
};

inline constexpr int32_t kBackspaceKey = 8;  // the keycodes of SDL for the editing keys
inline constexpr int32_t kReturnKey = 13;

// ---- fonts

FontLibrary& UiFonts();  // the current UI's fonts (fixed metrics without a runtime)

}  // namespace engine
