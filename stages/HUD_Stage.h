#pragma once
// The battle screen's stage display: the stage number and name and the stage gauge (kills toward the
// boss, filled by the stage gauge routine).

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/Singleton.h"

class HUD_Stage : public Singleton<HUD_Stage> {
 public:
  engine::Ref<engine::Text> stageNumText;
  engine::Ref<engine::Text> stageName;
  engine::Ref<engine::Image> stageBarImg;  // fill 0..1: the stage gauge

  engine::Image* StageBarImg() const { return stageBarImg.get(); }
};
