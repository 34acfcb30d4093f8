// The engine's string tables as the game reaches them: the locale chosen from the device's language, a
// text by key, the misses, and the cache dropped when the locale changes.

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "foundation/CoroutineRunner.h"
#include "ui/LocalizationManager.h"
#include "ui/StringTableUtil.h"

namespace {

// The tests read texts through StringTableUtil and check them against tables that the fixture
// registers for Korean and English. The locale settings and the cached table are static state
// shared by the tests, so both are cleared before and after each one. A locale comes from the
// initializer component or from SetSelectedLocale, and a text request then runs as a coroutine
// that needs runtime ticks to finish.
class StringTableUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    engine::LocalizationSettings::Reset();
    StringTableUtil::Reset();
    engine::LocalizationSettings::AvailableLocales() = {{"en-US"}, {"ko-KR"}};
    engine::LocalizationSettings::AddTable({StringTableUtil::TableName, "ko-KR", {{"hello", "안녕"}}});
    engine::LocalizationSettings::AddTable({StringTableUtil::TableName, "en-US", {{"hello", "Hello"}}});
  }
  void TearDown() override {
    StringTableUtil::Reset();
    engine::LocalizationSettings::Reset();
  }
  // Starts from "(none)" so that a callback that never ran differs from one that delivered the
  // empty text. The callback writes to a local by reference, so it has to run within these three
  // ticks.
  std::string Get(const std::string& key) {
    std::string out = "(none)";
    CoroutineRunner::Instance()->RunCoroutine(StringTableUtil::GetString(key, [&out](const std::string& s) { out = s; }));
    for (int i = 0; i < 3; ++i) rt.Tick();
    return out;
  }
  engine::Runtime rt{std::make_unique<engine::FixedStepClock>(0.02)};
};

TEST_F(StringTableUtilTest, TheInitializerSelectsTheDevicesLanguageAndTextsFollowTheLocale) {
  engine::GameObject::Create("LocalizationInitializer")->AddComponent<LocalizationInitializer>();
  ASSERT_TRUE(engine::LocalizationSettings::SelectedLocale());
  // The expected locale follows the machine running the test: Korean gives ko-KR, any other
  // language en-US.
  const bool korean = LocalizationManager::DeviceLanguage() == LanguageType::Ko;
  EXPECT_EQ(engine::LocalizationSettings::SelectedLocale()->identifier, korean ? "ko-KR" : "en-US");

  StringTableUtil::Init();
  engine::LocalizationSettings::SetSelectedLocale({"ko-KR"});
  EXPECT_EQ(Get("hello"), "안녕");
  EXPECT_EQ(Get("missing"), "") << "a missing key gives the empty text";
  engine::LocalizationSettings::SetSelectedLocale({"en-US"});
  // Checked before the next Get, which would ask for a table again.
  EXPECT_EQ(StringTableUtil::cachedStringTable, nullptr) << "a locale change drops the cache";
  EXPECT_EQ(Get("hello"), "Hello");
}

TEST_F(StringTableUtilTest, NoMatchingLocaleOrTableLeavesTheSelectionAndGivesTheEmptyText) {
  engine::LocalizationSettings::AvailableLocales() = {{"fr-FR"}};
  engine::GameObject::Create("LocalizationInitializer")->AddComponent<LocalizationInitializer>();
  EXPECT_FALSE(engine::LocalizationSettings::SelectedLocale()) << "unchanged";
  // The empty text, not "(none)", shows that the callback still runs when no locale is selected.
  EXPECT_EQ(Get("hello"), "");
  EXPECT_EQ(StringTableUtil::cachedStringTable, nullptr);
}

}  // namespace
