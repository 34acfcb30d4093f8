// The passes on a ladder of [10, 20, 30]: which slot a count reaches and how full its bar is, claim-all in
// order on the free track and, while the pass is owned and not expired, on the paid one, the saved positions
// and their stored kind, a reset that starts the climb again; and the pass popup's cells and countdown.

#include "rewards/PassAchManager.h"

#include <gtest/gtest.h>

#include "economy/ShopManager.h"
#include "foundation/Admin.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/ObjectCreator.h"
#include "foundation/TimeManager.h"
#include "rewards/PassViews.h"
#include "ui/AlarmPopup.h"
#include "ui/LocalizationManager.h"
#include "tests/foundation/GameDeviceFixture.h"
#include "tests/rewards/RewardScene.h"

namespace {

using RT = Dev::RewardType;
using PT = Dev::PassAchType;

// Rows of a ladder: thresholds with free rewards of gold 1, 2, 3 ... and paid rewards of gems 10, 20, 30 ...
std::vector<EntityPass::Param> Ladder(std::vector<int> thresholds) {
  std::vector<EntityPass::Param> rows;
  for (size_t i = 0; i < thresholds.size(); ++i) {
    EntityPass::Param row;
    row.index = static_cast<int>(i);
    row.achievementCount = thresholds[i];
    // Row i pays i+1 gold and 10 times as many gems, so a total tells which slots were paid: all
    // three rows give 1+2+3 = 6 gold and 10+20+30 = 60 gems.
    row.freeRewardData = {static_cast<int>(RT::Gold), static_cast<int>(i) + 1};
    row.passRewardData = {static_cast<int>(RT::Gem), 10 * (static_cast<int>(i) + 1)};
    rows.push_back(row);
  }
  return rows;
}

// Sets up the clock, shop and pass managers on one object with the same ladder for every pass.
// Climb raises counts through the manager's event, and Buy writes a purchase into the shop's
// server data and has the pass manager read it. Tests then claim through the manager or the
// popup's cells and check the wallet and the last claimed slot of each track, where -1 means
// nothing claimed. Time is moved by shifting the clock's server start time, which brings an expiry
// nearer without waiting.
class Passes : public RewardScene<GameDeviceFixture> {
 protected:
  void SetUp() override {
    RewardScene<GameDeviceFixture>::SetUp();
    // Answers at once with a fixed moment, so no request is made and remaining times are
    // predictable. It has to be in place before the TimeManager is created.
    TimeManager::SetServerTimeSource([](std::function<void(TimeManager::ServerTimeAnswer)> answer) {
      answer({engine::DateTime::FromParts(2026, 1, 1, 0, 0, 0, 0, engine::DateTimeZone::Utc), {}});
    });
    TableManager* tables = AddTables();
    tables->entityPass = std::make_shared<EntityPass>();
    // One sheet per pass, added before the managers exist, since they read the tables while
    // starting.
    for (int i = 0; i < PassAchManager::kPassCount; ++i) tables->entityPass->sheets.push_back({"Pass", Ladder({10, 20, 30})});
    engine::GameObject* go = engine::GameObject::Create("Managers");
    clock = go->AddComponent<TimeManager>();
    go->AddComponent<Admin>()->SetFirstStartCompleted(true);
    shop = go->AddComponent<ShopManager>();
    passes = go->AddComponent<PassAchManager>();
    // Initialisation takes a varying number of frames, so it is polled, with a cap of 50 that
    // turns a hang into a failed assertion.
    for (int i = 0; i < 50 && !passes->isInit; ++i) rt_->Tick();
    ASSERT_TRUE(passes->isInit);
    ASSERT_TRUE(clock->IsInitialized);
  }
  void TearDown() override {
    // The source is static; clearing it keeps the fixed date out of other tests.
    TimeManager::SetServerTimeSource(nullptr);
    RewardScene<GameDeviceFixture>::TearDown();
  }
  // Each event adds one to the count, so climbing by n takes n events.
  void Climb(PT type, int steps) {
    for (int i = 0; i < steps; ++i) passes->PassAchCheck.Invoke(type);
  }
  // The stage pass bought, ending `hours` from the game clock's now (negative: already ended).
  void Buy(double hours) {
    // Works in ticks, so fractions of an hour are possible: 0.5 is half an hour. The end is
    // labelled with an offset of 9 * 60 minutes and written in the round-trip format, so the
    // offset travels with the text the shop stores.
    const auto end = engine::DateTime{clock->GetNow().ticks + static_cast<int64_t>(hours * engine::DateTime::kTicksPerHour),
                                      engine::DateTimeZone::Offset, 9 * 60};
    shop->ShopServerData["stage_pass_01"] = {1, std::nullopt, engine::FormatDateTime(end, "o")};
    // Writing the shop data alone changes nothing in the pass; this call makes the manager read
    // the entry again.
    passes->PurchaseInit(0);
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt_->Tick();
  }
  PassAchData& Stage() { return *passes->Pass(PT::Pass_Ach_Stage_Count); }
  popup_full_PassAchievement* Open() {
    popup_full_PassAchievement* popup = nullptr;
    ObjectCreator::CreateUiWithAction<popup_full_PassAchievement>(
        popup_full_PassAchievement::kTemplate, canvases->canvas.get(), engine::Vector3::zero(), engine::Vector3::one(),
        [&](popup_full_PassAchievement* made) { popup = made; });
    EXPECT_NE(popup, nullptr);
    Frames(2);
    return popup;
  }
  // Looks in the popup's first entry, the stage pass, by object name. Returns null for a missing
  // row or cell so the caller can assert on it.
  static Item_passAchievement* Cell(popup_full_PassAchievement* popup, int slot, PassItemType track) {
    engine::Transform* row = popup->menuEntries[0].view->transform().Find("slot_PassAchievement" + std::to_string(slot));
    engine::Transform* cell = row ? row->Find(track == PassItemType::Free ? "Free" : "Pass") : nullptr;
    return cell ? cell->gameObject()->GetComponent<Item_passAchievement>() : nullptr;
  }
  static std::string Toast() { return AlarmPopup::LastShown() ? AlarmPopup::LastShown()->text : std::string(); }

  TimeManager* clock = nullptr;
  ShopManager* shop = nullptr;
  PassAchManager* passes = nullptr;
};

// A slot's bar runs from the threshold before it to its own. At 15, slot 0 is full and slot 1 is
// at (15-10)/(20-10) = 0.5. ReachedSlot is the last threshold met, so it is -1 at 5 and stays at 2
// for 99.
TEST_F(Passes, ACountReachesTheSlotsItHasPassedAndFillsTheirBars) {
  struct Case {
    int count;
    int reached;
    float progress0, progress1, progress2;
  };
  const Case cases[] = {
      {5, -1, 0.5f, 0, 0}, {10, 0, 1, 0, 0}, {15, 0, 1, 0.5f, 0}, {20, 1, 1, 1, 0}, {99, 2, 1, 1, 1},
  };
  int climbed = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    // Counts add up over the cases, so only the difference is climbed: from 20 to 99 that is 79
    // steps.
    Climb(PT::Pass_Ach_Stage_Count, c.count - climbed);
    climbed = c.count;
    EXPECT_EQ(Stage().ReachedSlot(), c.reached);
    EXPECT_FLOAT_EQ(Stage().FindProgress(0), c.progress0);
    EXPECT_FLOAT_EQ(Stage().FindProgress(1), c.progress1);
    EXPECT_FLOAT_EQ(Stage().FindProgress(2), c.progress2);
    EXPECT_FLOAT_EQ(Stage().FindProgress(7), c.progress2) << "past the ladder reads as the last row";
  }
  // A ladder of one row has no earlier threshold and is measured from 0: 3 of 4 is 0.75. A count
  // far past it stays on index 0, and an empty ladder gives -1.
  PassAchData one(PT::Pass_Ach_Hunt_Count, Ladder({4}));
  for (int i = 0; i < 3; ++i) one.IncrementCount();
  EXPECT_FLOAT_EQ(one.FindProgress(0), 0.75f);
  EXPECT_EQ(one.FindCountToListIdx(100), 0);
  EXPECT_EQ(PassAchData(PT::Pass_Ach_Hunt_Count, {}).FindCountToListIdx(3), -1);
}

// Stage at 30 has three free slots and hunt at 10 has one, so claim-all pays 1+2+3 plus 1 gold and
// counts 4 claims. The paid track stays at -1 without a pass.
TEST_F(Passes, ClaimAllPaysTheFreeTrackInOrderAndThePaidOneWhileOwned) {
  Climb(PT::Pass_Ach_Stage_Count, 30);
  Climb(PT::Pass_Ach_Hunt_Count, 10);
  EXPECT_TRUE(passes->IsRedDot());
  passes->GetAllRewards();
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(1 + 2 + 3 + 1));
  EXPECT_EQ(Wallet(RT::Gem), BigDouble(0));
  EXPECT_EQ(Stage().RewardFreeIdxKey(), 2);
  EXPECT_EQ(Stage().RewardPassIdxKey(), -1);
  EXPECT_EQ(passes->passClaimed, 4);
  EXPECT_FALSE(passes->IsRedDot());

  // Bought after the climb: the slots already reached become claimable on the paid track, with no
  // further progress needed.
  Buy(30);
  EXPECT_TRUE(Stage().HasPass());
  EXPECT_TRUE(Stage().CanClaimAnyReward());
  passes->GetAllRewards();
  EXPECT_EQ(Wallet(RT::Gem), BigDouble(10 + 20 + 30));
  EXPECT_EQ(Stage().RewardPassIdxKey(), 2);
  passes->GetAllRewards();
  EXPECT_EQ(Wallet(RT::Gem), BigDouble(60)) << "nothing claims twice";

  // The positions are saved in the protected kind and read back by a new start.
  EXPECT_EQ(ObscuredPrefsManager::Get("Pass_Ach_Stage_Count_LastPassIdxKey", ObscuredInt(-1)), 2);
  EXPECT_EQ(ObscuredPrefsManager::GetAllKeysWithTypes().at("Pass_Ach_Stage_Count_LastFreeIdxKey"), PrefType::ObscuredInt);
}

// Ownership is tested at three points: buying an entry that has already ended, claiming after a
// valid one has run out, and reading an expiry that can't be parsed. None of them may pay gems.
TEST_F(Passes, AnExpiredPassPaysNoPaidReward) {
  Buy(-1);
  EXPECT_FALSE(Stage().HasPass()) << "an entry already ended opens nothing";
  Buy(0.5);
  ASSERT_TRUE(Stage().HasPass());
  // It runs out while no screen looks: the claim tests the expiry itself.
  clock->serverStartTimeUtc.ticks += engine::DateTime::kTicksPerHour;
  // The clock went forward one hour against a half-hour pass, with no PurchaseInit in between, so
  // the pass still looked open to the manager. The free track is unaffected: 20 reaches two slots,
  // 1+2 = 3 gold.
  Climb(PT::Pass_Ach_Stage_Count, 20);
  passes->GetAllRewards();
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(3));
  EXPECT_EQ(Wallet(RT::Gem), BigDouble(0));
  EXPECT_EQ(Stage().RewardPassIdxKey(), -1);
  // An expiry that does not read keeps the track closed.
  shop->ShopServerData["stage_pass_01"] = {1, std::nullopt, std::string("soon")};
  passes->PurchaseInit(0);
  Frames(2);
  EXPECT_FALSE(Stage().HasPass());
}

// The reset sets the count to 0 and both positions to -1, in memory and in storage, and raises its
// event once. The ladder can then be climbed and paid again.
TEST_F(Passes, AResetStartsTheClimbAgainFromNothingClaimed) {
  Climb(PT::Pass_Ach_Stage_Count, 30);
  passes->GetAllRewards();
  // Nothing is left to claim here, so this flag also covers an available reset, unlike IsRedDot,
  // which is false in the same state in the claim-all test.
  EXPECT_TRUE(passes->HasRedDot()) << "the last free slot claimed: the reset is open";
  int resets = 0;
  Stage().PassReset.AddListener(nullptr, [&] { ++resets; });
  Stage().PassAchReset();
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(Stage().Count(), 0);
  EXPECT_EQ(Stage().RewardFreeIdxKey(), -1);
  EXPECT_EQ(Stage().RewardPassIdxKey(), -1);
  const auto kinds = ObscuredPrefsManager::GetAllKeysWithTypes();
  for (const char* key : {"Pass_Ach_Stage_Count", "Pass_Ach_Stage_Count_LastFreeIdxKey", "Pass_Ach_Stage_Count_LastPassIdxKey"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(kinds.at(key), PrefType::ObscuredInt);
  }
  // Read with a default of 7, so the -1 must have been stored and is not just the fallback for a
  // missing key.
  EXPECT_EQ(ObscuredPrefsManager::Get("Pass_Ach_Stage_Count_LastFreeIdxKey", ObscuredInt(7)), -1);
  Climb(PT::Pass_Ach_Stage_Count, 10);
  passes->GetAllRewards();
  EXPECT_EQ(Stage().RewardFreeIdxKey(), 0);
  // 6 gold from the first climb, plus 1 for slot 0 claimed a second time.
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(6 + 1));

  // A stored position past the ladder is clamped to it at the next start.
  ObscuredPrefsManager::Set("Pass_Ach_Stage_Count_LastFreeIdxKey", ObscuredInt(12));
  // A new object with Load stands in for a restart. The stored 12 is beyond a ladder of three
  // rows, so it comes back as the last index, 2.
  PassAchData reloaded(PT::Pass_Ach_Stage_Count, Ladder({10, 20, 30}));
  reloaded.Load();
  EXPECT_EQ(reloaded.RewardFreeIdxKey(), 2);
}

// Presses single cells: one out of order, one in order, and a paid one before and after the
// purchase. The popup stays open throughout, so the cells must follow changes made elsewhere.
TEST_F(Passes, TheCellsClaimInOrderKeepThePaidTrackLockedAndShowWhatIsDone) {
  Climb(PT::Pass_Ach_Stage_Count, 30);
  popup_full_PassAchievement* popup = Open();
  Item_passAchievement* free0 = Cell(popup, 0, PassItemType::Free);
  Item_passAchievement* free2 = Cell(popup, 2, PassItemType::Free);
  Item_passAchievement* paid0 = Cell(popup, 0, PassItemType::Pass);
  ASSERT_TRUE(free0 && free2 && paid0);
  AlarmPopup::ClearLastShown();
  // Slot 2 is reached but slots 0 and 1 are unclaimed, so the press is refused with a toast.
  // Positions store just the last claimed slot, so claiming slot 2 here would skip the two before
  // it.
  free2->Press();
  EXPECT_EQ(Toast(), "이전 슬롯부터 완료 처리하세요.");
  EXPECT_EQ(Stage().RewardFreeIdxKey(), -1);
  EXPECT_TRUE(free2->thisBtn->gameObject()->activeSelf()) << "the button comes back";
  free0->Press();
  EXPECT_EQ(Stage().RewardFreeIdxKey(), 0);
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(1));
  EXPECT_EQ(free0->thisTmp->text(), "사용완료");
  EXPECT_FALSE(free0->thisBtn->gameObject()->activeSelf());

  EXPECT_TRUE(paid0->lockGo->activeSelf());
  paid0->Press();
  EXPECT_EQ(Stage().RewardPassIdxKey(), -1) << "no pass: nothing claimed";
  EXPECT_EQ(Wallet(RT::Gem), BigDouble(0));
  // The purchase happens behind the open popup; the lock must lift without reopening it.
  Buy(30);
  EXPECT_FALSE(paid0->lockGo->activeSelf());
  paid0->Press();
  EXPECT_EQ(Wallet(RT::Gem), BigDouble(10));
  // One free and one paid cell; the two refused presses don't count.
  EXPECT_EQ(passes->passClaimed, 2);

  // The countdown: 30 hours less the frames gone by, then past the expiry the track closes and says so.
  Frames(60);
  // Compares the prefix up to the minutes, because the seconds depend on how many frames have run.
  EXPECT_TRUE(popup->expireTimeTmp->text().starts_with("패스 남은시간 <color=orange>29:59:")) << popup->expireTimeTmp->text();
  // 31 hours on a pass of 30 puts the clock past the end. The next label update closes the track,
  // and slot 1, unclaimed, shows its lock again.
  clock->serverStartTimeUtc.ticks += 31 * engine::DateTime::kTicksPerHour;
  Frames(60);
  EXPECT_EQ(popup->expireTimeTmp->text(), LocalizationManager::Text("PassExpired"));
  EXPECT_FALSE(Stage().HasPass());
  EXPECT_TRUE(Cell(popup, 1, PassItemType::Pass)->lockGo->activeSelf());
}

// Three tabs show three states at once: a running pass, an expiry that can't be parsed and a pass
// not bought. The last shows an empty label, as does the first once it has ended.
TEST_F(Passes, EachTabsLabelCountsItsOwnPassDownAndSaysWhenItsExpiryIsUnreadable) {
  Buy(30);
  shop->ShopServerData["lv_up_pass_01"] = {1, std::nullopt, std::string("soon")};
  popup_full_PassAchievement* popup = Open();
  auto label = [&](PT type) {
    engine::Transform* tab = popup->transform().Find("Tab_" + EnumToString(type));
    // Falls back to "?" when the receiver or its text is missing, so that a broken layout can't be
    // mistaken for the empty label expected below.
    PassExpireTimeReceiver* receiver = tab ? tab->Find("ExpireTime")->gameObject()->GetComponent<PassExpireTimeReceiver>() : nullptr;
    return receiver && receiver->expireTimeTmp ? receiver->expireTimeTmp->text() : std::string("?");
  };
  EXPECT_TRUE(label(PT::Pass_Ach_Stage_Count).starts_with("남은 시간: 29:59:")) << label(PT::Pass_Ach_Stage_Count);
  EXPECT_EQ(label(PT::Pass_Ach_CharacterLevel_Count), "만료일 파싱 실패");
  EXPECT_EQ(label(PT::Pass_Ach_Hunt_Count), "") << "not bought";
  clock->serverStartTimeUtc.ticks += 31 * engine::DateTime::kTicksPerHour;
  Frames(60);
  EXPECT_EQ(label(PT::Pass_Ach_Stage_Count), "") << "ended";
}

// The fraction is shown times 100. 0.3f has no exact binary form, yet no stray decimals may show,
// while the real half in 12.5 is kept.
TEST(PassSaleBadge, TheDiscountShowsAsAWholePercentage) {
  EXPECT_EQ(popup_full_PassAchievement::SaleText(0.3f), "30%");
  EXPECT_EQ(popup_full_PassAchievement::SaleText(0.125f), "12.5%");
  EXPECT_EQ(popup_full_PassAchievement::SaleText(0), "0%");
}

// Hours are the whole duration, not the hour of a day: 30 hours stay 30 and do not become 6. The
// parts are filled in without padding, so 5 minutes is "5".
TEST(PassRemainText, HoursPassADayAndNothingIsZeroFilled) {
  using std::chrono::hours, std::chrono::minutes, std::chrono::seconds;
  EXPECT_EQ(PassRemainText("{0}:{1}:{2}", hours(30) + minutes(5) + seconds(7)), "30:5:7");
  EXPECT_EQ(PassRemainText("{0}:{1}:{2}", seconds(59)), "0:0:59");
}

}  // namespace
