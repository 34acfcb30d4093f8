#pragma once
// A badge on a button that mirrors the registry: it shows exactly while the registry's notifier for its
// kind answers true, and follows the registry's per-kind event once the registry is ready.
// IconStateListener_AutoRoulette animates the slot machine's icon while auto play runs.

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "foundation/GameEvent.h"
#include "foundation/RedDotType.h"

class RedDotListener : public engine::Component {
 public:
  RedDotType redDotType = RedDotType::None;
  engine::Ref<engine::GameObject> redDotGo;  // the badge
  engine::Ref<engine::Button> thisBtn;       // optional

  void Awake() override;      // no badge: the component turns itself off; else the badge starts hidden
  void OnEnable() override;   // the start routine on the shared host; at once when the registry is ready
  void OnDisable() override;

  void UpdateRedDotState();   // shown exactly when the ready registry's notifier answers true

 private:
  engine::Routine IeStart();
  void OnStateChanged(RedDotType type, bool on);
  engine::Coroutine _start;
  EventSubscription _subscription;
  int _tapListener = 0;
};

class IconStateListener : public engine::Component {
 public:
  void Awake() override { SetEvent(); }
  virtual void SetEvent() {}
};

class IconStateListener_AutoRoulette : public IconStateListener {
 public:
  engine::Ref<engine::Animator> animator;  // runs while auto play is on
  void SetEvent() override;                // once, to the slot machine's auto-play event

 private:
  EventSubscription _autoRoulette;
};
