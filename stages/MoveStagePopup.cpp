/*
 * Keeps a picked stage, _currentStage, between 1 and _maxStage and shows its row after each
 * change. The buttons reach the picking methods through listeners that OnEnable binds and
 * OnDisable drops. Init reloads both numbers from the stage manager, on opening and on each
 * transition, so a transition discards an unconfirmed pick. Only MoveToCustomStage hands the pick
 * to the stage flow.
 */
#include "stages/MoveStagePopup.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "foundation/MissionUtil.h"
#include "stages/StageFlowManager.h"
#include "stages/StageManager.h"
#include "stages/StageNameUtil.h"

int MoveStagePopup::GetChapterFromStage(int stage) {
  if (stage <= 10) return 1;
  if (stage <= 30) return 2;
  if (stage <= 60) return 3;
  // Stages 61 to 90 give 4, as 29 / 30 is 0 in whole numbers; stage 91 gives 5.
  return (stage - 61) / 30 + 4;
}

int MoveStagePopup::GetChapterStart(int chapter) {
  switch (chapter) {
    case 1: return 1;
    case 2: return 11;
    case 3: return 31;
    // The inverse for the 30-stage chapters: chapter 4 starts at 61, chapter 5 at 91.
    default: return 30 * chapter - 59;
  }
}

void MoveStagePopup::OnEnable() {
  engine::Ref<MoveStagePopup> self = this;
  const std::pair<engine::Ref<engine::Button>*, void (MoveStagePopup::*)()> bindings[] = {
      {&poolBtn, &MoveStagePopup::Close},           {&chapterUpBtn, &MoveStagePopup::ChapterUp},
      {&chapterDownBtn, &MoveStagePopup::ChapterDown}, {&stageUpBtn, &MoveStagePopup::StageUp},
      {&stageDownBtn, &MoveStagePopup::StageDown},   {&moveStageBtn, &MoveStagePopup::MoveToCustomStage},
      {&moveLastStageBtn, &MoveStagePopup::MoveToLastStage}};
  for (const auto& [button, handler] : bindings) {
    engine::Button* b = button->get();
    if (!b) continue;
    // Clearing first keeps one listener per button however often the popup opens; two would move
    // two stages per click.
    b->onClick.RemoveAllListeners();
    // Holds a reference that is checked at the click, so a click after the popup is gone does
    // nothing.
    b->onClick.AddListener([self, handler] {
      if (MoveStagePopup* popup = self.get()) (popup->*handler)();
    });
  }
  if (StageFlowManager* flow = StageFlowManager::Instance()) {
    flow->OnStageTransition().RemoveListener(_stageTransition);
    _stageTransition = flow->OnStageTransition().AddListener(this, [this](const StageData&) { Init(); });
  }
  Init();
  // Counts the mission only if the popup stays open for kMissionDelay; OnDisable cancels it before
  // that.
  _mission = Invoke([self] {
    if (MoveStagePopup* popup = self.get()) popup->Mission();
  }, kMissionDelay);
}

void MoveStagePopup::OnDisable() {
  for (engine::Ref<engine::Button>* button :
       {&poolBtn, &chapterUpBtn, &chapterDownBtn, &stageUpBtn, &stageDownBtn, &moveStageBtn, &moveLastStageBtn})
    if (engine::Button* b = button->get()) b->onClick.RemoveAllListeners();
  if (StageFlowManager* flow = StageFlowManager::Instance()) flow->OnStageTransition().RemoveListener(_stageTransition);
  _stageTransition = {};
  CancelInvoke(_mission);
}

void MoveStagePopup::Init() {
  StageManager* stages = StageManager::Instance();
  _maxStage = stages ? stages->GetStage(Dev::StageType::Normal) : 1;
  _currentStage = stages ? stages->currentStage : 1;
  UpdateStageDisplay();
}

void MoveStagePopup::UpdateStageDisplay() {
  StageManager* stages = StageManager::Instance();
  const Entity_Stage::Param* row = stages ? stages->StageRow(Dev::StageType::Normal, _currentStage) : nullptr;
  // Without a row both texts are emptied, so no earlier stage's name stays on screen.
  if (engine::Text* t = chapterTmp.get()) t->SetText(row ? StageNameUtil::ShownName(*row) : "");
  if (engine::Text* t = stageTmp.get()) t->SetText(row ? row->explain : "");
}

void MoveStagePopup::ChangeStage(int delta) {
  const int target = _currentStage + delta;
  // A step out of range is dropped, not clamped: at the highest stage, up changes nothing.
  if (target < 1 || target > _maxStage) return;
  _currentStage = target;
  UpdateStageDisplay();
}

void MoveStagePopup::ChangeChapter(int delta) {
  int target = GetChapterFromStage(_currentStage) + delta;
  int start = 1;
  if (target >= 1) {
    // Going up stops at the chapter of the highest stage: with 75 reached, up from stage 65 aims
    // at chapter 5, is held to 4 and lands on 61. Down from stage 45 lands on 11, the start of
    // chapter 2; down from chapter 1 skips this block and lands on stage 1.
    target = std::min(target, GetChapterFromStage(_maxStage));
    start = GetChapterStart(target);
    if (start <= 0) start = 1;
  }
  _currentStage = std::min(_maxStage, start);
  UpdateStageDisplay();
}

void MoveStagePopup::MoveToLastStage() {
  _currentStage = _maxStage;
  UpdateStageDisplay();
}

void MoveStagePopup::MoveToCustomStage() {
  if (StageFlowManager* flow = StageFlowManager::Instance()) flow->StartFlow(Dev::StageFlowType::CustomStage, _currentStage);
  Close();  // closes even when the flow refused the move
}

void MoveStagePopup::Mission() { MissionUtil::IncreaseMissionCount(Dev::MissionType::MoveStage, 1); }

void MoveStagePopup::Close() {
  // A popup without a Pooling component is only hidden, so it can be opened again.
  if (Pooling* p = pooling.get()) p->SetPooling();
  else gameObject()->SetActive(false);
}
