// The ad screens on the booted game: the game screen's "Btn_Buff" and "Btn_Ad" and the death advice's
// buff and ad buttons open the buff popup and the ad popup; the ad popup lists the 18 goods ads with their
// day counts; a running buff shows its badge beside the stage display with its seconds left.

#include <gtest/gtest.h>

#include <cmath>

#include "economy/AdManager.h"
#include "economy/AdSlot.h"
#include "economy/Popup_Ad.h"
#include "tests/ui/ShellTestScene.h"

namespace {

// Opens the buff popup and the ad popup from the game screen's buttons and from the death advice,
// then checks the ad list and the badge of a running buff. Each test first waits up to ten seconds
// for the ad manager to be ready. Popups are looked up by their template name and count as open
// only while active in the hierarchy, so Close merely switches them off and runs a frame.
class AdScreensTest : public ShellScene {
 protected:
  static engine::GameObject* Open(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go && go->activeInHierarchy() ? go : nullptr;
  }
  void Close(const char* name) {
    if (engine::GameObject* go = Open(name)) go->SetActive(false);
    rt_->Tick();
  }
};

TEST_F(AdScreensTest, TheMenuButtonsAndTheDeathAdviceOpenTheTwoPopups) {
  ASSERT_TRUE(TickUntil([] { return AdManager::Instance() && AdManager::Instance()->isInit; }, 10));
  const struct {
    const char* button;
    const char* popup;
  } menus[] = {{"Btn_Buff", Popup_full_Buff::kTemplate}, {"Btn_Ad", Popup_Ad::kTemplate}};
  for (const auto& m : menus) {
    SCOPED_TRACE(m.button);
    Tap(m.button);
    Seconds(0.1);
    EXPECT_NE(Open(m.popup), nullptr) << LastToast();
    // Closed before the next case, since the advice buttons below open the same two popups and
    // would otherwise pass on one left open.
    Close(m.popup);
  }
  const struct {
    const char* slot;
    const char* popup;
  } advice[] = {{"Slot_Buff", Popup_full_Buff::kTemplate}, {"Slot_Ads", Popup_Ad::kTemplate}};
  for (const auto& a : advice) {
    SCOPED_TRACE(a.slot);
    // The advice is shown afresh for each button and hidden at the end of the round.
    Popup_Full_DeathOption::ShowPopup();
    Popup_Full_DeathOption* popup = Popup_Full_DeathOption::Instance();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(engine::EventSystem::Click(*popup->transform().Find(a.slot)->gameObject()->GetComponent<engine::Button>()));
    Seconds(0.1);
    EXPECT_NE(Open(a.popup), nullptr) << LastToast();
    Close(a.popup);
    popup->HidePopup();
  }
}

TEST_F(AdScreensTest, TheAdPopupListsTheGoodsAdsAndARunningBuffShowsItsBadge) {
  ASSERT_TRUE(TickUntil([] { return AdManager::Instance() && AdManager::Instance()->isInit; }, 10));
  Tap("Btn_Ad");
  Seconds(0.1);
  engine::GameObject* popup = Open(Popup_Ad::kTemplate);
  ASSERT_NE(popup, nullptr);
  int slots = 0;
  // Walks the manager's claim order and looks for one slot per type by name; the count afterwards
  // notices a type added to or dropped from that order.
  for (AdProductType type : AdManager::ClaimAllOrder()) {
    engine::Transform* child = popup->transform().Find("Slot_" + EnumToString(type));
    ASSERT_NE(child, nullptr) << EnumToString(type);
    AdSlot* slot = child->gameObject()->GetComponent<AdSlot>();
    EXPECT_EQ(slot->buyCountTmp->text(), "구매가능 0/5") << EnumToString(type);
    EXPECT_EQ(slot->buyBtnTmp->text(), "광고보기");
    ++slots;
  }
  EXPECT_EQ(slots, 18);
  Close(Popup_Ad::kTemplate);

  engine::GameObject* badge = engine::GameObject::Find("BuffListener_AD_AtkUp");
  ASSERT_NE(badge, nullptr);
  engine::Transform* shown = badge->transform().Find("Badge");
  // The badge must be off before the buff starts, or its being on later would prove nothing.
  EXPECT_FALSE(shown->gameObject()->activeSelf());
  AdManager::Instance()->StartAd(AdProductType::AD_AtkUp, true);
  Seconds(2.05);
  EXPECT_TRUE(shown->gameObject()->activeSelf());
  // The expected text comes from the ad's own remaining time, read after the wait, so the label
  // must have kept counting. It is rounded to the nearest second: 57.6 s left reads 58.
  const float left = AdManager::Instance()->GetAdDataByType(AdProductType::AD_AtkUp)->SaveTime();
  EXPECT_EQ(shown->Find("Time/Label")->gameObject()->GetComponent<engine::Text>()->text(),
            std::to_string(static_cast<long>(std::lround(left))));
}

}  // namespace
