#pragma once
// The character preview: the equipped costume's model with its sword, under `tr`, reloaded whenever the
// preview is enabled and whenever a costume changes.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "foundation/GameEvent.h"

class Ui_Character3D : public engine::Component {
 public:
  static constexpr int kUi3DLayer = 5;  // the render layer "Ui3D" the preview camera draws

  engine::Ref<engine::Transform> tr;  // the model's parent

  void Awake() override;      // listens once to the costume events
  void OnEnable() override;   // loads again
  void OnDisable() override;  // stops a running load
  void OnDestroy() override;
  void Reload();

 private:
  engine::Routine IeLoad();
  engine::Coroutine load_;
  EventSubscription costume_, costumeInit_;
};
