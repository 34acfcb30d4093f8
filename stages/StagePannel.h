#pragma once
// The banner shown when a stage starts: the stage's name and label, or the dungeon's name (and number).
// It shows for a moment, then hides again.

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/GameEvent.h"
#include "foundation/StageData.h"

class StagePannel : public engine::Component {
 public:
  static constexpr float kShowSeconds = 2.5f;  // the banner's animation

  engine::Ref<engine::Text> _stageTmps;
  engine::Ref<engine::Text> _subTmps;
  engine::Ref<engine::GameObject> _thisGo;  // the banner itself

  void Awake() override;  // hides the banner and hears the transitions
  void Init(const StageData& data);

 private:
  EventSubscription _stageTransition;
};
