#pragma once
// Lets the player pick any normal stage from 1 to the highest reached, by stage or by chapter (1-10,
// 11-30, 31-60, then 30 a chapter), and go there with the chosen-stage flow. It follows every transition
// while open and closes after a move, even one the flow refuses.

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/GameEvent.h"
#include "foundation/Pooling.h"
#include "foundation/StageData.h"

class MoveStagePopup : public engine::Component {
 public:
  static constexpr float kMissionDelay = 1;

  engine::Ref<Pooling> pooling;
  engine::Ref<engine::Button> poolBtn, chapterUpBtn, chapterDownBtn, stageUpBtn, stageDownBtn, moveStageBtn,
      moveLastStageBtn;
  engine::Ref<engine::Text> chapterTmp, stageTmp;
  int _maxStage = 1;
  int _currentStage = 1;

  static int GetChapterFromStage(int stage);
  static int GetChapterStart(int chapter);

  void OnEnable() override;
  void OnDisable() override;

  void Init();
  void Init(const StageData&) { Init(); }
  void ChapterUp() { ChangeChapter(+1); }
  void ChapterDown() { ChangeChapter(-1); }
  void StageUp() { ChangeStage(+1); }
  void StageDown() { ChangeStage(-1); }
  void MoveToLastStage();
  void MoveToCustomStage();
  void Mission();
  void Close();  // back to the pool
  void UpdateStageDisplay();

 private:
  void ChangeStage(int delta);
  void ChangeChapter(int delta);
  EventSubscription _stageTransition;
  engine::Coroutine _mission;
};
