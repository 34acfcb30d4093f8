// The scout on a scripted server clock: time away drawn at start-up, the live ten-second finds, draws on a
// map of two types, the claim of every map's finds at once, and the pass text and expiry.

#include "rewards/ScoutManager.h"

#include "engine/ui/RectTransform.h"
#include "rewards/PopUp_Full_Scout.h"

#include <gtest/gtest.h>

#include "engine/base/Random.h"

#include "economy/ShopManager.h"
#include "economy/ShopPurchase.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/ServerClock.h"
#include "foundation/TimeManager.h"
#include "tests/foundation/GameDeviceFixture.h"
#include "tests/rewards/RewardScene.h"
#include "ui/AlarmPopup.h"

namespace {

using RT = Dev::RewardType;

// Only the time that was both left and away counts, at one draw per full ten seconds. With 100
// left and 35 away that is 3 draws, and the time still falls by all 35 to 65, so the odd 5 seconds
// earn nothing. With 25 left and 1000 away only the 25 count: 2 draws, and the time stops at 0.
TEST(ScoutCount, TimeAwayDrawsOncePerTenSecondsOfTimeLeft) {
  struct Case {
    float left;
    double span;
    int draws;
    float after;
  } cases[] = {
      {100, 35, 3, 65},
      {25, 1000, 2, 0},
      {100, -60, 0, 100},  // a clock moved back draws nothing and keeps the time
      {0, 500, 0, 0},
  };
  for (const Case& c : cases) {
    const ScoutMap::CatchUp caught = ScoutMap::Count(c.left, c.span);
    EXPECT_EQ(caught.draws, c.draws) << c.left << " " << c.span;
    EXPECT_FLOAT_EQ(caught.timeLeft, c.after) << c.left << " " << c.span;
  }
}

// The hour field appears only from 3600 seconds on: 3599 reads 59:59, while 3605 is one hour, no
// minutes and 5 seconds. A negative rest, which a pass already past its expiry would give, is
// shown as zero.
TEST(ScoutCount, PassTextIsShortBelowAnHour) {
  EXPECT_EQ(ScoutManager::PassText(59 * 60 + 59), "Pass: 59:59");
  EXPECT_EQ(ScoutManager::PassText(3605), "Pass: 01:00:05");
  EXPECT_EQ(ScoutManager::PassText(-3), "Pass: 00:00");
}

class Scout : public RewardScene<GameDeviceFixture> {
 protected:
  static constexpr std::int64_t kHour = engine::DateTime::kTicksPerHour;

  void SetUp() override {
    RewardScene<GameDeviceFixture>::SetUp();
    AlarmPopup::ClearLastShown();
    tables = AddTables();
    tables->entityGlobalConfig = std::make_shared<Entity_GlobalConfig>();
    // The two full times the tests count with: 3600 seconds for a map without the pass and 7200
    // with it. The expected values below, such as 3500 + 3600, follow from these entries and
    // change with them.
    tables->entityGlobalConfig->keyValueManager.AddData("ScoutTime", ValueType::Float, "3600");
    tables->entityGlobalConfig->keyValueManager.AddData("scout_timePass_01_ScoutTime", ValueType::Float, "7200");
    tables->entityScout = std::make_shared<Entity_Scout>();
    Entity_Scout::Sheet sheet{"Scout", {}};
    // Map 0 can find two types and map 1 three. The upper bounds on the finds and the Gold-or-Gem
    // check of map 0 rest on this row.
    sheet.list.push_back(Row(0, 0.5f, {0, 1}));
    sheet.list.push_back(Row(1, 0.8f, {0, 6, 7}));
    tables->entityScout->sheets.push_back(sheet);
    stages = engine::GameObject::Create("StageManager")->AddComponent<StageManager>();
    // The stage 200 lies above the openStageIndex of 150 that Row gives to both maps.
    ObscuredPrefsManager::Set("Stage_Normal", ObscuredInt(200));  // before the stage records exist
    // The server says 2026-01-01 00:00 UTC: 09:00 in Korea.
    TimeManager::SetServerTimeSource([](auto answer) { answer({engine::DateTime::FromParts(2026, 1, 1, 0, 0, 0, 0, engine::DateTimeZone::Utc), ""}); });
    // The scripted source is set before the TimeManager is created, so no other time reaches it
    // first. If the assertion after it fails, gtest skips the test body but still runs TearDown.
    clock = engine::GameObject::Create("TimeManager")->AddComponent<TimeManager>();
    ASSERT_TRUE(IsServerTime(clock));
  }
  void TearDown() override {
    // The source is static and outlives the fixture; left in place it would script the clock of
    // tests that run later.
    TimeManager::SetServerTimeSource(nullptr);
    RewardScene<GameDeviceFixture>::TearDown();
  }
  static Entity_Scout::Param Row(int index, float typeProbability, std::vector<int> types) {
    Entity_Scout::Param p;
    p.index = index;
    p.openStageIndex = 150;
    p.typeProbability = typeProbability;
    p.scoutRewards.RewardTypes = std::move(types);
    return p;
  }
  // A saved scout of map `idx`: its time left, saved `secondsAgo` before the clock's now.
  void Saved(int idx, float left, double secondsAgo) {
    // The save time is taken from the game's own clock, so the time away is exact. A negative
    // secondsAgo is subtracted too and so lands in the future: -60 gives a save one minute ahead.
    // Init reads both keys, so this has to run before it.
    engine::DateTime then = clock->GetNow();
    then.ticks -= static_cast<std::int64_t>(secondsAgo * engine::DateTime::kTicksPerSecond);
    ObscuredPrefsManager::Set(SKey::Time(idx), left);
    ObscuredPrefsManager::Set(SKey::LastSavedTime(idx), engine::FormatDateTime(then, SKey::kTimeForm));
  }
  // Adds up amounts, not types: 3 Gold and 1 Gem are 4 finds.
  static int Finds(const ScoutMap& map) {
    int total = 0;
    for (const auto& [type, amount] : map.savedRewards) total += amount;
    return total;
  }
  // Rounds to the nearest whole frame, since a quotient that floating point leaves just under a
  // whole number would lose a frame if it were cut off.
  void Seconds(double s) { Frames(static_cast<int>(std::lround(s / kStep))); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt_->Tick();
  }
  TableManager* tables = nullptr;
  StageManager* stages = nullptr;
  TimeManager* clock = nullptr;
};

TEST_F(Scout, StartUpDrawsTheTimeAwayAndTheLiveRoutineGoesOn) {
  Saved(0, 100, 35);
  ScoutMap map;
  map.Init(0);
  EXPECT_FLOAT_EQ(map.scoutTime, 65);
  EXPECT_GE(Finds(map), 3);  // three draws of one to three types, each 1 to 3
  // Map 0 has two types to draw from, so the most is 3 draws of 2 types of 3 each, 18 in all.
  EXPECT_LE(Finds(map), 3 * 2 * 3);
  // Init writes the reduced time back at once; otherwise the next start would count the same 35
  // seconds again.
  EXPECT_FLOAT_EQ(ObscuredPrefsManager::Get<float>(SKey::Time(0), 0), 65);
  const int before = Finds(map);
  Seconds(10.5);  // the counter starts again at 0: one find after ten seconds
  EXPECT_GT(Finds(map), before);
  // 10.5 seconds pass but only 10 come off the 65: the time left falls in steps and not with every
  // frame, which is why the tolerance can be this tight.
  EXPECT_NEAR(map.scoutTime, 55, 0.01);
  // The live routine works on this local map, so it is ended while the map still exists.
  map.StopLive();
}

TEST_F(Scout, StartUpCasesByTimeAway) {
  struct Case {
    float left;
    double ago;
    float after;
    bool finds;
  } cases[] = {
      {25, 1000, 0, true},
      {100, -60, 100, false},  // saved in the future: nothing drawn, the time kept
      {5000, 60, 0, true},  // above the full time without a pass: the pass ended while away
  };
  for (const Case& c : cases) {
    // The finds are emptied for each case, because those of the first case would otherwise be
    // loaded again and make the second one, which must draw nothing, look as if it had found
    // something.
    ObscuredPrefsManager::Set(SKey::Rewards(1), "{}");
    Saved(1, c.left, c.ago);
    ScoutMap map;
    map.Init(1);
    // The third case is not a plain subtraction, which would leave 4940. Its 5000 seconds exceed
    // the 3600 allowed without a pass, so the scout is over, yet its finds are still drawn.
    EXPECT_FLOAT_EQ(map.scoutTime, c.after) << c.left << " " << c.ago;
    EXPECT_EQ(Finds(map) > 0, c.finds) << c.left << " " << c.ago;
    map.StopLive();
  }
}

TEST_F(Scout, DrawsMadeTogetherFindAndSaveWhatTheSameDrawsOneByOneDo) {
  ObscuredPrefsManager::Set(SKey::Rewards(1), R"({"Gold":4})");
  ScoutMap map;
  map.Init(1);
  map.StopLive();
  // 360 draws are a whole scout of 3600 seconds at one draw per ten seconds; 0 checks that an
  // empty batch leaves the save as it was.
  for (int draws : {0, 1, 3, 360}) {
    SCOPED_TRACE(draws);
    ObscuredPrefsManager::Set(SKey::Rewards(1), R"({"Gold":4})");
    // Both ways start from the same seed, so they agree only if the batch takes its random numbers
    // in the same order as the single draws. Only the stored text is put back between them, not
    // map.savedRewards, so the match also needs each draw to build on the stored finds.
    engine::Random::InitState(9);
    for (int i = 0; i < draws; ++i) map.CollectRewards();
    const auto oneByOne = map.savedRewards;
    const std::string savedOneByOne = ObscuredPrefsManager::Get(SKey::Rewards(1), "");
    ObscuredPrefsManager::Set(SKey::Rewards(1), R"({"Gold":4})");
    engine::Random::InitState(9);
    map.CollectRewards(draws);
    EXPECT_EQ(map.savedRewards, oneByOne);
    EXPECT_EQ(ObscuredPrefsManager::Get(SKey::Rewards(1), ""), savedOneByOne) << "the finds kept in the save";
  }
}

TEST_F(Scout, AnOlderSavesLocaleFormsAreReadToo) {
  // The clock reads 2026-01-01 09:00:00 in Korea; each was saved 35 s before.
  for (const char* form : {"1/1/2026 8:59:25 AM", "2026. 1. 1. 오전 8:59:25"}) {
    ObscuredPrefsManager::Set(SKey::Time(0), 100.0f);
    ObscuredPrefsManager::Set(SKey::LastSavedTime(0), form);
    ScoutMap map;
    map.Init(0);
    EXPECT_NEAR(map.scoutTime, 65, 1) << form;
    // 19 is the length of a text such as 2026-01-01 09:00:00; neither of the two older forms has
    // it.
    EXPECT_EQ(ObscuredPrefsManager::Get(SKey::LastSavedTime(0), "").size(), 19u) << "rewritten in the one form";
    map.StopLive();
  }
}

TEST_F(Scout, BadSavesReadAsNothing) {
  // NaN compares false with everything, so a plain check for a time above or below a limit would
  // let it through and every later subtraction would stay NaN. It has to come out as 0, which
  // means no scout is running.
  ObscuredPrefsManager::Set(SKey::Time(0), std::nanf(""));
  ObscuredPrefsManager::Set(SKey::Rewards(0), "not json");
  ScoutMap map;
  map.Init(0);
  EXPECT_EQ(map.scoutTime, 0);
  EXPECT_TRUE(map.savedRewards.empty());
  EXPECT_FALSE(ObscuredPrefsManager::Get(SKey::LastSavedTime(0), "").empty());  // written for the next start
}

TEST_F(Scout, AMapOfTwoTypesDrawsAtMostTwo) {
  ScoutMap map;
  // The index alone is enough for a draw to find its table row. Init is left out, so there is no
  // catch-up and no live routine, and the finds come from the 200 calls alone.
  map.idx = 0;
  for (int i = 0; i < 200; ++i) map.CollectRewards();
  for (const auto& [type, amount] : map.savedRewards) EXPECT_TRUE(type == RT::Gold || type == RT::Gem);
  // Each draw finds at least one item, so 200 draws cannot give fewer than 200.
  EXPECT_GE(Finds(map), 200);
}

TEST_F(Scout, ClaimAllCreditsTheSumsOnceAndRestartsEveryMap) {
  ObscuredPrefsManager::Set(SKey::Rewards(0), "{\"Gold\":3,\"Gem\":1}");
  ObscuredPrefsManager::Set(SKey::Rewards(1), "{\"Gold\":2}");
  auto* scouts = engine::GameObject::Create("ScoutManager")->AddComponent<ScoutManager>();
  for (int i = 0; i < 2; ++i) {
    scouts->scoutMaps.push_back(std::make_unique<ScoutMap>());
    scouts->scoutMaps.back()->Init(i);
  }
  // The counter is static and keeps what earlier tests added, so only its growth is checked: 3 + 1
  // from map 0 and 2 from map 1 make 6.
  const int before = ScoutManager::finds;
  scouts->ClaimAll();
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(5));
  EXPECT_EQ(Wallet(RT::Gem), BigDouble(1));
  EXPECT_EQ(ScoutManager::finds, before + 6);
  for (auto& map : scouts->scoutMaps) {
    EXPECT_TRUE(map->savedRewards.empty());
    EXPECT_FLOAT_EQ(map->scoutTime, 3600);
  }
  // The stored finds are emptied along with those in memory; if they stayed, the next start would
  // load them and they could be claimed twice.
  EXPECT_EQ(ObscuredPrefsManager::Get(SKey::Rewards(0), ""), "{}");
  scouts->ClaimAll();  // nothing waits: only the restart
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(5));
}

TEST_F(Scout, APassEndingInPlayStopsEveryScoutWithAToast) {
  auto* shop = engine::GameObject::Create("ShopManager")->AddComponent<ShopManager>();
  engine::DateTime expiry = clock->GetNow();
  expiry.ticks += 3 * engine::DateTime::kTicksPerSecond;
  ServerDataEntry pass;
  pass.expireTime = engine::FormatDateTime(expiry, "o");
  shop->ShopServerData[ScoutManager::kPassProduct] = pass;
  auto* scouts = engine::GameObject::Create("ScoutManager")->AddComponent<ScoutManager>();
  bool ended = false;
  // The pass is loaded before the map's Init below, because Init picks the full time from hasPass:
  // 7200 here instead of 3600.
  CoroutineRunner::Instance()->RunCoroutineWithCallback(scouts->IeLoadServerData(), [&ended] { ended = true; });
  Frames(2);
  ASSERT_TRUE(ended);
  ASSERT_TRUE(scouts->hasPass);
  scouts->scoutMaps.push_back(std::make_unique<ScoutMap>());
  scouts->scoutMaps.back()->Init(0);
  EXPECT_FLOAT_EQ(scouts->scoutMaps[0]->maxTime, 7200);
  scouts->ScoutStart();
  EXPECT_FLOAT_EQ(scouts->scoutMaps[0]->scoutTime, 7200);
  // The pass runs out after 3 seconds; the rest leaves room for the check that notices it. The
  // scout still had nearly all of its 7200 seconds, so a time of 0 can only come from the forced
  // stop.
  Seconds(4.5);
  EXPECT_FALSE(scouts->hasPass);
  EXPECT_EQ(scouts->scoutMaps[0]->scoutTime, 0);
  ASSERT_TRUE(AlarmPopup::LastShown().has_value());
  EXPECT_EQ(AlarmPopup::LastShown()->text, "수색대 패스 만료");
}

TEST_F(Scout, APassBoughtWhileScoutingLengthensTheRunningScoutsAndStartsTheIdleOnes) {
  auto* shop = engine::GameObject::Create("ShopManager")->AddComponent<ShopManager>();
  auto* scouts = engine::GameObject::Create("ScoutManager")->AddComponent<ScoutManager>();
  for (int i = 0; i < 2; ++i) {
    scouts->scoutMaps.push_back(std::make_unique<ScoutMap>());
    scouts->scoutMaps.back()->Init(i);
  }
  scouts->scoutMaps[0]->Restart();
  Seconds(100.2);
  ASSERT_NEAR(scouts->scoutMaps[0]->scoutTime, 3500, 0.5);
  ASSERT_FLOAT_EQ(scouts->scoutMaps[1]->scoutTime, 0);
  // Map 1 is made idle with nothing to claim, the state in which the pass may start it.
  scouts->scoutMaps[1]->savedRewards.clear();
  // The shop records the bought pass, then runs the product's follow-up.
  engine::DateTime expiry = clock->GetNow();
  expiry.ticks += 24 * kHour;
  ServerDataEntry pass;
  pass.expireTime = engine::FormatDateTime(expiry, "o");
  shop->ShopServerData[ScoutManager::kPassProduct] = pass;
  ShopPurchase::FollowUp(ShopProductType::scout_time_pass_01);
  Frames(2);
  EXPECT_TRUE(scouts->hasPass);
  EXPECT_FLOAT_EQ(scouts->scoutMaps[0]->maxTime, 7200);
  EXPECT_NEAR(scouts->scoutMaps[0]->scoutTime, 3500 + 3600, 0.5);  // the pass's extra hour on top of what was left
  EXPECT_FLOAT_EQ(scouts->scoutMaps[1]->scoutTime, 7200);           // an idle map with nothing waiting starts
  // The longer time is saved as well as held in memory, so a game closed right after the purchase
  // keeps it: 3500 + 3600 = 7100.
  EXPECT_NEAR(ObscuredPrefsManager::Get<float>(SKey::Time(0), 0), 7100, 0.5);
  for (auto& map : scouts->scoutMaps) map->StopLive();
}

TEST_F(Scout, AMapSlotFloatsEachFindAndSparklesWhileAFinishedScoutsFindsWait) {
  auto* scouts = engine::GameObject::Create("ScoutManager")->AddComponent<ScoutManager>();
  scouts->scoutMaps.push_back(std::make_unique<ScoutMap>());
  scouts->scoutMaps.back()->Init(0);
  ScoutMap& map = *scouts->scoutMaps[0];
  engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>(PopUp_Full_Scout::kTemplate);
  PopUp_Full_Scout::Build(*go);
  // Switching off and on makes the screen's enable code run after Build has created the parts it
  // uses.
  go->SetActive(false);
  go->SetActive(true);
  ScoutMapSlot* slot = go->transform().Find("Maps")->Find("ScoutMapSlot0")->gameObject()->GetComponent<ScoutMapSlot>();
  ASSERT_NE(slot, nullptr);
  engine::Text* fx = slot->rewardFxTmp.get();
  const float start = slot->fxPos->localPosition().y;
  EXPECT_FALSE(fx->gameObject()->activeSelf());
  map.Restart();
  Seconds(10.2);  // the first find
  EXPECT_TRUE(fx->gameObject()->activeSelf());
  EXPECT_NE(fx->text().find("<sprite name="), std::string::npos);
  EXPECT_TRUE(slot->upgradePs->isPlaying());
  EXPECT_FALSE(slot->completePs->isPlaying()) << "the scout still runs";
  // The text is now about 1.2 seconds old and still rising; 0.6 seconds later it must be gone.
  // These waits bracket the length of the rise, so changing that length means changing them too.
  Seconds(1);  // a tick in between keeps the floating text
  EXPECT_FALSE(fx->text().empty());
  EXPECT_GT(fx->transform().localPosition().y, start);
  EXPECT_LT(fx->transform().localPosition().y, start + ScoutMapSlot::kFxRise);
  Seconds(0.6);
  EXPECT_FALSE(fx->gameObject()->activeSelf()) << "hidden after its rise";
  EXPECT_FLOAT_EQ(fx->transform().localPosition().y, start + ScoutMapSlot::kFxRise);
  // Ends the scout with its finds unclaimed, the state the looping sparkle stands for. The wait of
  // just over a second lets the slot's next tick see it.
  map.EndNow();
  Seconds(1.1);
  EXPECT_TRUE(slot->completePs->isPlaying());
  Seconds(2);
  EXPECT_TRUE(slot->completePs->isPlaying()) << "it loops while the finds wait";
  scouts->ClaimAll();
  Seconds(1);
  EXPECT_FALSE(slot->completePs->isPlaying()) << "a new scout stops it";
  map.StopLive();
}

TEST_F(Scout, TheScreensButtonStartsEveryScoutThenClaimsTheFinds) {
  auto* scouts = engine::GameObject::Create("ScoutManager")->AddComponent<ScoutManager>();
  for (int i = 0; i < 2; ++i) {
    scouts->scoutMaps.push_back(std::make_unique<ScoutMap>());
    scouts->scoutMaps.back()->Init(i);
  }
  engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>(PopUp_Full_Scout::kTemplate);
  PopUp_Full_Scout::Build(*go);
  go->SetActive(false);  // shown as the pool shows it: built, then enabled
  go->SetActive(true);
  auto* screen = go->GetComponent<PopUp_Full_Scout>();
  EXPECT_EQ(screen->allRewardTmp->text(), "탐색 시작");
  screen->allRewardBtn->onClick.Invoke();
  EXPECT_TRUE(scouts->IsScout());
  EXPECT_EQ(screen->allRewardTmp->text(), "탐색 중");
  Seconds(10.5);
  // Enabling the screen again makes it read the finds afresh, so the button turns from searching
  // to claiming.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_TRUE(screen->hasReward);
  EXPECT_EQ(screen->allRewardTmp->text(), "보상 받기");
  // A copy is taken before the click, because the claim empties the maps and there would be
  // nothing left to compare the wallet with.
  const auto totals = scouts->GetReadTotalSavedRewards();
  screen->allRewardBtn->onClick.Invoke();
  for (const auto& [type, amount] : totals) EXPECT_EQ(Wallet(type), BigDouble(amount));
  EXPECT_TRUE(scouts->GetReadTotalSavedRewards().empty());
  // 3725.5 seconds are 1 hour, 2 minutes and 5.5 seconds; the fraction is cut off, not rounded up.
  EXPECT_EQ(ScoutMapSlot::TimeText(3725.5f), "01:02:05");
}

}  // namespace
