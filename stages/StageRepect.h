#pragma once
// The repeat / breakthrough switch: two buttons that save the mode, and its picture and caption. The mode
// is forced back to repeat when the switch is created.

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/GameEvent.h"

class StageRepect : public engine::Component {
 public:
  engine::Ref<engine::Image> onRepectImg, nonRepectImg;
  engine::Ref<engine::GameObject> repectFx;
  engine::Ref<engine::Text> thisTmp;
  engine::Ref<engine::Button> stageLoopOnBtn, stageLoopOffBtn;

  void Awake() override;
  void ChangeImg();

 private:
  EventSubscription _stageRepeatImgEvent;
};
