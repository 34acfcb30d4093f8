// The display choices (quality preset, frame rate), power saving and the sleep screen's rows, also when reopened.

#include <gtest/gtest.h>

#include "PopupTestScene.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/render/RenderQuality.h"
#include "engine/ui/Dropdown.h"
#include "foundation/DataSoManager.h"
#include "foundation/ItemResultData.h"
#include "ui/ItemSleepResult.h"
#include "ui/Popup_SleepMode.h"
#include "ui/PowerSavingMode.h"
#include "ui/QualitySetting.h"

namespace {

// Follows the display choices from the dropdowns and the stored settings to the renderer and the
// frame rate, and the sleep screen from opening through payouts to closing. The stored record, the
// active preset, the target frame rate and the power-saving flag are shared by the whole process,
// so the fixture puts them back before and after each test. Rows are read from the live objects
// under the screen, so the tests see the text a player would.
class DisplayChoiceTest : public PopupScene {
 protected:
  void SetUp() override {
    PopupScene::SetUp();
    Stored() = {};
    // Emptying the record applies nothing by itself, so the preset and the rate are set by hand.
    // High and 60 are the starting point the expectations below count on.
    engine::RenderQuality::SetActive(engine::RenderQuality::High());
    engine::Application::SetTargetFrameRate(60);
  }
  void TearDown() override {
    Stored() = {};
    engine::RenderQuality::SetActive(engine::RenderQuality::High());
    engine::Application::SetTargetFrameRate(60);
    // A test may end with the flag on, as the last power-saving case does, and the next test would
    // then start out saving.
    PowerSavingMode::isPowerSaving = false;
    PopupScene::TearDown();
  }
  // Gives a reference, so tests write straight into the stored record. They count on repeated
  // calls reaching the same one.
  static SettingData1& Stored() { return DataSoManager::Load(DataSoManager::kPath)->UserData.settingData1; }
  engine::Dropdown* List(QualitySetting::SettingType type) {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("List", canvases->canvas.get());
    // The object stays inactive until the type and the dropdown are set, so that QualitySetting
    // does not start up with either one missing.
    go->SetActive(false);
    auto* dropdown = go->AddComponent<engine::Dropdown>();
    auto* setting = go->AddComponent<QualitySetting>();
    setting->settingType = type;
    setting->_dropdown = dropdown;
    go->SetActive(true);
    return dropdown;
  }
};

TEST_F(DisplayChoiceTest, AListChoiceActsOnTheRendererOrTheFrameRateAndItsTitleChangesNothing) {
  engine::Dropdown* quality = List(QualitySetting::SettingType::Quality);
  engine::Dropdown* frame = List(QualitySetting::SettingType::Frame);
  // Entry 0 is the title, so the three presets sit at 1 to 3, and a chosen index is also the
  // position in the list.
  ASSERT_EQ(quality->options().size(), 4u);
  EXPECT_EQ(quality->options()[0].text, "퀄리티 셋팅");
  EXPECT_EQ(frame->options()[3].text, "60");
  EXPECT_EQ(engine::RenderQuality::Active().name, "High") << "a stored 0 applies nothing when the list is made";

  // The cases run in order on the same two lists, each starting from what the one before left.
  // Choosing title 0 after Low must leave Low, and the frame cases still expect Middle from the
  // last quality choice.
  struct Case {
    QualitySetting::SettingType type;
    int index;
    const char* preset;
    int fps;
  } cases[] = {
      {QualitySetting::SettingType::Quality, 1, "Low", 60},
      {QualitySetting::SettingType::Quality, 0, "Low", 60},  // the title
      {QualitySetting::SettingType::Quality, 3, "High", 60},
      {QualitySetting::SettingType::Quality, 2, "Middle", 60},
      {QualitySetting::SettingType::Frame, 2, "Middle", 45},
      {QualitySetting::SettingType::Frame, 0, "Middle", 45},  // the title
      {QualitySetting::SettingType::Frame, 1, "Middle", 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " " << c.index);
    (c.type == QualitySetting::SettingType::Quality ? quality : frame)->SetValue(c.index);
    // Both values are checked in every case, so a choice in one list that leaked into the other
    // would show.
    EXPECT_EQ(engine::RenderQuality::Active().name, c.preset);
    EXPECT_EQ(engine::Application::targetFrameRate(), c.fps);
  }
  EXPECT_EQ(Stored().Quality, 2);
  // The record keeps the list index, not the rate: 1 stands for 30 frames per second.
  EXPECT_EQ(Stored().Frame, 1);
  // Looks at a value inside the preset as well as its name; Middle was the last quality chosen.
  EXPECT_EQ(engine::RenderQuality::Active().particleBudget, 64);
}

TEST_F(DisplayChoiceTest, AStoredQualityOutsideThePresetsAppliesNothing) {
  engine::Log::SetQuiet(true);
  // One past the last preset, one below the title, and one far outside. High from SetUp must
  // survive all three.
  for (int stored : {4, -1, 99}) {
    Stored().Quality = stored;
    Stored().Setting(QualitySettingType::Quality);
    EXPECT_EQ(engine::RenderQuality::Active().name, "High") << stored;
  }
  Stored() = {};
  // Starting from an emptied record, Initialization picks Low and 30, which differ from the High
  // and 60 active until now, so the change is visible.
  Stored().Initialization();
  EXPECT_EQ(engine::RenderQuality::Active().name, "Low");
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
  // An unknown kind of setting throws, unlike an unknown quality index, which is passed over.
  EXPECT_THROW(Stored().Setting(static_cast<QualitySettingType>(5)), std::out_of_range);
}

// The low-spec rule: on while the sleep screen is open, or while the switch's stored value is false or absent.
TEST_F(DisplayChoiceTest, PowerSavingFollowsTheSleepScreenAndTheStoredSwitch) {
  struct Case {
    const char* name;
    int stored;  // -1 absent, 0 false, 1 true
    bool sleeping;
    bool saving;
  } cases[] = {
      {"absent", -1, false, true},   {"switch on", 1, false, false}, {"switch off (low-spec)", 0, false, true},
      {"asleep, switch on", 1, true, true},
  };
  for (const Case& c : cases) {
    // The key is deleted first, so that the absent case is really absent and no case reads the
    // value of the one before.
    engine::PlayerPrefs::DeleteKey("Setting_PowerSaving");
    if (c.stored >= 0) engine::PlayerPrefs::SetBool("Setting_PowerSaving", c.stored == 1);
    // The flag is set directly, without opening the screen. In the last case the stored switch
    // alone would give false, so the true result can come only from this flag.
    PowerSavingMode::isPowerSaving = c.sleeping;
    EXPECT_EQ(PowerSavingMode::PowerSaving(), c.saving) << c.name;
  }
}

TEST_F(DisplayChoiceTest, TheSleepScreenTurnsPowerSavingOnAndSumsEachKindInOneRow) {
  // With the switch stored as true, only the sleep screen can turn saving on. Left absent,
  // PowerSaving would be true throughout and the check after closing would fail.
  engine::PlayerPrefs::SetBool("Setting_PowerSaving", true);
  engine::Log::SetQuiet(true);
  EXPECT_EQ(Popup_SleepMode::Shown(), nullptr) << "not yet open";
  SleepMode::Open();
  Popup_SleepMode* screen = Popup_SleepMode::Instance();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Popup_SleepMode::Shown(), screen) << "what kills pay into";
  EXPECT_TRUE(PowerSavingMode::isPowerSaving);
  EXPECT_TRUE(PowerSavingMode::PowerSaving());

  screen->Init(ItemResultData(Dev::RewardType::Gold, BigDouble(1200)));
  screen->Init(ItemResultData(Dev::RewardType::Gold, BigDouble(300)));
  screen->Init(ItemResultData(Dev::RewardType::Gem, BigDouble(7)));
  // Gives the rows time to finish popping in; their scale is checked below.
  Seconds(0.6);
  std::vector<ItemSleepResult*> rows;
  for (ItemSleepResult* row : screen->gameObject()->GetComponentsInChildren<ItemSleepResult>()) rows.push_back(row);
  ASSERT_EQ(rows.size(), 2u) << "one row per kind";
  // 1200 + 300 = 1500, which the label shortens to 1.50K, while 7 is written out in full.
  BigDouble gold;
  ASSERT_TRUE(screen->TryGetRewardValue(Dev::RewardType::Gold, gold));
  EXPECT_EQ(gold, BigDouble(1500));
  EXPECT_EQ(rows[0]->RewardType(), Dev::RewardType::Gold);
  EXPECT_EQ(rows[0]->itemTmp->text(), "1.50K");
  EXPECT_NEAR(rows[0]->transform().localScale().x, 1, 1e-4f) << "the row popped in";
  EXPECT_EQ(rows[1]->itemTmp->text(), "7");

  // No frame runs before the next check, so Init itself has to refresh the label: 1500 + 500 gives
  // 2.00K.
  screen->Init(ItemResultData(Dev::RewardType::Gold, BigDouble(500)));
  EXPECT_EQ(rows[0]->itemTmp->text(), "2.00K") << "a later payout refreshes its row";

  ASSERT_TRUE(engine::EventSystem::Click(*screen->transform().Find("Btn_Close")->gameObject()->GetComponent<engine::Button>()));
  EXPECT_FALSE(screen->gameObject()->activeInHierarchy());
  EXPECT_FALSE(PowerSavingMode::isPowerSaving);
  // With the flag off again, the stored switch decides, and it says no saving.
  EXPECT_FALSE(PowerSavingMode::PowerSaving());
  EXPECT_FALSE(screen->TryGetRewardValue(Dev::RewardType::Gold, gold)) << "closing drops the totals";
  EXPECT_EQ(Popup_SleepMode::Shown(), nullptr) << "closed: kills pay into nothing";
}

TEST_F(DisplayChoiceTest, TheSleepScreenOpenedAgainShowsOneRowPerKindOfThisOpening) {
  engine::Log::SetQuiet(true);
  // Pairs each row's kind with its text in child order, so one comparison covers the number of
  // rows, their order and their amounts.
  auto rows = [](Popup_SleepMode* screen) {
    std::vector<std::pair<Dev::RewardType, std::string>> shown;
    for (ItemSleepResult* row : screen->gameObject()->GetComponentsInChildren<ItemSleepResult>())
      shown.emplace_back(row->RewardType(), row->itemTmp->text());
    return shown;
  };
  // The amounts differ per opening so that leftovers show. The second time expects 200 and 2;
  // totals carried over from the first would read 300 and 3.
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    SleepMode::Open();
    Popup_SleepMode* screen = Popup_SleepMode::Instance();
    ASSERT_NE(screen, nullptr);
    // Checked before any payout, so a row left from the first opening is caught here and not mixed
    // up with new ones.
    EXPECT_TRUE(rows(screen).empty()) << "no row before a payout";
    screen->Init(ItemResultData(Dev::RewardType::Gold, BigDouble(100 * opening)));
    screen->Init(ItemResultData(Dev::RewardType::Gem, BigDouble(opening)));
    Seconds(0.6);
    using Row = std::pair<Dev::RewardType, std::string>;
    EXPECT_EQ(rows(screen), (std::vector<Row>{{Dev::RewardType::Gold, std::to_string(100 * opening)},
                                              {Dev::RewardType::Gem, std::to_string(opening)}}));
    ASSERT_TRUE(engine::EventSystem::Click(
        *screen->transform().Find("Btn_Close")->gameObject()->GetComponent<engine::Button>()));
    EXPECT_FALSE(screen->gameObject()->activeInHierarchy());
  }
}

}  // namespace
