/*
 * Raises alerts and reads back the toast the popup recorded, checking its text, kind and duration,
 * and checks that debug text leaves the log untouched. The last shown toast and the current
 * localization manager are static state shared between tests, so the fixture clears the first
 * before a test and drops the second after it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/Log.h"
#include "foundation/DebugUtil.h"
#include "ui/AlarmPopup.h"
#include "ui/LocalizationManager.h"

namespace {
class Alerts : public ::testing::Test {
 protected:
  void SetUp() override { AlarmPopup::ClearLastShown(); }
  void TearDown() override { LocalizationManager::SetCurrent(nullptr); }
};
}  // namespace

TEST_F(Alerts, ShowATwoSecondTemporaryToastInTheCurrentLanguage) {
  DebugUtil::AlertMessage(DebugUtil::AlertType::NotEnoughCurrency);
  ASSERT_TRUE(AlarmPopup::LastShown());
  EXPECT_EQ(AlarmPopup::LastShown()->text, "재화가 부족합니다.") << "Korean before any language is chosen";
  EXPECT_EQ(AlarmPopup::LastShown()->type, AlarmPopupType::Temporary);
  EXPECT_FLOAT_EQ(AlarmPopup::LastShown()->seconds, 2.0f);

  auto manager = std::make_shared<LocalizationManager>();
  LocalizationManager::SetCurrent(manager);
  int changes = 0;
  manager->ChangeLanguage.AddListener(nullptr, [&] { ++changes; });
  manager->SetCurrentLanguage(LanguageType::En);
  manager->SetCurrentLanguage(LanguageType::En);
  EXPECT_EQ(changes, 1) << "setting the same language changes nothing";
  DebugUtil::AlertMessage(DebugUtil::AlertType::UnavailableInDungeonMode);
  EXPECT_EQ(AlarmPopup::LastShown()->text, "This action is not available during Dungeon Mode.");
  DebugUtil::AlertMessage(DebugUtil::AlertType::PaymentCancelled);
  EXPECT_EQ(AlarmPopup::LastShown()->text, "The payment has been cancelled.");
}

TEST_F(Alerts, NoneShowsNothingAndUnknownTypesAreRejected) {
  DebugUtil::AlertMessage(DebugUtil::AlertType::None);
  EXPECT_FALSE(AlarmPopup::LastShown());
  // 5 is a number outside the named types, and the exception has to come before any popup is made:
  // the check after it still finds no toast.
  EXPECT_THROW(DebugUtil::AlertMessage(static_cast<DebugUtil::AlertType>(5)), std::out_of_range);
  EXPECT_FALSE(AlarmPopup::LastShown());
}

TEST(DebugText, WritesNothing) {
  engine::LogCapture log;
  DebugUtil::DebugText("diagnostic", DebugUtil::LogType::Error);
  EXPECT_TRUE(log.lines().empty());
}
