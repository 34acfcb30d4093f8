// The player's switches: written true on the first run, flipped by the settings rows through the pointer
// with both events, kept across a restart, and read back as on when stored as another kind.

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "foundation/EventManager.h"
#include "foundation/KeyUtil.h"
#include "foundation/ObscuredPrefsManager.h"
#include "tests/ui/ShellTestScene.h"
#include "ui/SettingManager.h"
#include "server/Popup_Account.h"
#include "server/SaveManager.h"
#include "ui/Slot_Setting.h"

namespace {

// Reaches the settings rows on the booted game screen. The first use of a row opens the popup and
// later ones find it again.
class SettingsTest : public ShellScene {
 protected:
  // Opens the popup through its button only if no such object is found, so tests can ask for a row
  // at any point. Returns null when no row has the type.
  Slot_Setting* Row(SettingType type) {
    engine::GameObject* popup = engine::GameObject::Find(GameScreen::kSettingPopup);
    if (!popup) {
      ObscuredPrefsManager::Set<std::string>(KeyUtil::LocaleKey, "Ko");  // the choice the title saves
      Tap("Btn_Setting");
      popup = engine::GameObject::Find(GameScreen::kSettingPopup);
    }
    for (Slot_Setting* row : popup->GetComponentsInChildren<Slot_Setting>())
      if (row->settingType == type) return row;
    return nullptr;
  }
  // Looks the row up anew on each call, so it gives the text as it is now. The type must have a
  // row, since the result is not checked.
  std::string Label(SettingType type) { return Row(type)->nameTmp->text(); }
};

TEST_F(SettingsTest, AFirstRunWritesEverySwitchOnAndTheRowsSaySo) {
  SettingManager* settings = SettingManager::Instance();
  ASSERT_TRUE(settings->isInit);
  ASSERT_EQ(settings->SettingData.size(), 7u);
  // The list is in enum order, so a switch's number is also its index, and the enum's name is the
  // key it is stored under. Renaming or reordering the values would therefore affect saved
  // settings.
  for (int i = 0; i < 7; ++i) {
    const auto type = static_cast<SettingType>(i);
    SCOPED_TRACE(EnumToString(type));
    EXPECT_EQ(settings->SettingData[static_cast<size_t>(i)].settingType, type);
    EXPECT_TRUE(settings->GetSettingValue(type));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(EnumToString(type)));
    EXPECT_TRUE(ObscuredPrefsManager::GetAllKeys().count(EnumToString(type))) << "in the whole-save export";
  }
  // Not every label follows the ON and OFF pattern. The power saving row says OFF although its
  // switch is stored as true, the coupon and help rows have fixed names, and the chat row has no
  // text.
  const std::pair<SettingType, const char*> rows[] = {
      {SettingType::Setting_SfxSound, "SFX ON"},          {SettingType::Setting_BgmSound, "BGM ON"},
      {SettingType::Setting_Dialogue, "캐릭터대사 ON"},   {SettingType::Setting_Coupon, "쿠폰입력"},
      {SettingType::Setting_PowerSaving, "저사양모드 OFF"}, {SettingType::Setting_Chat, ""},
      {SettingType::Setting_Help, "도움 및 지원"}};
  for (const auto& [type, text] : rows) EXPECT_EQ(Label(type), text) << EnumToString(type);
}

TEST_F(SettingsTest, TheAccountRowOpensTheAccountPopup) {
  // Called for its side effect only: the account button cannot be found until the popup exists.
  Row(SettingType::Setting_SfxSound);  // the popup open
  engine::GameObject* row = engine::GameObject::Find("Btn_Account");
  ASSERT_TRUE(row);
  const auto* label = row->GetComponentInChildren<engine::Text>();
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), "계정");
  // Read before the tap because this button does two things: it opens the account popup and also
  // flips the chat switch it carries.
  const bool chat = SettingManager::Instance()->GetSettingValue(SettingType::Setting_Chat);
  ASSERT_TRUE(engine::EventSystem::Click(*row->GetComponent<engine::Button>()));
  EXPECT_NE(SettingManager::Instance()->GetSettingValue(SettingType::Setting_Chat), chat) << "the row's switch still flips";
  engine::GameObject* popup = engine::GameObject::Find(Popup_Account::kTemplate);
  ASSERT_TRUE(popup);
  EXPECT_TRUE(popup->activeInHierarchy());
  EXPECT_TRUE(popup->GetComponent<Popup_Account>());
}

TEST_F(SettingsTest, ARowTapFlipsSavesAndRaisesBothEvents) {
  // Two separate events are watched. The one on the bus tells which switch changed and its new
  // value; the one on the switch itself carries no arguments, so its calls are just counted.
  std::vector<std::pair<SettingType, bool>> bus;
  int own = 0;
  EventManager::Instance()->SettingEvent.AddListener(nullptr, [&](SettingType t, bool on) { bus.push_back({t, on}); });
  SettingManager::Instance()->Find(SettingType::Setting_SfxSound)->SettingEvent.AddListener(nullptr, [&] { ++own; });

  Slot_Setting* sfx = Row(SettingType::Setting_SfxSound);
  ASSERT_TRUE(engine::EventSystem::Click(*sfx->thisBtn.get()));
  EXPECT_EQ(sfx->nameTmp->text(), "SFX OFF");
  // The fallback is the opposite of the expected value, here and after the second tap. A key that
  // was not written would return the fallback and fail the check.
  EXPECT_FALSE(engine::PlayerPrefs::GetBool("Setting_SfxSound", true)) << "saved at once";
  ASSERT_TRUE(engine::EventSystem::Click(*sfx->thisBtn.get()));
  EXPECT_EQ(sfx->nameTmp->text(), "SFX ON");
  EXPECT_TRUE(engine::PlayerPrefs::GetBool("Setting_SfxSound", false));
  // Both the order and the values matter: each event must carry the state after its flip, first
  // off and then on.
  EXPECT_EQ(bus, (std::vector<std::pair<SettingType, bool>>{{SettingType::Setting_SfxSound, false},
                                                            {SettingType::Setting_SfxSound, true}}));
  EXPECT_EQ(own, 2);
}

TEST_F(SettingsTest, AStoredOffSurvivesARestartAndAnotherKindReadsOn) {
  // The switch starts as true, so one tap stores false, which is the value the restart below must
  // bring back.
  ASSERT_TRUE(engine::EventSystem::Click(*Row(SettingType::Setting_PowerSaving)->thisBtn.get()));
  EXPECT_EQ(Label(SettingType::Setting_PowerSaving), "저사양모드 ON") << "the low-spec row is inverted";
  // Puts a string where a switch is expected, to see how a value of another kind is read.
  engine::PlayerPrefs::SetString("Setting_Dialogue", "yes");

  // A second manager stands in for a new start. It shares nothing with the first but the stored
  // preferences, so what it reports was read from there.
  engine::GameObject* restarted = engine::GameObject::Create("Restarted");
  auto* settings = restarted->AddComponent<SettingManager>();
  settings->Build();
  // The first run fills in true only for keys that are absent. If Build wrote the defaults every
  // time, the player's choice would be lost here.
  EXPECT_FALSE(settings->GetSettingValue(SettingType::Setting_PowerSaving)) << "the key exists: not rewritten";
  EXPECT_TRUE(settings->GetSettingValue(SettingType::Setting_Dialogue));
  EXPECT_TRUE(settings->GetSettingValue(SettingType::Setting_SfxSound));
}

}  // namespace

namespace {
TEST_F(SettingsTest, TheSaveButtonAsksTheAutosaveForASave) {
  // The booted scene is given its own SaveManager, as the button needs one to receive the request.
  engine::GameObject::Create("SaveManager")->AddComponent<SaveManager>();
  Row(static_cast<SettingType>(0));  // opens the popup
  engine::GameObject* button = engine::GameObject::Find("Btn_GameSave");
  ASSERT_NE(button, nullptr);
  // Joins all the texts under the button, so the check does not depend on how many text objects
  // the label is made of.
  std::string label;
  for (engine::Text* text : button->GetComponentsInChildren<engine::Text>()) label += text->text();
  EXPECT_EQ(label, "게임 저장");
  // Capturing starts only after the popup is open, so the line checked below was logged by the tap
  // or the frame before it.
  engine::LogCapture log;
  rt_->Tick();
  ASSERT_TRUE(engine::EventSystem::Click(*button->GetComponent<engine::Button>()));  // through the pointer
  // No save sync is set up here, so nothing is saved. The line logged for that case is the sign
  // that the request arrived.
  EXPECT_TRUE(log.Contains("[SaveManager] no save sync")) << "the tap reached the autosave's save routine";
}
}  // namespace
