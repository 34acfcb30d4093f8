// Rewarded ads and the timed buffs against the server in-process on the shipped catalogue and ad table:
// the day counts and their limit (client and server), the presses of a slot (free try, ad-remover owner,
// blessing, the stand-in's outcomes), the claim-all, the kept grants, and the buffs over fixed frames.

#include "economy/AdManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include "combat/StatData.h"
#include "economy/AdSlot.h"
#include "economy/AdmobManager.h"
#include "economy/Popup_Ad.h"
#include "economy/ShopManager.h"
#include "engine/base/PlayerPrefs.h"
#include "foundation/GoodsManager.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/TimeManager.h"
#include "foundation/tables/Table.h"
#include "platform/AdServiceStandIn.h"
#include "platform/PlayFabSettings.h"
#include "rewards/KeptGrants.h"
#include "stages/StageManager.h"
#include "tests/server/EmbeddedServerFixture.h"
#include "ui/AlarmPopup.h"

namespace {

// The server's clock counts in milliseconds, unlike TimeManager, which counts in ticks.
constexpr int64_t kDayMs = 24LL * 3600 * 1000;

// Runs the ad manager against a real server instance on a clock the tests can move. Rows of the ad
// table are addressed by position: 0 to 2 are the gold, attack and defence buffs, 3 is AD_Gem and
// 5 is AD_SlotMachineCoin.
class AdTest : public EmbeddedServerFixture {
 protected:
  // The table, the global config and the stages are filled before the managers are created, and
  // the ad manager comes last because its start is waited for. Tests then change the loaded table
  // directly, which leaves the server's catalogue as it was.
  void SetUp() override {
    EmbeddedServerFixture::SetUp();
    Dev::IsPlay = true;
    AdServiceStandIn::settings = {};
    AlarmPopup::ClearLastShown();
    UseServerClock();
    tables = AddTables();
    tables->entityAd = std::make_shared<Entity_Ad>();
    std::ifstream in(std::string(IDLECATS_SOURCE_DIR) + "/content/tables/Entity_Ad.json");
    std::ostringstream all;
    all << in.rdbuf();
    std::string error;
    // An assertion that fails here ends SetUp at once, before the rows below are indexed.
    ASSERT_TRUE(ParseTable(all.str(), "Entity_Ad.json", *tables->entityAd, error)) << error;
    // Short buffs, so a test sees them end: 3, 5 and 7 seconds.
    for (int i = 0; i < 3; ++i) tables->entityAd->sheets[0].list[static_cast<size_t>(i)].durationTime = 3.0f + 2 * i;
    tables->entityGlobalConfig = std::make_shared<Entity_GlobalConfig>();
    tables->entityGlobalConfig->keyValueManager.AddData("angelAllBuffValue", ValueType::Float, "7");
    tables->entityGlobalConfig->keyValueManager.AddData("AD_GoldMobCount", ValueType::Int, "100");
    tables->entityStage = std::make_shared<Entity_Stage>();
    Entity_Stage::Sheet normal{"Normal", {}};
    for (int i = 0; i <= 5; ++i) {
      Entity_Stage::Param p;
      // Gives the six stages rising gold values, from 2.5 at index 0 to 15 at index 5.
      p.mobGold = 2.5 * (i + 1);
      normal.list.push_back(p);
    }
    tables->entityStage->sheets.push_back(normal);
    engine::GameObject* go = engine::GameObject::Create("Managers");
    clock = go->AddComponent<TimeManager>();
    stages = go->AddComponent<StageManager>();
    goods = go->AddComponent<GoodsManager>();
    shop = go->AddComponent<ShopManager>();
    StartAds();
    Seconds(1.5);  // the first ad has loaded
  }
  // These settings, counters and the time source are static and would outlive the fixture, so each
  // is reset before the server goes down.
  void TearDown() override {
    Dev::IsPlay = false;
    AdUtil::adsWatched = 0;
    AdServiceStandIn::settings = {};
    TimeManager::SetServerTimeSource(nullptr);
    EmbeddedServerFixture::TearDown();
  }
  // Also used for a simulated restart: destroy the old manager, run a few frames, then call this.
  // The manager gets up to 400 ticks to become ready.
  void StartAds() {
    ads = engine::GameObject::Create("AdManager")->AddComponent<AdManager>();
    for (int i = 0; i < 400 && !ads->isInit; ++i) rt_->Tick();
    ASSERT_TRUE(ads->isInit);
    ASSERT_TRUE(clock->IsInitialized);
  }
  // Rounds to whole frames, so a test that needs to be past a second's edge asks for slightly
  // more, such as 2.01.
  void Seconds(double s) { Frames(static_cast<int>(std::lround(s / kStep))); }
  // Both clocks a day on.
  void NextDay() {
    // The server judges its day limit by its own clock and the device by TimeManager's. Moving
    // only one of them would leave the two sides on different days.
    serverMs_->fetch_add(kDayMs);
    clock->serverStartTimeUtc.ticks += engine::DateTime::kTicksPerDay;
  }
  // A slot of that type in a popup built from its template.
  AdSlot* Slot(AdProductType type) {
    const bool buff = AdManager::IsBuff(type);
    const char* name = buff ? Popup_full_Buff::kTemplate : Popup_Ad::kTemplate;
    // The popup is built on the first call and then kept. Its kind follows the first type asked
    // for, so one test can use either buff slots or goods slots, but not both.
    if (!popup_.get()) {
      popup_ = engine::GameObject::Create<engine::RectTransform>(name);
      (buff ? &Popup_full_Buff::Build : &Popup_Ad::Build)(*popup_.get());
    }
    engine::Transform* slot = popup_->transform().Find("Slot_" + EnumToString(type));
    return slot ? slot->gameObject()->GetComponent<AdSlot>() : nullptr;
  }
  // A press of the slot's purchase, run until it has ended.
  void Press(AdProductType type) {
    AdSlot* slot = Slot(type);
    ASSERT_NE(slot, nullptr);
    // Purchase only starts the work. The loop waits until the count of running purchases is back
    // at zero, and the extra frames leave room for what follows, such as a grant reaching the mail
    // box.
    slot->Purchase();
    for (int i = 0; i < 1000 && AdManager::purchasesRunning > 0; ++i) rt_->Tick();
    ASSERT_EQ(AdManager::purchasesRunning, 0);
    Frames(5);
  }
  int ServerCount(AdProductType type) {
    // Loads through a fresh PlayFabUtil, so the number comes from the server and not from the
    // counts the ad manager keeps on the device. A missing entry reads as 0.
    PlayFabUtil load;
    Run(load.IeRootKeyLoadAllServerData(AdManager::kRootKey, {}));
    auto& map = load.AllServerData[AdManager::kRootKey];
    auto it = map.find(EnumToString(type));
    return it == map.end() ? 0 : it->second.value;
  }
  // Counts one use directly, with no slot and no ad involved.
  ServerSaveResult Save(AdProductType type) {
    ServerSaveResult result = ServerSaveResult::Success;
    Run(ads->IeSaveServerData(type, [&result](ServerSaveResult r) { result = r; }));
    return result;
  }
  std::string Toast() { return AlarmPopup::LastShown() ? AlarmPopup::LastShown()->text : std::string(); }
  // Returns the empty string for an unlocked slot, whatever text its hidden label still holds.
  static std::string Lock(AdSlot* slot) { return slot->lockGo->activeSelf() ? slot->lockTmp->text() : std::string(); }

  TableManager* tables = nullptr;
  TimeManager* clock = nullptr;
  StageManager* stages = nullptr;
  GoodsManager* goods = nullptr;
  ShopManager* shop = nullptr;
  AdManager* ads = nullptr;
  engine::Ref<engine::GameObject> popup_;
};

// ---- day counts

TEST_F(AdTest, TheDayCountStopsAtItsLimitAndANewDayStartsAgainAtOne) {
  tables->entityAd->sheets[0].list[3].buyTypeCount = 3;  // AD_Gem: three a day on this device's table
  // The fourth step must leave the server's count at 3, and the first use of the next day must
  // replace the old count with 1 rather than raise it to 4.
  struct Step {
    int day;
    ServerSaveResult result;
    int count;  // on the server after it
  } steps[] = {{0, ServerSaveResult::Success, 1},
               {0, ServerSaveResult::Success, 2},
               {0, ServerSaveResult::Success, 3},
               {0, ServerSaveResult::PurchaseLimitExceeded, 3},  // refused without a save
               {1, ServerSaveResult::Success, 1}};              // Overwrite on the next day
  int day = 0;
  for (const Step& s : steps) {
    // Advances a single day, so consecutive steps may differ by one day at most.
    if (s.day != day) {
      NextDay();
      day = s.day;
    }
    EXPECT_EQ(Save(AdProductType::AD_Gem), s.result);
    EXPECT_EQ(ServerCount(AdProductType::AD_Gem), s.count);
    // The device's own count has to agree with the server's after a refusal as well as after a
    // success.
    EXPECT_EQ(ads->TodayCount(AdProductType::AD_Gem), s.count);
  }
  AdSlot* slot = Slot(AdProductType::AD_Gem);
  // The label shows uses against the limit. The popup is built only now, so it shows the new day's
  // 1 with the changed limit of 3.
  EXPECT_EQ(slot->buyCountTmp->text(), "구매가능 1/3");
}

TEST_F(AdTest, TheServerRefusesAUsePastTheCataloguesDayLimitWhateverTheDeviceSays) {
  tables->entityAd->sheets[0].list[5].buyTypeCount = 50;  // a stale table on the device
  // The catalogue allows five uses a day. The device's 50 lets the sixth call through to the
  // server, so that refusal is the server's.
  for (int i = 0; i < 5; ++i) ASSERT_EQ(Save(AdProductType::AD_SlotMachineCoin), ServerSaveResult::Success) << i;
  EXPECT_EQ(Save(AdProductType::AD_SlotMachineCoin), ServerSaveResult::PurchaseLimitExceeded);
  EXPECT_EQ(ServerCount(AdProductType::AD_SlotMachineCoin), 5);
  // With its counts gone the device believes it has used nothing, and the same answer shows that
  // the limit does not depend on what the device remembers.
  ads->AdServerData.clear();  // a second device that never saw today's uses
  EXPECT_EQ(Save(AdProductType::AD_SlotMachineCoin), ServerSaveResult::PurchaseLimitExceeded);
  NextDay();
  EXPECT_EQ(Save(AdProductType::AD_SlotMachineCoin), ServerSaveResult::Success);
}

TEST_F(AdTest, EachSaveResultHasItsToast) {
  const std::pair<ServerSaveResult, const char*> cases[] = {
      {ServerSaveResult::PurchaseLimitExceeded, "광고 제한 횟수를 초과했습니다."},
      {ServerSaveResult::ServerLoadFail, "서버에서 데이터를 불러오는 데 실패했습니다."},
      {ServerSaveResult::ServerSaveFail, "서버에 데이터를 저장하는 데 실패했습니다."},
      {ServerSaveResult::JsonParseFail, "데이터 파싱 중 오류가 발생했습니다."},
      {static_cast<ServerSaveResult>(99), "알 수 없는 오류가 발생했습니다."}};
  // The value 99 matches no enumerator and must end in the text for an unknown error.
  for (const auto& [result, text] : cases) {
    AdManager::HandleSaveError(result);
    EXPECT_EQ(Toast(), text);
  }
}

// A grant whose answer never came is kept and sent again; its id makes the second send grant nothing more.
TEST_F(AdTest, AKeptGrantIsResentAndGrantedOnce) {
  const std::string url = PlayFab::PlayFabSettings::serverUrl;
  // Points the client at a local port that is expected not to answer, so the send ends as
  // Unreachable. The real address is saved first and put back before the resend.
  PlayFab::PlayFabSettings::serverUrl = "http://127.0.0.1:1";
  std::optional<PlayFabUtil::GrantAnswer> first;
  // The id holds the player, the ad, a day and a number. The server recognizes a repeated grant by
  // this id, so it has to be the same in each send.
  KeptGrants::Send({playerId_ + "-ad-AD_Gem-2026-01-01-1", {"AD_Gem"}, {}}, [&](auto a) { first = a; });
  for (int i = 0; i < 200 && !first; ++i) rt_->Tick();
  ASSERT_EQ(first, PlayFabUtil::GrantAnswer::Unreachable);
  ASSERT_EQ(KeptGrants::Kept().size(), 1u);
  PlayFab::PlayFabSettings::serverUrl = url;
  KeptGrants::ResendAll();
  Frames(30);
  EXPECT_TRUE(KeptGrants::Kept().empty());
  KeptGrants::Send({playerId_ + "-ad-AD_Gem-2026-01-01-1", {"AD_Gem"}, {}}, {});  // as if the answer was lost
  Frames(30);
  // Three sends under one id, one of them never delivered, must leave a single mail.
  EXPECT_EQ(MailCount("보석 보상"), 1);
}

// ---- presses of a slot

TEST_F(AdTest, ABuffsFirstPressIsFreeAndTheSecondWatchesAnAd) {
  auto* stand = static_cast<AdServiceStandIn*>(AdmobManager::Instance()->service());
  Press(AdProductType::AD_AtkUp);
  EXPECT_TRUE(ads->GetAdDataByType(AdProductType::AD_AtkUp)->IsAdTime());
  EXPECT_EQ(stand->shown(), 0);
  EXPECT_EQ(ServerCount(AdProductType::AD_AtkUp), 0) << "the free try is not counted";
  // The free try is used up by the first press, so this one goes through an ad and is then counted
  // by the server and by the local counter of watched ads.
  Press(AdProductType::AD_AtkUp);
  EXPECT_EQ(stand->shown(), 1);
  EXPECT_EQ(ServerCount(AdProductType::AD_AtkUp), 1);
  EXPECT_EQ(AdUtil::adsWatched, 1);
}

TEST_F(AdTest, SkippedFailedAndNoFillCountNothing) {
  for (AdOutcome outcome : {AdOutcome::Skipped, AdOutcome::Failed, AdOutcome::NoFill}) {
    SCOPED_TRACE(AdServiceStandIn::OutcomeName(outcome));
    // Has to be set before the service is created again below, since the new service draws from
    // this list.
    AdServiceStandIn::settings.outcomes = {outcome};
    // A fresh service draws this outcome for its first ad.
    if (engine::GameObject* go = engine::GameObject::Find("AdmobManager")) engine::GameObject::Destroy(go);
    // Gives the destroyed object time to go, so that Instance creates a new manager instead of
    // finding the old one.
    Frames(2);
    AdmobManager::Instance();
    // Leaves the new service time to load its first ad before the slot is pressed.
    Seconds(2);
    // Clears the toast of the previous outcome, which has the same text and would let this check
    // pass by itself.
    AlarmPopup::ClearLastShown();
    Press(AdProductType::AD_Candy);
    EXPECT_EQ(Toast(), "광고 실패 또는 취소됨");
    EXPECT_EQ(ServerCount(AdProductType::AD_Candy), 0);
    EXPECT_EQ(AdUtil::adsWatched, 0);
  }
  // The same steps with a rewarded ad do count, so the zeros above come from the outcomes and not
  // from the setup.
  AdServiceStandIn::settings.outcomes = {AdOutcome::Rewarded};
  if (engine::GameObject* go = engine::GameObject::Find("AdmobManager")) engine::GameObject::Destroy(go);
  Frames(2);
  AdmobManager::Instance();
  Seconds(2);
  Press(AdProductType::AD_Candy);
  EXPECT_EQ(ServerCount(AdProductType::AD_Candy), 1);
  EXPECT_EQ(MailCount("사탕 보상"), 1) << "the rewarded ad's goods are in the mail box";
}

TEST_F(AdTest, AnAdRemoverOwnerIsPaidSinglyOnThePurchaseDayAndClaimsTheDayLater) {
  auto* stand = static_cast<AdServiceStandIn*>(AdmobManager::Instance()->service());
  const std::string today = AdManager::Today();
  // The purchase date decides the path. Bought today, each press pays its own row through the mail
  // box without showing an ad.
  shop->ShopServerData[ShopManager::kAdRemover] = {1, today + " 10:00:00", std::nullopt};
  Press(AdProductType::AD_Gem);
  EXPECT_EQ(stand->shown(), 0);
  EXPECT_EQ(ServerCount(AdProductType::AD_Gem), 1);
  EXPECT_EQ(MailCount("보석 보상"), 1);
  // The purchase now lies a day back, so the next press runs the claim-all, which adds goods to
  // the balance directly.
  NextDay();
  const BigDouble gems = goods->GetGoodsValue(Dev::RewardType::Gem);
  Press(AdProductType::AD_Gem);
  EXPECT_EQ(stand->shown(), 0);
  EXPECT_TRUE(ads->ClaimedToday());
  // The row pays 50 gems and allows five uses a day, so the claim brings 250 in one go.
  EXPECT_EQ(goods->GetGoodsValue(Dev::RewardType::Gem), gems + BigDouble(50 * 5)) << "the day's gems at once";
  EXPECT_EQ(ServerCount(AdProductType::AD_Gem), 1) << "the claim-all leaves the day counts";
  EXPECT_EQ(Lock(Slot(AdProductType::AD_Gem)), "오늘 보상 완료");
  // A slot that was never pressed is locked as well, because the claim covers every goods ad of
  // the day.
  EXPECT_EQ(Lock(Slot(AdProductType::AD_RouletteSlotMachineCoinTicket)), "오늘 보상 완료");
}

TEST_F(AdTest, ABuffPressBeforeTheDaysClaimRunsTheClaimAll) {
  // Marks the free try as used. Otherwise the first press would start the buff for free and never
  // get to the claim.
  ObscuredPrefsManager::Set(AdManager::FreeKey(AdProductType::AD_GoldUp), true);
  shop->ShopServerData[ShopManager::kAdRemover] = {1, "2020-01-01 10:00:00", std::nullopt};
  Press(AdProductType::AD_GoldUp);
  EXPECT_TRUE(ads->ClaimedToday());
  EXPECT_FALSE(ads->GetAdDataByType(AdProductType::AD_GoldUp)->IsAdTime()) << "the claim, not the buff";
  // Today's claim is done, so this second press reaches the buff itself.
  Press(AdProductType::AD_GoldUp);
  EXPECT_TRUE(ads->GetAdDataByType(AdProductType::AD_GoldUp)->IsAdTime());
}

TEST_F(AdTest, TheClaimAllSkipsBadElementsAndPaysZeroGoldWithoutAMultiplier) {
  // Of the five elements only the first is usable: the others have an unknown type, a negative
  // count, no type, or are not an object at all. Each is skipped without losing the rest of the
  // row.
  tables->entityAd->sheets[0].list[3].rewardItem =
      R"([{"type":"Gem","count":50},{"type":"Nope","count":1},{"type":"Candy","count":-1},{"count":3},7])";
  tables->entityAd->sheets[0].list[6].rewardItem = "not json";
  // Replaces the value of 100 from SetUp, which brings the gold ad's amount to 0 whatever the
  // stage pays.
  tables->entityGlobalConfig->keyValueManager.AddData("AD_GoldMobCount", ValueType::Int, "0");
  EXPECT_EQ(AdManager::AdGoldAmount(), BigDouble(0));
  const BigDouble gems = goods->GetGoodsValue(Dev::RewardType::Gem);
  const BigDouble gold = goods->GetGoodsValue(Dev::RewardType::Gold);
  const BigDouble candy = goods->GetGoodsValue(Dev::RewardType::Candy);
  Run(ads->GrantAllAdRewardsInternally());
  // The remaining element pays its 50 for each of the row's five daily uses.
  EXPECT_EQ(goods->GetGoodsValue(Dev::RewardType::Gem), gems + BigDouble(250)) << "the good element still pays";
  EXPECT_EQ(goods->GetGoodsValue(Dev::RewardType::Gold), gold);
  EXPECT_EQ(goods->GetGoodsValue(Dev::RewardType::Candy), candy) << "an unreadable row pays nothing";
}

TEST_F(AdTest, AMissingRowShowsErrorOnThatSlotOnly) {
  // The slot looks up its row by product id, so a renamed id leaves it without one. Its neighbour
  // must keep its normal label.
  tables->entityAd->sheets[0].list[5].productId = "renamed";
  EXPECT_EQ(Lock(Slot(AdProductType::AD_SlotMachineCoin)), "오류");
  EXPECT_EQ(Lock(Slot(AdProductType::AD_Gem)), "");
  EXPECT_EQ(Slot(AdProductType::AD_Gem)->buyCountTmp->text(), "구매가능 0/5");
}

// ---- buffs over fixed frames

TEST_F(AdTest, ABuffStartedBeforePlayTicksAtOnceWhenPlayStarts) {
  // While play is off a started buff keeps its full 7 seconds and does not count as running, even
  // after three seconds of frames.
  Dev::IsPlay = false;
  ads->StartAd(AdProductType::AD_DefUp, true);
  Seconds(3);
  const AdData* def = ads->GetAdDataByType(AdProductType::AD_DefUp);
  EXPECT_FALSE(def->IsAdTime());
  EXPECT_FLOAT_EQ(def->SaveTime(), 7);
  Dev::IsPlay = true;
  // Two frames are enough for the first tick: the countdown takes one second off as soon as play
  // starts, 7 to 6, instead of waiting a full second.
  Frames(2);
  EXPECT_TRUE(def->IsAdTime());
  EXPECT_FLOAT_EQ(def->SaveTime(), 6);
}

TEST_F(AdTest, TheThirdBuffMakesTheAllBuffAndTheFirstEndingDropsIt) {
  for (AdProductType type : {AdProductType::AD_GoldUp, AdProductType::AD_AtkUp, AdProductType::AD_DefUp})
    ads->StartAd(type, true);
  Frames(2);
  EXPECT_TRUE(ads->IsAngelAllBuff());
  StatData stats;
  stats.Init();
  // The table holds a fraction and the stat a percentage, hence the factor of 100. The all-buff's
  // 7 is added on top while all three buffs run.
  const double atk = tables->entityAd->sheets[0].list[1].addRatio * 100;
  EXPECT_NEAR(stats.atkData.adAtkUpRatio.ToDouble(), atk + 7, 1e-4);
  Seconds(3.5);  // the gold buff's 3 s have run
  EXPECT_FALSE(ads->GetAdDataByType(AdProductType::AD_GoldUp)->IsAdTime());
  EXPECT_FALSE(ads->IsAngelAllBuff());
  // Stats are copied by Init, so the second Init further down is what takes the 7 away again after
  // the all-buff has ended.
  stats.Init();
  EXPECT_NEAR(stats.atkData.adAtkUpRatio.ToDouble(), atk, 1e-4);
  // A restart with reset: the full length again, still a second a second.
  ads->StartAd(AdProductType::AD_AtkUp, true);
  Frames(2);
  // The restart puts the attack buff back to its 5 seconds, and the immediate first tick leaves 4.
  EXPECT_FLOAT_EQ(ads->GetAdDataByType(AdProductType::AD_AtkUp)->SaveTime(), 4);
  Seconds(2);
  // Two seconds take off exactly two. Had the countdown from before the restart kept running next
  // to the new one, the time would fall twice as fast.
  EXPECT_FLOAT_EQ(ads->GetAdDataByType(AdProductType::AD_AtkUp)->SaveTime(), 2);
}

TEST_F(AdTest, TheCountdownsReachTheStoreTogetherAtMostEveryTenSecondsAndAtAPauseAndTheEnd) {
  const std::vector<AdProductType> buffs = {AdProductType::AD_GoldUp, AdProductType::AD_AtkUp, AdProductType::AD_DefUp};
  // The default of -1 marks a key that was never written, so it cannot pass for a buff with no
  // time left.
  auto stored = [&] {
    std::vector<float> v;
    for (AdProductType type : buffs) v.push_back(engine::PlayerPrefs::GetFloat(AdManager::SaveTimeKey(type), -1));
    return v;
  };
  auto left = [&] {
    std::vector<float> v;
    for (AdProductType type : buffs) v.push_back(ads->GetAdDataByType(type)->SaveTime());
    return v;
  };
  for (AdProductType type : buffs) {
    // Raised from the short test lengths so that no buff ends within the 35 seconds measured
    // below.
    ads->GetAdDataByType(type)->maxTime = 60;
    ads->StartAd(type, true);
  }
  std::vector<float> last = stored();
  // The tolerance of a little over one second covers the tick that may already have been taken off
  // at the start.
  for (float kept : last) EXPECT_NEAR(kept, 60, 1.01) << "a start is kept at once";
  int flushes = 0;
  for (int frame = 0; frame < std::lround(35 / kStep); ++frame) {
    rt_->Tick();
    const std::vector<float> now = stored();
    // A frame in which the store did not change is no write. Only changes are counted, so separate
    // writes for each buff in different frames would raise the count and fail the check for all
    // three.
    if (now == last) continue;
    ++flushes;
    for (size_t i = 0; i < buffs.size(); ++i) {
      EXPECT_NE(now[i], last[i]) << "the three buffs' seconds go in together";
      EXPECT_NEAR(now[i], left()[i], 1.01);
    }
    last = now;
  }
  // With at least ten seconds between writes, 35 seconds have room for three.
  EXPECT_EQ(flushes, 3) << "35 seconds of three running buffs";

  rt_->SetPaused(true);
  EXPECT_EQ(stored(), left()) << "a pause writes what the store lacks";
  rt_->SetPaused(false);
  // Long enough for the countdowns to move on from what the pause stored, and too short for the
  // next regular write.
  Seconds(3.01);
  // Copied before the manager is destroyed, because left() reads through ads and must not be
  // called after that.
  const std::vector<float> before = left();
  EXPECT_NE(stored(), before);
  engine::GameObject::Destroy(ads->gameObject());
  Frames(2);
  for (size_t i = 0; i < buffs.size(); ++i) EXPECT_NEAR(stored()[i], before[i], 1.01) << "the manager's end writes them";
}

TEST_F(AdTest, TheBlessingBoughtMidRunStartsTheOtherTwoWithoutEnd) {
  ads->StartAd(AdProductType::AD_GoldUp, true);
  Frames(2);
  shop->ShopServerData[ShopManager::kBlessAd] = {1, std::nullopt, std::nullopt};
  // Called by hand, as the test writes the purchase straight into the shop's data. Only the gold
  // buff is running at this point, so the other two have to be started by this call.
  ads->GetBlessAd();
  Seconds(1.05);  // each buff's next tick restores its full length
  for (AdData& d : ads->AdDatas) {
    EXPECT_TRUE(d.IsAdTime()) << EnumToString(d.adProductType);
    EXPECT_FLOAT_EQ(d.SaveTime(), d.maxTime);
  }
  AdSlot* atk = Slot(AdProductType::AD_AtkUp);
  // The longest buff lasts 7 seconds here, so a buff that still counted down would have ended, and
  // the all-buff with it.
  Seconds(20);  // longer than every buff
  EXPECT_TRUE(ads->IsAngelAllBuff());
  EXPECT_EQ(atk->timeTmp->text(), "무제한");
}

TEST_F(AdTest, ARestartResumesTheSecondsLeftAndABlessingOwnerStartsWithAllThree) {
  ads->StartAd(AdProductType::AD_DefUp, true);
  Seconds(2.01);
  // A stored time above the table's length is cut to that length: 99999 becomes 5, and the first
  // tick leaves 4.
  ObscuredPrefsManager::Set(AdManager::SaveTimeKey(AdProductType::AD_AtkUp), 99999.0f);  // the table was shortened
  // A negative time must not start the buff after the restart.
  ObscuredPrefsManager::Set(AdManager::SaveTimeKey(AdProductType::AD_GoldUp), -4.0f);
  engine::GameObject::Destroy(ads->gameObject());  // its seconds reach the store as it goes
  Frames(2);
  StartAds();
  Frames(2);
  EXPECT_TRUE(ads->GetAdDataByType(AdProductType::AD_DefUp)->IsAdTime());
  // The defence buff started at 7 and has lost about three seconds, one of them at once. The
  // restart may take off another, which the tolerance allows for.
  EXPECT_NEAR(ads->GetAdDataByType(AdProductType::AD_DefUp)->SaveTime(), 4, 1.01);
  EXPECT_FLOAT_EQ(ads->GetAdDataByType(AdProductType::AD_AtkUp)->SaveTime(), 4) << "the table's length, ticked once";
  EXPECT_FALSE(ads->GetAdDataByType(AdProductType::AD_GoldUp)->IsAdTime()) << "a negative time reads 0";

  // Owned before the manager starts this time, so the start itself has to switch on all three
  // buffs, including the gold one that had no time left.
  shop->ShopServerData[ShopManager::kBlessAd] = {1, std::nullopt, std::nullopt};
  engine::GameObject::Destroy(ads->gameObject());
  Frames(2);
  StartAds();
  Frames(2);
  for (AdData& d : ads->AdDatas) EXPECT_TRUE(d.IsAdTime()) << EnumToString(d.adProductType);
}

}  // namespace
