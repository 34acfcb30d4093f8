// The death advice: its do-not-show toggle on the steady clock, its advice buttons.

#include <gtest/gtest.h>

#include "tests/ui/PopupTestScene.h"
#include "tests/ui/ShellTestScene.h"
#include "growth/CostumeManager.h"
#include "growth/Popup_Full_Costume.h"
#include "engine/ui/Toggle.h"
#include "hud/Popup_Full_DeathOption.h"

namespace {

// Tests the death advice first in a small popup scene and then, for its costume button, on the
// booted game. In the small scene time is moved by hand through the runtime's clock, so the
// five-minute rule is tried without running the frames in between. The popup keeps one shared
// instance that outlives hiding, because its toggle and the time it was ticked must last until the
// next death; Forget drops that instance before and after each test so that neither leaks into the
// next one.
class DeathAdviceTest : public PopupScene {
 protected:
  void SetUp() override {
    PopupScene::SetUp();
    // The popup is parented to this layer, so it has to exist before the first ShowPopup.
    canvases->Ui_DeathTf = &engine::GameObject::Create<engine::RectTransform>("Ui_DeathTf", canvases->canvas.get())->transform();
    Popup_Full_DeathOption::Forget();
  }
  void TearDown() override {
    Popup_Full_DeathOption::Forget();
    PopupScene::TearDown();
  }
  // The popup on screen after a death, or none.
  static Popup_Full_DeathOption* Shown() {
    Popup_Full_DeathOption* popup = Popup_Full_DeathOption::Instance();
    return popup && popup->gameObject()->activeInHierarchy() ? popup : nullptr;
  }
  // Moves the clock without running a frame. The cast is unchecked and relies on the scene running
  // on a FixedStepClock.
  void Jump(double seconds) { static_cast<engine::FixedStepClock&>(rt_->clock()).Advance(seconds); }
};

TEST_F(DeathAdviceTest, EveryDeathShowsTheAdviceWhileTheToggleStaysOff) {
  for (int death = 0; death < 3; ++death) {
    Popup_Full_DeathOption::ShowPopup();
    Popup_Full_DeathOption* popup = Shown();
    ASSERT_NE(popup, nullptr) << death;
    EXPECT_EQ(popup->transform().parent(), canvases->Ui_DeathTf.get());
    EXPECT_FALSE(popup->toggle->isOn());
    popup->HidePopup();
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_NE(Popup_Full_DeathOption::Instance(), nullptr) << "the instance stays for the five-minute rule";
    // Ten seconds is far below five minutes, so the advice returns because the toggle is off and
    // not because a waiting time ran out.
    Jump(10);
  }
}

// The toggle switched on hides the advice for five minutes of the steady clock, then switches itself off.
TEST_F(DeathAdviceTest, TheToggleHidesTheAdviceForFiveMinutesOnTheSteadyClock) {
  struct Case {
    double after;
    bool shown;
  };
  // 4 * 60 + 59 is 299 s and still hides the advice; 300 s shows it, so the limit itself counts as
  // run out.
  for (const Case& c : {Case{4 * 60 + 59, false}, Case{5 * 60, true}}) {
    SCOPED_TRACE(c.after);
    // The first case ends 299 s after the tick with the toggle still on; 600 more seconds carry it
    // past the limit, so the second case starts with the advice showing.
    Jump(600);  // the last case's toggle has run out
    Popup_Full_DeathOption::ShowPopup();
    Popup_Full_DeathOption* popup = Shown();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(engine::EventSystem::Click(*popup->toggle));  // the player ticks "do not show"
    ASSERT_TRUE(popup->toggle->isOn());
    popup->HidePopup();
    // No frame runs between the jump and ShowPopup, so ShowPopup itself has to notice that the
    // time is up.
    Jump(c.after);
    Popup_Full_DeathOption::ShowPopup();
    EXPECT_EQ(Shown() != nullptr, c.shown);
    if (Popup_Full_DeathOption* again = Shown()) {
      EXPECT_FALSE(again->toggle->isOn()) << "shown again with the toggle off";
      again->HidePopup();
    }
    rt_->Tick();
  }
}

// Each advice button opens its screen; a screen not built (or not registered in this scene) says so as a
// menu does, never a crash.
TEST_F(DeathAdviceTest, AdviceButtonsOpenTheirScreensOrSayTheyAreComing) {
  Popup_Full_DeathOption::ShowPopup();
  Popup_Full_DeathOption* popup = Shown();
  ASSERT_NE(popup, nullptr);
  const struct {
    const char* slot;
    const char* screen;
  } cases[] = {{"Slot_Growth", "PopUp_Full_Upgrade"},
               {"Slot_ChaCostume", "PopUp_Full_Upgrade"},
               {"Slot_Buff", "Popup_full_Buff"},
               {"Slot_Ads", "Popup_Ad"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    engine::Transform* child = popup->transform().Find(c.slot);
    ASSERT_NE(child, nullptr);
    // Cleared for each button, because an old toast would be taken for this button's answer.
    AlarmPopup::ClearLastShown();
    ASSERT_TRUE(engine::EventSystem::Click(*child->gameObject()->GetComponent<engine::Button>()));
    if (AlarmPopup::LastShown().has_value())
      EXPECT_EQ(AlarmPopup::LastShown()->text, "준비 중입니다.");
    else
      EXPECT_NE(engine::GameObject::Find(c.screen), nullptr) << "neither its screen nor the coming-soon toast";
    // The first two buttons lead to the same screen, so it is destroyed after each case and a
    // frame is run; otherwise the second could pass on the screen of the first.
    if (engine::GameObject* screen = engine::GameObject::Find(c.screen)) engine::GameObject::Destroy(screen);
    rt_->Tick();
  }
}

// On the booted game: the costume advice opens the growth screen on its costume window, whose rows follow
// ownership and the worn costume.
class CostumeAdviceTest : public ShellScene {};

TEST_F(CostumeAdviceTest, TheCostumeAdviceOpensTheCostumeWindowWhereAnOwnedCostumeIsWorn) {
  Popup_Full_DeathOption::Forget();
  TapTheCostumeAdvice();
  Seconds(0.1);
  engine::GameObject* growth = engine::GameObject::Find("PopUp_Full_Upgrade");
  ASSERT_NE(growth, nullptr);
  engine::Transform* window = growth->transform().Find(Popup_Full_Costume::kWindowName);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->gameObject()->activeInHierarchy());
  const std::string summary = window->gameObject()->GetComponent<Popup_Full_Costume>()->costumeStatTmp->text();
  // Searching backwards from position 0 can only match at the start, so this asks whether the
  // summary begins with the text. The 10 is 5 from the costume plus 5 from the sword.
  EXPECT_EQ(summary.rfind("<sprite name=AtkRatio> :공격력 증가:10", 0), 0u)
      << "the first costume and sword give 5 % attack each: " << summary;

  auto row = [window](const char* name) {
    return window->Find(std::string("Page_Costume/Content/Slot_") + name)->gameObject()->GetComponent<Slot_Costume_Character>();
  };
  EXPECT_EQ(row("cha_costume_1000")->State(), CostumeBtnType::Equipped);
  EXPECT_EQ(row("cha_costume_1001")->State(), CostumeBtnType::UnPurchase);
  EXPECT_EQ(row("cha_costume_1001")->purchaseBtnTmp->text(), "<sprite name=Gem> x300");

  CostumeManager* costumes = CostumeManager::Instance();
  ServerDataMap owned = costumes->ServerData();
  // Ownership is given through the server data: the costume's value becomes 1, the records are
  // rebuilt and the data applied, and the row is then told to read its state again. It goes from
  // UnPurchase to Equip, and the click below takes it to Equipped.
  owned["cha_costume_1001"].value = 1;
  costumes->serverData = owned;
  costumes->InitRecords();
  costumes->SetServerData(owned);
  row("cha_costume_1001")->Init();
  ASSERT_EQ(row("cha_costume_1001")->State(), CostumeBtnType::Equip);
  ASSERT_TRUE(engine::EventSystem::Click(*row("cha_costume_1001")->activeBtn));
  EXPECT_EQ(costumes->CostumeType(), Dev::CharacterCostume::cha_costume_1001);
  EXPECT_EQ(row("cha_costume_1001")->State(), CostumeBtnType::Equipped) << "the costume event refreshed the rows";
  // The test never calls Init on this row, so its change from Equipped to Equip shows that wearing
  // the other costume reached it too.
  EXPECT_EQ(row("cha_costume_1000")->State(), CostumeBtnType::Equip);
}

}  // namespace
