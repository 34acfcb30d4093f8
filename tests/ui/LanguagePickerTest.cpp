// The language picker: a click through the pointer path applies, saves and confirms the language.

#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/UiSystem.h"
#include "foundation/KeyUtil.h"
#include "foundation/ObscuredPrefsManager.h"
#include "tests/ui/PopupTestScene.h"
#include "ui/LocalizationManager.h"
#include "ui/LocalizationSelect.h"
#include "ui/LocalizationSetting.h"

namespace {

// Clicks the language picker as a pointer would and checks what each choice leaves behind. Each
// test starts in Korean, with a fresh manager made current, no run override and the change counter
// at zero. Pick opens the picker through LocalizationSetting, clicks one button and expects the
// picker to be switched off again. The tests then read the counter, the saved key and the last
// toast.
class LanguagePickerTest : public PopupScene {
 protected:
  void SetUp() override {
    PopupScene::SetUp();
    LocalizationManager::SetRunOverride(std::nullopt);
    manager = std::make_shared<LocalizationManager>();
    // Made current before the setting is created, so a manager left from elsewhere is not the one
    // in use.
    LocalizationManager::SetCurrent(manager);
    manager->ChangeLanguage.AddListener(nullptr, [this] { ++changes; });
    setting = engine::GameObject::Create("Settings")->AddComponent<LocalizationSetting>();
    changes = 0;  // the device language taken on creation is not this test's concern
    // Creation may have left either language, so Korean is set outright; if that was a change the
    // listener counted it, hence the second reset.
    manager->SetCurrentLanguage(LanguageType::Ko);
    changes = 0;
  }
  void TearDown() override {
    LocalizationManager::SetCurrent(nullptr);
    LocalizationManager::SetRunOverride(std::nullopt);
    PopupScene::TearDown();
  }

  // Opens the picker and clicks one of its buttons as a pointer would.
  void Pick(bool english) {
    setting->Localization();
    rt_->Tick();
    LocalizationSelect* select = engine::GameObject::Find("LocalizationSelect")->GetComponent<LocalizationSelect>();
    ASSERT_NE(select, nullptr);
    ASSERT_TRUE(engine::EventSystem::Click(english ? *select->EnBtn.get() : *select->KoBtn.get()));
    rt_->Tick();
    // The picker can still be read after the click because it is switched off and not destroyed.
    EXPECT_FALSE(select->gameObject()->activeSelf()) << "back to its pool";
  }

  std::shared_ptr<LocalizationManager> manager;
  LocalizationSetting* setting = nullptr;
  int changes = 0;
};

TEST_F(LanguagePickerTest, PickingAppliesSavesAndToasts) {
  Pick(true);
  EXPECT_EQ(manager->CurrentLanguage(), LanguageType::En);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(ObscuredPrefsManager::Get<std::string>(KeyUtil::LocaleKey, ""), "En");
  EXPECT_TRUE(ObscuredPrefsManager::GetAllKeys().count(KeyUtil::LocaleKey)) << "registered for the export";
  ASSERT_TRUE(AlarmPopup::LastShown());
  EXPECT_EQ(AlarmPopup::LastShown()->text, "LanguageType.En");
  EXPECT_EQ(AlarmPopup::_temporaryInstance.get()->descTmp.get()->text(), "LanguageType.En");
}

TEST_F(LanguagePickerTest, PickingTheCurrentLanguageRaisesNoChangeButSavesAndToasts) {
  // Setup left Korean current, so this choice is no change; the save and the toast must therefore
  // not depend on the change event.
  Pick(false);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(ObscuredPrefsManager::Get<std::string>(KeyUtil::LocaleKey, ""), "Ko");
  EXPECT_EQ(AlarmPopup::LastShown()->text, "LanguageType.Ko");
}

}  // namespace
