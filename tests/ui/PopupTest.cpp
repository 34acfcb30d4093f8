// Toast slots, the input blocker, the information popup's countdown and the drop-label queue.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/Pooling.h"
#include "tests/ui/PopupTestScene.h"
#include "ui/BlackoutPanel.h"
#include "ui/BtnCloseSystem.h"
#include "ui/InfoPopup.h"
#include "ui/UiBuilder.h"
#include "ui/PopupManager.h"

namespace {

// Reads the first text found on the object or below it. The component must have one, as the result
// is not checked for null.
std::string TextOf(engine::Component* c) { return c->gameObject()->GetComponentInChildren<engine::Text>()->text(); }

class ToastTest : public PopupScene {};

TEST_F(ToastTest, ASecondToastOfATypeReplacesTheFirstAndRestartsItsTime) {
  AlarmPopup::Show("first", AlarmPopupType::Temporary, 2);
  // The slot holds the toast that is up now. The raw pointer is kept so that later lines can tell
  // whether the same object is used again.
  AlarmPopup* toast = AlarmPopup::_temporaryInstance.get();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->transform().parent(), canvases->TopTextAnchor.get());
  Seconds(1.5);  // scaled in, waiting out its 2 s

  AlarmPopup::Show("second", AlarmPopupType::Temporary, 2);
  EXPECT_EQ(AlarmPopup::_temporaryInstance.get(), toast) << "one object";
  EXPECT_EQ(TextOf(toast), "second");
  EXPECT_EQ(canvases->TopTextAnchor.get()->childCount(), 1);

  // The first toast would have closed at 0.15 + 2.0 + 0.1 = 2.25 s. The second was shown at 1.5 s
  // and this step ends at 3.55 s, just before its own wait ends at 3.65 s. A close step left over
  // from the first would have hidden it by now.
  Seconds(0.15 + 2.0 - 0.1);  // the first close step would have ended long ago
  EXPECT_TRUE(toast->gameObject()->activeSelf()) << "up 2 s after the second scale-in";
  EXPECT_FLOAT_EQ(toast->transform().localScale().y, 1.0f);
  // Ends at 3.85 s, past the second toast's scale-out, which is over at 3.75 s.
  Seconds(0.3);
  EXPECT_FALSE(toast->gameObject()->activeSelf());
  EXPECT_EQ(AlarmPopup::_temporaryInstance.get(), nullptr) << "slot emptied";
  EXPECT_TRUE(pools->IsIdleInPool(toast->gameObject())) << "returned once, to its pool";

  // The slot is empty by now, so the same pointer can only come back by way of the pool.
  AlarmPopup::Show("third", AlarmPopupType::Temporary, 2);
  EXPECT_EQ(AlarmPopup::_temporaryInstance.get(), toast) << "the pooled toast is taken again";
  EXPECT_EQ(TextOf(toast), "third");
}

TEST_F(ToastTest, AReShowWhileScalingOutCancelsTheCloseStep) {
  AlarmPopup::Show("first", AlarmPopupType::Temporary, 1);
  AlarmPopup* toast = AlarmPopup::_temporaryInstance.get();
  // Stops at 1.19 s, between the start of the scale-out at 1.15 s and its end at 1.25 s. The two
  // assertions below confirm that moment: still active, but already shrinking.
  Seconds(0.15 + 1.0 + 0.04);  // inside the 0.1 s scale-out
  ASSERT_TRUE(toast->gameObject()->activeSelf());
  ASSERT_LT(toast->transform().localScale().y, 1.0f);
  AlarmPopup::Show("again", AlarmPopupType::Temporary, 1);
  // Runs to 2.28 s, well past the 1.25 s at which the old scale-out would have ended and just
  // short of 2.34 s, when the new wait ends. A step that was not cancelled would show up here as
  // an inactive toast.
  Seconds(0.15 + 1.0 - 0.06);
  EXPECT_TRUE(toast->gameObject()->activeSelf()) << "the old scale-out did not pool it";
  Seconds(0.3);
  EXPECT_FALSE(toast->gameObject()->activeSelf());
}

// Each type has its own slot, so one does not replace the other as two toasts of the same type do.
TEST_F(ToastTest, TemporaryAndPersistentAreTwoToastsTheLaterOnTop) {
  AlarmPopup::Show("temp", AlarmPopupType::Temporary, 2);
  AlarmPopup::Show("게임 세이브 중입니다.", AlarmPopupType::Persistent, 5);
  AlarmPopup* temp = AlarmPopup::_temporaryInstance.get();
  AlarmPopup* persistent = AlarmPopup::_persistentInstance.get();
  ASSERT_TRUE(temp && persistent);
  EXPECT_NE(temp, persistent);
  EXPECT_EQ(persistent->transform().parent(), canvases->TopTextAnchor.get());
  EXPECT_EQ(persistent->transform().GetSiblingIndex(), 1) << "the later one draws on top";
  // The anchor is the canvas's last child. Later siblings draw over earlier ones, so toasts appear
  // above the other children of the canvas.
  EXPECT_EQ(canvases->TopTextAnchor.get()->GetSiblingIndex(), canvases->canvas.get()->childCount() - 1);
}

TEST_F(ToastTest, ToastsRunOnUnscaledTime) {
  // With the scale at 0, scaled time stands still and a toast that used it would stay up for good.
  // The scene's TearDown sets the scale back to 1.
  engine::Time::SetTimeScale(0);
  AlarmPopup::Show("paused", AlarmPopupType::Temporary, 2);
  AlarmPopup* toast = AlarmPopup::_temporaryInstance.get();
  // Longer than the whole life of a 2 s toast: 0.15 in, 2.0 up and 0.1 out make 2.25 s.
  Seconds(2.5);
  EXPECT_FALSE(toast->gameObject()->activeSelf()) << "cleared while the game is paused";
}

class BlackoutTest : public PopupScene {};

TEST_F(BlackoutTest, BlocksInputUntilOneOffWhateverTheOns) {
  BlackoutPanel::Show(false);
  EXPECT_EQ(BlackoutPanel::_instance.get(), nullptr) << "an early off makes nothing";

  // The button is put on the canvas before the panel exists, so the panel, made later under the
  // same parent, comes after it and covers it.
  engine::GameObject* buttonObject = engine::GameObject::Create<engine::RectTransform>("Button", canvases->canvas.get());
  static_cast<engine::RectTransform&>(buttonObject->transform()).SetSizeDelta({200, 100});
  buttonObject->AddComponent<engine::Image>();
  auto* button = buttonObject->AddComponent<engine::Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  rt_->Tick();
  engine::EventSystem::Click(*button);
  rt_->Tick();
  // A check on the test itself: the button does react to the pointer. Without it, the missing
  // click further down could have some other cause than the panel.
  ASSERT_EQ(clicks, 1);

  BlackoutPanel::Show(true);
  // Switched on twice on purpose, so that the single off below can tell a plain switch from a
  // counter.
  BlackoutPanel::Show(true);
  BlackoutPanel* panel = BlackoutPanel::_instance.get();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->transform().parent(), canvases->canvas.get());
  rt_->Tick();
  engine::EventSystem::Click(*button);
  rt_->Tick();
  EXPECT_EQ(clicks, 1) << "the panel swallows the click";

  BlackoutPanel::Show(false);
  EXPECT_FALSE(panel->gameObject()->activeSelf()) << "not counted: one off hides it";
  rt_->Tick();
  engine::EventSystem::Click(*button);
  rt_->Tick();
  EXPECT_EQ(clicks, 2);
  BlackoutPanel::Show(true);
  EXPECT_EQ(BlackoutPanel::_instance.get(), panel) << "kept, never made twice";
}

class InfoPopupTest : public PopupScene {};

TEST_F(InfoPopupTest, CountdownShowsEverySecondAndQuitsOneSecondAfterZero) {
  engine::LogCapture log;
  InfoPopup::SystemShow("1분후 긴급점검으로 게임이 종료됩니다.", 2);
  InfoPopup* popup = InfoPopup::_instance.get();
  ASSERT_NE(popup, nullptr);
  // A count of 2 shows three values for one second each, so the quit comes after 3 s and not 2.
  // The loop checks the text at the start of each second and that nothing has quit yet.
  const std::vector<std::string> expected = {"00:02", "00:01", "00:00"};
  for (const std::string& time : expected) {
    // The red tag has no closing tag, because the time is the last thing in the text.
    EXPECT_EQ(TextOf(popup), "1분후 긴급점검으로 게임이 종료됩니다. <color=red>" + time);
    EXPECT_EQ(quits, 0);
    Seconds(1.0);
  }
  EXPECT_EQ(quits, 1) << "one second after 00:00";
  EXPECT_TRUE(log.Contains("카운트다운 종료. 앱을 종료합니다."));
  EXPECT_TRUE(popup->gameObject()->activeSelf()) << "no close step: it stays up";
  // The scene's handler only counts quits, so the run goes on after one. The extra seconds show
  // that the finished countdown does not fire again.
  Seconds(3);
  EXPECT_EQ(quits, 1);
}

TEST_F(InfoPopupTest, CountdownMinutesAndTheEdges) {
  // 61 s splits into 61 / 60 = 1 minute and 61 % 60 = 1 second, each padded to two digits.
  InfoPopup::SystemShow("점검", 61);
  EXPECT_EQ(TextOf(InfoPopup::_instance.get()), "점검 <color=red>01:01");
  // Zero is a valid count: it shows 00:00 for its one second and then quits.
  InfoPopup::SystemShow("다시", 0);  // a new countdown replaces the running one
  EXPECT_EQ(TextOf(InfoPopup::_instance.get()), "다시 <color=red>00:00");
  Seconds(1.0);
  EXPECT_EQ(quits, 1);
  // Below zero there is nothing to show, so the quit comes inside the call without any time
  // passing. The total of 2 includes the quit from the zero count.
  InfoPopup::SystemShow("음수", -1);
  EXPECT_EQ(quits, 2) << "a negative count quits at once";
}

// The toasts are strips as wide as their texts; a stat's toast sits just above the control it speaks of and
// stays whole on the screen.
TEST_F(InfoPopupTest, AToastIsAStripAsWideAsItsTextAndAStatToastSitsJustAboveItsControl) {
  // The cast is unchecked, so it may be used only with components whose object was made with a
  // RectTransform.
  auto rect = [](engine::Component* c) -> engine::RectTransform& {
    return static_cast<engine::RectTransform&>(c->transform());
  };
  InfoPopup::Show("짧게");
  InfoPopup* popup = InfoPopup::_instance.get();
  ASSERT_NE(popup, nullptr);
  // Copied as a number, because the next Show resizes this same popup.
  const float shortWidth = rect(popup).sizeDelta().x;
  EXPECT_FLOAT_EQ(rect(popup).sizeDelta().y, InfoPopup::kHeight);
  EXPECT_LT(shortWidth, 400);
  EXPECT_EQ(rect(popup).anchoredPosition(), InfoPopup::kUsualPosition);
  InfoPopup::Show("데이터 저장 중 오류가 발생했습니다. 잠시 후 다시 시도해주세요.");
  EXPECT_GT(rect(popup).sizeDelta().x, shortWidth + 300);

  // The canvas is 1920 wide with its origin in the middle, so its left edge is at x = -960. A
  // control at x = -930 leaves only 30 units on its left, too few for half a toast, so the toast
  // is pushed right until its left side meets the edge.
  struct Case {
    engine::Vector2 control;  // the control's centre on the canvas (196 x 96)
    bool atTheLeftEdge;       // too close to the edge to be centred on it
  } cases[] = {{{-600, -450}, false}, {{-930, 0}, true}};
  for (const Case& c : cases) {
    engine::RectTransform* control = UiBuilder::Place("Btn_Upgrade", canvases->canvas.get(), engine::AnchorPreset::MiddleCenter,
                                                      engine::PivotPreset::MiddleCenter, {196, 96}, c.control);
    InfoPopup::ShowNear("<sprite name=StatusUp><sprite name=Atk> 0.30", *control);
    const engine::Vector2 at = rect(popup).anchoredPosition(), size = rect(popup).sizeDelta();
    // A position is the toast's centre, so its bottom edge is half a height lower. That edge must
    // be the control's centre plus half its height of 96, plus a gap of 6: for y = -450 that is
    // -396.
    EXPECT_NEAR(at.y - size.y / 2, c.control.y + 48 + 6, 0.5f) << "just above the control";
    if (c.atTheLeftEdge) EXPECT_NEAR(at.x - size.x / 2, -960, 0.5f) << "kept whole on the screen";
    else EXPECT_NEAR(at.x, c.control.x, 0.5f);
    engine::GameObject::Destroy(control->gameObject());
  }
  // The loop destroyed the last control, and the toast must follow almost at once, long before its
  // own 2 s are over.
  Seconds(0.1);
  EXPECT_FALSE(popup->gameObject()->activeSelf()) << "a toast leaves with the control it speaks of";
  engine::RectTransform* row = UiBuilder::Place("Row", canvases->canvas.get(), engine::AnchorPreset::MiddleCenter,
                                                engine::PivotPreset::MiddleCenter, {196, 96}, {0, 0});
  InfoPopup::ShowNear("<sprite name=StatusUp><sprite name=Atk> 0.30", *row);
  Seconds(0.5);
  EXPECT_TRUE(popup->gameObject()->activeSelf()) << "it stays while its control is on screen";
  // Hiding the row is enough, without destroying it: an inactive control counts as gone.
  row->gameObject()->SetActive(false);
  Seconds(0.1);
  EXPECT_FALSE(popup->gameObject()->activeSelf()) << "a closed panel takes its row's toast with it";
  // The row is still hidden here. Showing at the usual place must therefore drop the link to it,
  // or this toast would vanish as quickly as the last one did.
  InfoPopup::Show("짧게");
  Seconds(0.5);
  EXPECT_TRUE(popup->gameObject()->activeSelf()) << "a toast at its usual place speaks of no control";
  engine::GameObject::Destroy(row->gameObject());

  AlarmPopup::Show("짧게", AlarmPopupType::Temporary, 2);
  AlarmPopup* toast = AlarmPopup::_temporaryInstance.get();
  ASSERT_NE(toast, nullptr);
  EXPECT_LT(rect(toast).sizeDelta().x, 400) << "the toast strip too";
  EXPECT_FLOAT_EQ(rect(toast).sizeDelta().y, AlarmPopup::kHeight);
}

TEST_F(InfoPopupTest, ShowHidesAfterAMoment) {
  InfoPopup::Show("잠깐");
  InfoPopup* popup = InfoPopup::_instance.get();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(TextOf(popup), "잠깐");
  // At 2.05 s the toast is still waiting; its wait ends at 2.15 s, and the next step goes on to
  // 2.35 s.
  Seconds(0.15 + 2.0 - 0.1);
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  Seconds(0.3);
  EXPECT_FALSE(popup->gameObject()->activeSelf()) << "hidden 2 s after its scale-in";
}

// A started close always quits: a toast meanwhile neither hides nor stops it, a later notice only shortens it.
TEST_F(InfoPopupTest, AClosingCountdownOutlastsToastsAndIsOnlyShortened) {
  InfoPopup::SystemShow("다른 기기에서 로그인", 5);
  InfoPopup* popup = InfoPopup::_instance.get();
  Seconds(1.0);
  InfoPopup::Show("잠깐");
  EXPECT_EQ(InfoPopup::_instance.get(), popup) << "one popup";
  EXPECT_EQ(TextOf(popup), "다른 기기에서 로그인 <color=red>00:04");
  // What counts is the time left: 60 is later than the 4 s remaining, so neither the text nor the
  // end changes.
  InfoPopup::SystemShow("1분후 긴급점검으로 게임이 종료됩니다.", 60);
  EXPECT_EQ(TextOf(popup), "다른 기기에서 로그인 <color=red>00:04") << "a longer notice does not put it off";
  // Four seconds after the start. A count of 5 quits at 6 s, which the next step reaches exactly.
  Seconds(3.0);
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  EXPECT_EQ(quits, 0);
  Seconds(2.0);
  EXPECT_EQ(quits, 1) << "quits one second after 00:00, as first shown";

  InfoPopup::SystemShow("점검", 10);
  // 3 is sooner than the 10 s left, so this notice takes over both the text and the time, and
  // quits 4 s from now.
  InfoPopup::SystemShow("잠금", 3);
  EXPECT_EQ(TextOf(popup), "잠금 <color=red>00:03") << "a sooner notice replaces it";
  Seconds(4.0);
  EXPECT_EQ(quits, 2);
  // Reaches 14 s after the 10 s notice, which alone would have quit at 11 s, so a countdown still
  // running behind the new one would raise the total to 3.
  Seconds(10.0);
  EXPECT_EQ(quits, 2) << "the replaced countdown never quits";
}

class DropQueueTest : public PopupScene {};

TEST_F(DropQueueTest, LabelsShowOneFrameLaterThenATenthOfASecondApart) {
  auto* popups = engine::GameObject::Create("PopupManager")->AddComponent<PopupManager>();
  std::vector<engine::GameObject*> labels;
  for (const char* name : {"a", "b", "c"}) labels.push_back(engine::GameObject::Create(name));
  // Inserting a label hides it at once; the queue then shows the labels in the order they came in.
  for (engine::GameObject* label : labels) popups->InsertDropItems(label);
  for (engine::GameObject* label : labels) EXPECT_FALSE(label->activeSelf());
  rt_->Tick();
  EXPECT_TRUE(labels[0]->activeSelf());
  EXPECT_FALSE(labels[1]->activeSelf());
  Seconds(0.1);
  EXPECT_TRUE(labels[1]->activeSelf());
  EXPECT_FALSE(labels[2]->activeSelf());
  engine::GameObject* late = engine::GameObject::Create("late");
  // Added while the third label is still waiting. It goes to the end of the line and keeps the
  // same 0.1 s spacing, instead of starting a second reveal beside the first.
  popups->InsertDropItems(late);  // joins the running reveal
  Seconds(0.1);
  EXPECT_TRUE(labels[2]->activeSelf());
  Seconds(0.1);
  EXPECT_TRUE(late->activeSelf());
  // The routine waits once more after the last label before it finds the queue empty and ends.
  Seconds(0.1);
  EXPECT_FALSE(popups->dropItemRoutine.IsRunning());
}

TEST_F(DropQueueTest, CloseButtonEmptiesItsContainerBeforeClosingTheScreen) {
  engine::GameObject* screen = engine::GameObject::Create<engine::RectTransform>("Screen", canvases->canvas.get());
  screen->AddComponent<Pooling>();
  engine::GameObject* list = engine::GameObject::Create<engine::RectTransform>("List", &screen->transform());
  for (const char* name : {"row1", "row2", "row3"})
    engine::GameObject::Create<engine::RectTransform>(name, &list->transform())->AddComponent<Pooling>();
  // The other rows carry a Pooling component and this one does not. The container must still end
  // up empty, or the leftover would stay under the screen and come back with it from the pool.
  engine::GameObject::Create<engine::RectTransform>("stray", &list->transform());  // no way back to a pool
  auto* close = engine::GameObject::Create("Close", &screen->transform())->AddComponent<BtnCloseSystem>();
  close->targetTran = &screen->transform();
  close->hasChild = true;
  close->childTran = &list->transform();
  // Calls the close action directly instead of tapping. The container named by childTran is
  // handled only because hasChild is set.
  close->SetBtn();
  EXPECT_EQ(list->transform().childCount(), 0);
  EXPECT_TRUE(pools->IsIdleInPool(screen));
}

}  // namespace
