// The rules that open features: the stage rule of menus, the two transcendent conditions, the mission
// locks on feature buttons and the level activator.

#include <gtest/gtest.h>

#include "foundation/EventManager.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/tables/TableManager.h"
#include "growth/LvManager.h"
#include "growth/UpgradeManager.h"
#include "rewards/MissionManager.h"
#include "tests/ui/ShellTestScene.h"
#include "hud/GlobalConfigLocker.h"
#include "growth/UnlockConditionUtil.h"

namespace {

// Checks the rules that open features from both sides of their limits: the stage a menu needs, the
// levels behind the transcendent tabs, the mission step behind a locked button, and the level
// activator. The locker tests build a small feature from a button, a cover with its own button and
// a locker, then move the mission step and send the mission event to make the locker look again.
// The other tests write the stage or the levels straight into the managers and ask the rule.
class ContentLockTest : public ShellScene {
 protected:
  struct Feature {
    engine::GameObject* go;
    engine::GameObject* cover;
    engine::Button* button;
    engine::Button* coverButton;
    GlobalConfigLocker* locker;
  };
  Feature MakeFeature(Dev::ContentType type, LockerType kind, bool isScale = false) {
    Feature f{};
    f.go = engine::GameObject::Create<engine::RectTransform>("Feature");
    // The object stays off until every field of the locker is set, so that its start-up does not
    // run on half-filled references.
    f.go->SetActive(false);
    f.button = f.go->AddComponent<engine::Button>();
    f.cover = engine::GameObject::Create<engine::RectTransform>("Lock", &f.go->transform());
    f.coverButton = f.cover->AddComponent<engine::Button>();
    f.locker = f.go->AddComponent<GlobalConfigLocker>();
    f.locker->contentType = type;
    f.locker->lockerType = kind;
    f.locker->lockGo = f.cover;
    f.locker->btn = f.button;
    f.locker->lockObjectbtn = f.coverButton;
    f.locker->isScale = isScale;
    f.go->SetActive(true);
    Seconds(0.1);
    return f;
  }
  void ReceiveMission(int step) {
    // The step is set before the event goes out, because those who listen read the current step
    // when they are called.
    MissionManager::Instance()->SetLv(step);
    EventManager::Instance()->onMissionReceived.Invoke();
    Seconds(0.1);
  }
};

TEST_F(ContentLockTest, AMenuOpensFromItsConfiguredStage) {
  // Each limit is tried one stage below and exactly on it, such as 49 and 50, so a rule that
  // opened only above the stage would fail.
  struct Case {
    int stage;
    const char* key;
    bool open;
  } cases[] = {
      {1, "openBtn_DungeonCandyBtn", false}, {49, "openBtn_DungeonCandyBtn", false},
      {50, "openBtn_DungeonCandyBtn", true}, {299, "openBtn_evolutionBtn", false},
      {300, "openBtn_evolutionBtn", true},   {149, "openBtn_ScoutBtn", false},
      {150, "openBtn_ScoutBtn", true},       {1, "openBtn_NoSuchKey", true},  // a missing key reads 0
  };
  for (const Case& c : cases) {
    ObscuredPrefsManager::Set<ObscuredInt>("Stage_Normal", ObscuredInt(c.stage));
    EXPECT_EQ(UnlockConditionUtil::GlobalMenuOpen(c.key), c.open) << c.key << " at " << c.stage;
  }
}

TEST_F(ContentLockTest, TheTranscendentTabsOpenAtTheirLevels) {
  UpgradeManager* upgrades = UpgradeManager::Instance();
  ASSERT_FALSE(upgrades->artfactsDatas.empty());
  engine::GameObject* lock = engine::GameObject::Create("Lock");
  for (ArtifactData& artifact : upgrades->artfactsDatas) artifact.lv = 100;
  // One artifact a level short keeps the tab locked: with all the others at 100 and the last at
  // 99, the answer is still no, so the rule needs every artifact and not just the first.
  upgrades->artfactsDatas.back().lv = 99;
  EXPECT_FALSE(UnlockConditionUtil::TranscendentArtifactOpen(lock));
  EXPECT_TRUE(lock->activeSelf());
  upgrades->artfactsDatas.back().lv = 100;
  EXPECT_TRUE(UnlockConditionUtil::TranscendentArtifactOpen(lock));
  EXPECT_FALSE(lock->activeSelf());

  // The artifact check has just hidden this lock, so it is switched on again before the growth
  // check uses it.
  lock->SetActive(true);
  upgrades->growthDatas[0].Lv = 999;
  EXPECT_FALSE(UnlockConditionUtil::TranscendentGrowthOpen(lock));
  upgrades->growthDatas[0].Lv = 1000;
  EXPECT_TRUE(UnlockConditionUtil::TranscendentGrowthOpen(lock));
  EXPECT_FALSE(lock->activeSelf());
  // The lock object is optional; with null the call only answers the condition.
  EXPECT_TRUE(UnlockConditionUtil::TranscendentGrowthOpen(nullptr));
}

TEST_F(ContentLockTest, AFeatureOpensAtExactlyItsMissionStep) {
  Feature shop = MakeFeature(Dev::ContentType::Shop, LockerType::LockObject, /*isScale=*/true);
  // The step is read from the mission table, so the test follows the table and has no number of
  // its own to keep up to date.
  const int step = *TableManager::Instance()->entityMission->GetMissionIndexByContentType(
      static_cast<int>(Dev::ContentType::Shop));
  EXPECT_TRUE(shop.cover->activeSelf());
  EXPECT_FALSE(shop.button->interactable());
  EXPECT_EQ(shop.go->transform().localScale().x, 0) << "invisible until open";

  AlarmPopup::ClearLastShown();
  // While locked the feature has scale 0 and offers no area to tap, so the cover's click is raised
  // directly.
  shop.coverButton->onClick.Invoke();
  EXPECT_EQ(LastToast(), "미션 " + std::to_string(step) + " 오픈");

  // One step early must change nothing; the step itself opens the feature, so the limit is
  // inclusive.
  ReceiveMission(step - 1);
  EXPECT_TRUE(shop.cover->activeSelf());
  ReceiveMission(step);
  EXPECT_FALSE(shop.cover->activeSelf());
  EXPECT_TRUE(shop.button->interactable());
  EXPECT_FALSE(shop.locker->enabled()) << "a plain button from now on";
  EXPECT_EQ(shop.go->transform().localScale().x, 1);
}

TEST_F(ContentLockTest, AContentTypeWithoutAMissionStaysLockedAndItsCoverSaysNothing) {
  Feature none = MakeFeature(Dev::ContentType::None, LockerType::EnableBtn);
  // No mission names this content type, so even a step of 40 leaves the cover on and the button
  // off.
  ReceiveMission(40);
  EXPECT_TRUE(none.cover->activeSelf());
  EXPECT_FALSE(none.button->interactable());
  AlarmPopup::ClearLastShown();
  none.coverButton->onClick.Invoke();
  // The cover's click shows no toast at all, as there is no step to name.
  EXPECT_FALSE(AlarmPopup::LastShown().has_value());
}

TEST_F(ContentLockTest, TheTranscendentLockerFollowsTheArtifacts) {
  Feature feature = MakeFeature(Dev::ContentType::TranscendentArtifact, LockerType::Custom);
  EXPECT_TRUE(feature.cover->activeSelf());
  feature.coverButton->onClick.Invoke();
  EXPECT_EQ(LastToast(), "모든 유물을 최대 레벨로 올려야 열립니다.");
  UpgradeManager* upgrades = UpgradeManager::Instance();
  for (ArtifactData& artifact : upgrades->artfactsDatas) artifact.lv = 100;
  // The artifact levels were written without any event; the mission event is what makes the locker
  // check its condition again.
  ReceiveMission(1);
  EXPECT_FALSE(feature.cover->activeSelf());
  EXPECT_TRUE(feature.button->interactable());
}

TEST_F(ContentLockTest, TheLevelActivatorOnlySwitchesOn) {
  engine::GameObject* target = engine::GameObject::Create("Target");
  target->SetActive(false);
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  holder->SetActive(false);
  auto* activator = holder->AddComponent<LvObjectActivator>();
  activator->openLv = 3;
  activator->openObject = {target};
  holder->SetActive(true);
  // Activating the holder runs its first check at the starting level, which must leave the target
  // off.
  EXPECT_FALSE(target->activeSelf());
  // Equal to openLv, so reaching the level is enough to switch the target on.
  LvManager::Instance()->Lv = 3;
  activator->Init();
  EXPECT_TRUE(target->activeSelf());
  // Back below the limit, Open must leave the target as it is: the activator never switches it off
  // again.
  LvManager::Instance()->Lv = 1;
  activator->Open();
  EXPECT_TRUE(target->activeSelf());
}

}  // namespace
