#pragma once
// The mission pointer: when the game raises MissionPointer for a mission, the listener on that mission's
// button places a pointer with an arrow over it and follows it for a second; a tap on the pointer, or any
// progress of the current mission (MissionPointerUtil.PointerPooling), puts it away. PlayerAtkFx, the
// tiny hit-effect component, lives here too.
//
// Sections: the pointer, the listener and its provider, the hit effect

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/HighlightOverlay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "foundation/Dev.h"
#include "foundation/GameEvent.h"

class Pooling;

// ---- the pointer

class Fx_indicatePointer : public engine::Component {
 public:
  static constexpr const char* kTemplate = "fx_indicatePointer";
  enum class MaskShape { Rect = 0, Circle = 1 };

  engine::Ref<engine::Button> thisBtn;
  engine::Ref<::Pooling> pooling;
  GameEvent<>* allPooling = nullptr;           // the event that puts it away
  engine::Ref<engine::RectTransform> fxParentRect;  // the rectangle placed (none: its own)
  engine::Ref<engine::RectTransform> arrow;
  float offset = 100;                          // pixels from the pointer toward the screen centre
  engine::Ref<engine::ParticleSystem> arrowParticle;
  float velocityScale = 10;
  engine::Ref<engine::RectTransform> targetRect;   // a rectangle to cut a hole for (none: no hole)
  engine::Ref<engine::HighlightOverlay> mat;       // draws the hole

  static void Build(engine::GameObject& go);  // the template

  void Awake() override;      // a tap or allPooling puts it away, unless the template bound them
  void OnDestroy() override;
  void Init(engine::Vector2 anchoredPos);  // places it, then its arrow and hole
  void UpdateArrowPositionAndRotation();
  void ApplyHoleFromTutorial();
  void SetHoleFromRect(engine::RectTransform* holeRect, MaskShape shape);
  void PutAway();  // back to its pool

 private:
  engine::RectTransform* Placed();
  EventSubscription allPoolingSubscription_;
};

// ---- the listener and its provider

// One per listener: places a pointer over the listener's rectangle when its mission is pointed at.
class IndicatorTransformProvider {
 public:
  IndicatorTransformProvider(Dev::MissionType missionType, engine::RectTransform* sourceRect,
                             engine::Transform* canvasParent);
  ~IndicatorTransformProvider() { Dispose(); }
  void SetEvent();  // listens to the bus's MissionPointer
  void Dispose();   // stops listening
  void OnPointer(Dev::MissionType missionType);

  static engine::Routine Follow(engine::Ref<engine::RectTransform> source, engine::Ref<Fx_indicatePointer> pointer);

 private:
  Dev::MissionType _missionType;
  engine::Ref<engine::RectTransform> _sourceRect;
  engine::Ref<engine::Transform> _canvasParent;
  EventSubscription _missionPointer;
};

// On a button a mission can point at.
class IndicatorPointerListener : public engine::Component {
 public:
  Dev::MissionType missionType = Dev::MissionType::None;
  void Awake() override { IndicatorAdd(); }
  void OnDestroy() override { _indicatorTransformProvider.reset(); }
  void IndicatorAdd();  // a fresh provider for this button

 private:
  std::unique_ptr<IndicatorTransformProvider> _indicatorTransformProvider;
};

// ---- the hit effect

class PlayerAtkFx : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> ps;
  void OnEnable() override { Initialization(); }
  void Initialization() {
    if (ps) ps->Play();
  }
};
