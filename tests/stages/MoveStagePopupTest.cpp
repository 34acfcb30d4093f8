/*
 * Checks the popup that picks a normal stage to jump to. Plain arithmetic turns stages into
 * chapters and back; the buttons use it to move a shown stage, which stays within the furthest
 * stage saved. Only confirming passes the choice on to the stage manager, and that closes the
 * popup whether or not the move is accepted.
 */
#include "stages/MoveStagePopup.h"

#include <gtest/gtest.h>

#include "foundation/ObscuredPrefsManager.h"
#include "tests/stages/StageTestScene.h"

namespace {

// Chapter 1 has 10 stages, chapter 2 has 20 and those after it 30 each. From chapter 3 on the
// start is 31 + 30 x (chapter - 3), so chapter 6 starts at 121.
TEST(MoveStagePopupChapters, ChapterOfAStageAndWhereAChapterStarts) {
  struct Case {
    int stage, chapter;
  } stages[] = {{1, 1}, {10, 1}, {11, 2}, {30, 2}, {31, 3}, {60, 3}, {61, 4}, {90, 4}, {91, 5}, {121, 6}};
  for (const Case& c : stages) EXPECT_EQ(MoveStagePopup::GetChapterFromStage(c.stage), c.chapter) << c.stage;
  struct Start {
    int chapter, start;
  } starts[] = {{1, 1}, {2, 11}, {3, 31}, {4, 61}, {5, 91}, {6, 121}};
  for (const Start& c : starts) EXPECT_EQ(MoveStagePopup::GetChapterStart(c.chapter), c.start) << c.chapter;
}

class MoveStagePopupTest : public StageTestScene {
 protected:
  // The save and the current stage are set before the popup is activated, since it takes its
  // starting stage and upper limit from them.
  MoveStagePopup* Open(int saved, int current) {
    ObscuredPrefsManager::Set("Stage_Normal", ObscuredInt(saved));
    stages->currentStage = current;
    auto* go = engine::GameObject::Create<engine::RectTransform>("MoveStagePopup");
    go->SetActive(false);
    auto* popup = go->AddComponent<MoveStagePopup>();
    popup->chapterTmp = go->AddComponent<engine::Text>();
    go->SetActive(true);
    return popup;
  }
};

// Chapter buttons land on a chapter's first stage. From 95 with 100 reached, chapter 6 would start
// at 121, out of reach, so going up lands on 91, the start of the current chapter.
TEST_F(MoveStagePopupTest, StagesAndChaptersMoveWithinTheStagesReached) {
  struct Step {
    int saved, current;
    void (MoveStagePopup::*action)();
    int shown;
  } steps[] = {
      {45, 12, &MoveStagePopup::ChapterUp, 31},   {45, 31, &MoveStagePopup::ChapterUp, 31},
      {8, 5, &MoveStagePopup::ChapterDown, 1},    {100, 95, &MoveStagePopup::ChapterUp, 91},
      {100, 95, &MoveStagePopup::ChapterDown, 61}, {20, 1, &MoveStagePopup::StageDown, 1},
      {20, 20, &MoveStagePopup::StageUp, 20},     {20, 5, &MoveStagePopup::StageUp, 6},
      {20, 5, &MoveStagePopup::MoveToLastStage, 20}, {25, 3, &MoveStagePopup::ChapterUp, 11},
  };
  for (const Step& s : steps) {
    MoveStagePopup* popup = Open(s.saved, s.current);
    (popup->*s.action)();
    EXPECT_EQ(popup->_currentStage, s.shown) << "saved " << s.saved << " at " << s.current;
    // The tick lets the destruction finish, so the next case does not open its popup beside the
    // old one.
    engine::GameObject::Destroy(popup->gameObject());
    rt_->Tick();
  }
}

TEST_F(MoveStagePopupTest, ConfirmingMovesThereAndClosesEvenWhenRefused) {
  MoveStagePopup* popup = Open(40, 40);
  popup->StageDown();
  popup->MoveToCustomStage();
  EXPECT_EQ(stages->currentStage, 39);
  EXPECT_EQ(stages->GetStage(Dev::StageType::Normal), 40);  // the save is not lowered
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_EQ(popup->chapterTmp->text(), "Normal chapter 4");

  // A flow already running refuses the move; the popup closes all the same.
  popup->gameObject()->SetActive(true);
  // The move is confirmed from inside a running transition, the one moment when the flow has to
  // refuse it.
  flow->OnStageTransition().AddListener(nullptr, [popup](const StageData& d) {
    if (d.stageFlowType == Dev::StageFlowType::RepeatStage) popup->MoveToCustomStage();
  });
  popup->StageDown();
  rt_->Tick();  // the gate takes one flow a frame
  flow->StartFlow(Dev::StageFlowType::RepeatStage, 1);
  // The running flow advances from 39 to 40. The popup's own choice was not applied, yet it
  // closed.
  EXPECT_EQ(stages->currentStage, 40);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}

}  // namespace
