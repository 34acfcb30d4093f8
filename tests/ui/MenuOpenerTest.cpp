// Menu taps on the booted game screen, through the pointer: the refusals in their order, the level and
// stage locks, and the menus that open once unlocked.

#include <gtest/gtest.h>

#include "ui/BlackoutPanel.h"
#include "ui/InfoPopup.h"

#include <functional>
#include <string>

#include "engine/base/Log.h"
#include "foundation/ObscuredPrefsManager.h"
#include "growth/LvManager.h"
#include "rewards/MissionManager.h"
#include "rewards/QuestViews.h"
#include "server/Popup_Chat.h"
#include "stages/StageManager.h"
#include "tests/ui/ShellTestScene.h"
#include "ui/MenuOpener.h"

namespace {
using engine::LogCapture;
using engine::LogLine;

// Adds a lookup for open popups to the shell scene, whose taps, toasts, language and connection
// switches the tests drive.
class MenuOpenerTest : public ShellScene {
 protected:
  // Gives null both for a popup that does not exist and for one that exists but is hidden, itself
  // or through a parent. A closed popup kept for later use therefore counts as not open.
  engine::GameObject* Popup(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go && go->activeInHierarchy() ? go : nullptr;
  }
};

// One row of the refusal table: the button to tap, the state to break first and the toast
// expected. The setup receives the fixture because the language and the connection are changed
// through it.
struct Refusal {
  const char* name;
  const char* button;
  std::function<void(MenuOpenerTest&)> setUp;
  const char* toast;  // empty: nothing shown
};

// Each case breaks one rule (and, for loading, every later one too) and taps the settings button, which
// otherwise opens its popup.
TEST_F(MenuOpenerTest, ATapRefusesInOrderAndOpensNothing) {
  // The first row breaks loading, connection and stage together yet expects only the loading
  // toast, which shows that loading is checked first. The other rows start from the playable state
  // and change one thing at most; the level and stage rows need no broken state, as a new player
  // is at level 1.
  const Refusal cases[] = {
      {"loading, even offline", "Btn_Setting",
       [](MenuOpenerTest& t) {
         Admin::Instance()->SetFirstStartCompleted(false);
         t.SetOnline(false);
         StageManager::Instance()->currentStageType = Dev::StageType::DungeonGold;
       },
       "로딩중입니다."},
      {"offline", "Btn_Setting", [](MenuOpenerTest& t) { t.SetOnline(false); }, ""},
      {"dungeon (Korean)", "Btn_Setting",
       [](MenuOpenerTest&) { StageManager::Instance()->currentStageType = Dev::StageType::DungeonCandy; },
       "던전 모드 중에는 불가능합니다."},
      {"dungeon (English)", "Btn_Setting",
       [](MenuOpenerTest& t) {
         t.SetLanguage(LanguageType::En);
         StageManager::Instance()->currentStageType = Dev::StageType::DungeonClass;
       },
       "This action is not available during Dungeon Mode."},
      {"mission pointer leads", "Btn_Setting", [](MenuOpenerTest&) { MissionManager::Instance()->menuOpenLock = true; },
       ""},
      {"level below (Korean)", "Btn_Archivement", [](MenuOpenerTest&) {},
       "레벨이 부족합니다. 레벨.5 이후 컨텐츠 오픈됩니다. (현재레벨.1)"},
      {"level below (English)", "Btn_Archivement", [](MenuOpenerTest& t) { t.SetLanguage(LanguageType::En); },
       "Your level is too low. This content unlocks at level 5. (Current level: 1)"},
      {"mail below its level stays Korean", "Btn_Post", [](MenuOpenerTest& t) { t.SetLanguage(LanguageType::En); },
       "레벨이 부족합니다. 레벨.3 이후 컨텐츠 오픈됩니다. (현재레벨.1)"},
      {"stage lock is silent", "Btn_Dungeon", [](MenuOpenerTest&) {}, ""},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    c.setUp(*this);
    // The last toast is remembered between taps. Without this, a silent refusal such as the
    // offline one would read the toast of the row before it.
    AlarmPopup::ClearLastShown();
    Tap(c.button, /*keepOnline=*/false);
    EXPECT_EQ(LastToast(), c.toast);
    EXPECT_EQ(Popup(GameScreen::kSettingPopup), nullptr);
    // Back to a playable state for the next case. The offline refusal leaves its input blocker on for the
    // run (the player restarts to reconnect); the next case is a new start, without it.
    BlackoutPanel::Show(false);
    // The popup exists only if something has shown it, hence the null check.
    if (InfoPopup* info = InfoPopup::_instance.get()) info->gameObject()->SetActive(false);
    // All rows share one booted scene, so whatever a setup may have changed is put back here. A
    // flag left behind, such as the menu lock, would refuse the taps of the rows that follow. A
    // row that breaks something new needs its reset added here.
    Admin::Instance()->SetFirstStartCompleted(true);
    StageManager::Instance()->currentStageType = Dev::StageType::Normal;
    MissionManager::Instance()->menuOpenLock = false;
    SetLanguage(LanguageType::Ko);
    SetOnline(true);
  }
}

TEST_F(MenuOpenerTest, TheSettingsButtonOpensItsPopupOnTheCanvas) {
  Tap("Btn_Setting");
  engine::GameObject* popup = Popup(GameScreen::kSettingPopup);
  ASSERT_NE(popup, nullptr);
  // No toast means that no refusal spoke on the way to the popup.
  EXPECT_FALSE(AlarmPopup::LastShown().has_value());
  EXPECT_EQ(popup->transform().parent()->gameObject()->name(), "Canvas");
}

TEST_F(MenuOpenerTest, LockedMenusOpenOnceTheirLevelOrStageIsReached) {
  // Exactly the level named in the refusal toast, so the limit is inclusive: 5 opens the menu.
  LvManager::Instance()->Lv = 5;
  Tap("Btn_Archivement");
  engine::GameObject* achievements = Popup("popup_full_achievementMain");
  ASSERT_NE(achievements, nullptr) << "from level 5 the achievements open";
  // Closes the achievements through their own button, so that the dungeon taps start from the game
  // screen again.
  engine::EventSystem::Click(*achievements->GetComponent<popup_full_achievementMain>()->closeBtn);

  // 49 and then 50 stand on either side of the configured stage. The first tap must stay silent
  // and the second must open the menu, so this limit is inclusive too.
  ObscuredPrefsManager::Set<ObscuredInt>("Stage_Normal", ObscuredInt(49));
  AlarmPopup::ClearLastShown();
  Tap("Btn_Dungeon");
  EXPECT_FALSE(AlarmPopup::LastShown().has_value()) << "below the configured stage 50";
  ObscuredPrefsManager::Set<ObscuredInt>("Stage_Normal", ObscuredInt(50));
  SetLanguage(LanguageType::En);
  Tap("Btn_Dungeon");
  EXPECT_NE(Popup("PopUp_Full_DungeonMain"), nullptr) << "from stage 50 the dungeon menu opens";
  EXPECT_FALSE(AlarmPopup::LastShown().has_value());
}

TEST_F(MenuOpenerTest, AMissingScreenIsLoggedOncePerName) {
  // A button whose screen is not built yet.
  MenuOpener* opener = engine::GameObject::Find("Btn_Shop")->GetComponent<MenuOpener>();
  ASSERT_NE(opener, nullptr);
  // Points a real button at a name that has no screen, so the tap passes the usual checks and
  // fails only at finding the screen.
  opener->menuName = "Popup_NotBuiltYet";
  LogCapture log;
  Tap("Btn_Shop");
  Seconds(2.5);
  Tap("Btn_Shop");
  // Counts the log lines that contain the name instead of comparing whole messages, so the wording
  // may change. Two taps must give one line, while the player still gets a toast.
  int lines = 0;
  for (const LogLine& line : log.lines()) lines += line.text.find("Popup_NotBuiltYet") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(LastToast(), "준비 중입니다.");
}

TEST_F(MenuOpenerTest, ChatSkipsTheDungeonCheck) {
  StageManager::Instance()->currentStageType = Dev::StageType::DungeonGold;
  Tap("Btn_Chat");
  ASSERT_NE(Popup_Chat::Instance(), nullptr) << "the chat opener has no dungeon step";
  EXPECT_TRUE(Popup_Chat::Instance()->gameObject()->activeInHierarchy());
  EXPECT_EQ(LastToast(), "");
  // The stage type has not changed since the chat opened. This refusal proves that the dungeon
  // state was in force and that the chat opener really passed it by.
  Tap("Btn_Setting");
  EXPECT_EQ(LastToast(), "던전 모드 중에는 불가능합니다.");
}

}  // namespace
