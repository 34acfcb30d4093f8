// Screens in English show no Korean, and the settings' language picker switches the labels on show.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/KeyUtil.h"
#include "foundation/ObscuredPrefsManager.h"
#include "hud/GameScreen.h"
#include "tests/ui/ShellTestScene.h"
#include "ui/Popup_SleepMode.h"

namespace {

// Whether the UTF-8 text holds a Hangul syllable or letter.
bool HasHangul(const std::string& text) {
  // Moves one UTF-8 sequence at a time, with the length taken from its lead byte, so the text must
  // be well formed. The three Hangul ranges all lie between U+0800 and U+FFFF, so sequences of
  // other lengths are stepped over without decoding.
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // A sequence cut off by the end of the text is skipped instead of being read past the end.
    if (length == 3 && i + 2 < text.size()) {
      // For the bytes EA B0 80 this gives 0xA000 + 0xC00 + 0 = 0xAC00, the first Hangul syllable.
      const char32_t code = ((c & 0x0F) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6) |
                            (static_cast<unsigned char>(text[i + 2]) & 0x3F);
      if ((code >= 0xAC00 && code <= 0xD7A3) || (code >= 0x1100 && code <= 0x11FF) || (code >= 0x3130 && code <= 0x318F))
        return true;
    }
    i += length;
  }
  return false;
}

// Every active label showing Korean, as "object: text".
std::vector<std::string> KoreanLabels() {
  std::vector<std::string> found;
  for (engine::Text* label : engine::FindObjectsOfType<engine::Text>())
    if (label->gameObject()->activeInHierarchy() && HasHangul(label->text()))
      found.push_back(label->gameObject()->name() + ": " + label->text());
  return found;
}

// Returns null both when no object has the name and when the object holds no label, so a caller
// that reads the text at once relies on the row being there.
engine::Text* Caption(const std::string& object) {
  engine::GameObject* go = engine::GameObject::Find(object);
  return go ? go->GetComponentInChildren<engine::Text>() : nullptr;
}

class EnglishScreensTest : public ShellScene {
 protected:
  void SetUp() override {
    // The override comes before the shell boots, so that labels filled during start-up are English
    // from the beginning.
    LocalizationManager::SetRunOverride(LanguageType::En);
    ShellScene::SetUp();
    SetLanguage(LanguageType::En);
    ObscuredPrefsManager::Set<std::string>(KeyUtil::LocaleKey, "En");  // the choice the title saves
  }
};

TEST_F(EnglishScreensTest, NoActiveLabelOfTheGameScreenSettingsDungeonsOrSleepScreenShowsKorean) {
  // Captures from here to the end, so the count in the last line covers each screen opened on the
  // way.
  engine::LogCapture log;
  Seconds(3);
  EXPECT_THAT(KoreanLabels(), testing::IsEmpty()) << "the game screen and the stage strip";

  Tap("Btn_Setting");
  Seconds(0.5);
  ASSERT_NE(engine::GameObject::Find(GameScreen::kSettingPopup), nullptr);
  EXPECT_THAT(KoreanLabels(), testing::IsEmpty()) << "the settings";

  // Closed as a player would: the open settings cover the dungeon button.
  engine::GameObject* close = engine::GameObject::Find(GameScreen::kSettingPopup)->transform().Find("Btn_Close")->gameObject();
  ASSERT_TRUE(engine::EventSystem::Click(*close->GetComponent<engine::Button>()));
  ObscuredPrefsManager::Set<ObscuredInt>("Stage_Normal", ObscuredInt(50));
  Seconds(2.5);  // the last toast has gone
  Tap("Btn_Dungeon");
  Seconds(0.5);
  ASSERT_NE(engine::GameObject::Find("PopUp_Full_DungeonMain"), nullptr);
  EXPECT_THAT(KoreanLabels(), testing::IsEmpty()) << "the dungeon menu";

  // Nothing closes the dungeon menu first, so any of its labels still active are scanned again
  // with the sleep screen's.
  SleepMode::Open();
  Seconds(0.5);
  EXPECT_THAT(KoreanLabels(), testing::IsEmpty()) << "the sleep screen";
  EXPECT_EQ(log.Count("not found."), 0u) << "every key the screens ask for is in the table";
}

class LanguageSwitchTest : public ShellScene {
 protected:
  void SetUp() override {
    ShellScene::SetUp();
    // With Korean in the save, finding "En" there later can come only from the picker.
    ObscuredPrefsManager::Set<std::string>(KeyUtil::LocaleKey, "Ko");  // the choice the title saves
  }
};

TEST_F(LanguageSwitchTest, ThePickerOnTheSettingsScreenSwitchesEveryOpenLabelAndSavesTheChoice) {
  Tap("Btn_Setting");
  Seconds(0.5);
  // This pointer is kept across the switch and read again afterwards, so the label must change in
  // place; reopening the settings would not satisfy the test.
  engine::Text* language = Caption("Slot_Language");
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(language->text(), "언어: 한국어");
  EXPECT_EQ(Caption("Slot_Setting_Dialogue")->text(), "캐릭터대사 ON");
  EXPECT_EQ(Caption("loopingTextGo")->text(), "반복 중");

  // The caption is only the text, so the click goes to the button found above it in the hierarchy.
  ASSERT_TRUE(engine::EventSystem::Click(*language->gameObject()->GetComponentInParent<engine::Button>()));
  Seconds(0.2);
  engine::GameObject* picker = engine::GameObject::Find("LocalizationSelect");
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(engine::EventSystem::Click(*picker->transform().Find("EnBtn")->gameObject()->GetComponent<engine::Button>()));
  Seconds(0.2);

  EXPECT_EQ(LocalizationManager::Language(), LanguageType::En);
  EXPECT_EQ(ObscuredPrefsManager::Get<std::string>(KeyUtil::LocaleKey, ""), "En");
  EXPECT_EQ(language->text(), "Language: English");
  EXPECT_EQ(Caption("Slot_Setting_Dialogue")->text(), "Character lines ON");
  EXPECT_EQ(Caption("loopingTextGo")->text(), "Repeating");
  // The three captions prove the switch on known rows; this scan extends it to the other active
  // labels and names the object of one that stayed Korean.
  EXPECT_THAT(KoreanLabels(), testing::IsEmpty());
}

}  // namespace
