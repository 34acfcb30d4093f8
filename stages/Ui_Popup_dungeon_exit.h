#pragma once
// Giving up a running dungeon: exit ends the run as a death would (the dungeon's fail or end flow, or the
// candy dungeon's grading); cancel, or any stage transition, just closes the popup.

#include "engine/ui/Selectable.h"
#include "foundation/GameEvent.h"
#include "foundation/StageData.h"

class Pooling;

class Ui_Popup_dungeon_exit : public engine::Component {
 public:
  static constexpr const char* kTemplate = "ui_Popup_dungeon_exit";

  engine::Ref<::Pooling> pooling;
  engine::Ref<engine::Button> exitBtn, cancleBtn;

  void OnEnable() override;
  void OnDisable() override;

  void DieClose();     // only while playing: play stops and the hero's death routine ends the run
  void CancleClose();
  void Close(const StageData& data);

 private:
  void ReturnToPool();
  EventSubscription _stageTransition;
};
