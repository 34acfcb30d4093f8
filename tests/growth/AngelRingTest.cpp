// The battle HUD's angel ring in the booted game, over fixed frames: the charge over the recovery stone's
// seconds, the tap, the one-second window and what it raises, the pause outside battle, auto mode and its
// tickets, and the stone bonuses that count only inside the window.

#include <gtest/gtest.h>

#include <string>

#include "combat/StatData.h"
#include "foundation/EventManager.h"
#include "foundation/KeyUtil.h"
#include "foundation/ObscuredPrefsManager.h"
#include "growth/AngelRing.h"
#include "growth/RingManager.h"
#include "tests/growth/UpgradeScreenScene.h"

namespace {
using RT = Dev::RewardType;
using Stone = Dev::RingStoneType;

// The ring and its manager are plain pointers that the fixture does not delete. Tests set the
// charge by overwriting the recovery stone's value and restarting the ring, not through the
// stone's own upgrade.
class AngelRingTest : public UpgradeScreenScene {
 protected:
  void SetUp() override {
    UpgradeScreenScene::SetUp();
    rings = RingManager::Instance();
    // The ring appears some frames after the scene starts. A failed assertion here also keeps the
    // test body from running with a null `ring`.
    ASSERT_TRUE(TickUntil([this] { return rings->isInit && rings->angelRing; }, 3));
    ring = rings->angelRing.get();
    // The charge and the window move only while this is true. It is static, so TearDown sets it
    // again for tests that leave it false.
    Dev::IsPlay = true;
  }
  void TearDown() override {
    Dev::IsPlay = true;
    UpgradeScreenScene::TearDown();
  }
  // A new charge of `seconds` (the recovery stone's value).
  void Charge(double seconds) {
    // StartRing takes its duration from this value, so the value has to be written first.
    rings->stoneData[static_cast<size_t>(Stone::RecoveryStone)].value = BigDouble(seconds);
    ring->StartRing();
  }
  void ChargeFull(double seconds = 0.5) {
    // Waits up to one second longer than the charge. A failed ASSERT leaves only this helper, not
    // the calling test.
    Charge(seconds);
    ASSERT_TRUE(TickUntil([this] { return ring->isFullGauge; }, seconds + 1));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt_->Tick();
  }
  // A mission counter as the chain keeps it (its one-time form while the current step counts so).
  static int Count(const std::string& type) {
    return ObscuredPrefsManager::Get<int>(type, 0) + ObscuredPrefsManager::Get<int>(type + "OneTime", 0);
  }
  std::string RingText() const { return ring->ringTmp ? ring->ringTmp->text() : std::string(); }
  float Fill() const { return ring->fillPowerImg->fillAmount(); }
  RingManager* rings = nullptr;
  AngelRing* ring = nullptr;
};

TEST_F(AngelRingTest, TheGaugeCountsUpTheRecoveryStonesSecondsToAFullRing) {
  // The image's fill amount at a full charge, so the gauge stops at 0.8 rather than 1.
  ring->fillPower = 0.8f;
  Charge(12.5);
  // While charging, the label reads elapsed time, a slash, then the total; at full it is empty.
  EXPECT_EQ(RingText().substr(0, 5), "0.0s/");
  EXPECT_EQ(RingText().substr(RingText().size() - 5), "12.5s");
  float last = -1;
  bool rising = true;
  // The time limit ends the loop if the gauge does not fill.
  while (!ring->isFullGauge && engine::Time::time() < 1000) {
    rt_->Tick();
    // The frame that completes the charge is left out, so `last` holds the final value before full
    // and has to stay below 0.8.
    if (!ring->isFullGauge) {
      rising = rising && Fill() >= last;
      last = Fill();
    }
  }
  EXPECT_TRUE(rising);
  EXPECT_LT(last, 0.8f);
  EXPECT_FLOAT_EQ(Fill(), 0.8f);
  EXPECT_TRUE(ring->ringOnFxGo->activeSelf());
  EXPECT_EQ(RingText(), "");
}

TEST_F(AngelRingTest, ATapWhileChargingDoesNothingAndAFullRingRunsItsOneSecondWindow) {
  Charge(10);
  Frames(100);
  int triggers = 0, offs = 0, achievements = 0;
  EventManager* bus = EventManager::Instance();
  // One event carries both ends of the window: true when it opens, false when it closes.
  bus->AngleRingTrigger.AddListener(ring, [&](bool on) { on ? ++triggers : ++offs; });
  bus->AchCheckEvent.AddListener(ring, [&](Dev::AchievementType a) { achievements += a == Dev::AchievementType::Ach_Ring_Count; });
  Click(ring->ringBtn.get());
  EXPECT_FALSE(ring->isAngelRingTime);
  EXPECT_EQ(triggers, 0);

  ChargeFull();
  // The counter may already hold something from the boot, so the test compares against this start
  // value.
  const int rings0 = Count("Ring_Count");
  Click(ring->ringBtn.get());
  EXPECT_TRUE(ring->isAngelRingTime);
  EXPECT_TRUE(IsAngelRingTime());
  EXPECT_TRUE(ObscuredPrefsManager::Get<bool>(KeyUtil::IsAngelRingKey, false));
  EXPECT_EQ(triggers, 1);
  EXPECT_EQ(achievements, 1);
  EXPECT_EQ(Count("Ring_Count"), rings0 + 1);
  EXPECT_EQ(ring->firings, 1);
  // 0.9 s is still inside the window and 0.9 + 0.15 = 1.05 s is past it, which brackets the
  // one-second length.
  Seconds(0.9);
  EXPECT_TRUE(ring->isAngelRingTime);
  Seconds(0.15);
  EXPECT_FALSE(ring->isAngelRingTime);
  EXPECT_FALSE(IsAngelRingTime());
  // The default is true here and false in the check above, so neither passes just because the key
  // is missing.
  EXPECT_FALSE(ObscuredPrefsManager::Get<bool>(KeyUtil::IsAngelRingKey, true));
  EXPECT_EQ(offs, 1);
  EXPECT_FALSE(ring->isFullGauge) << "charging again";
}

TEST_F(AngelRingTest, OutsideBattleTheChargeAndTheWindowWait) {
  Charge(1);
  Dev::IsPlay = false;
  Frames(200);
  EXPECT_FALSE(ring->isFullGauge);
  Dev::IsPlay = true;
  // Starts a fresh 0.5 s charge; the one-second charge above is not resumed.
  ChargeFull();
  Click(ring->ringBtn.get());
  Dev::IsPlay = false;
  Frames(200);
  EXPECT_TRUE(ring->isAngelRingTime);
  Dev::IsPlay = true;
  // The frames outside battle used up none of the window, so its whole second still has to run.
  Seconds(1.05);
  EXPECT_FALSE(ring->isAngelRingTime);
}

TEST_F(AngelRingTest, AutoModeFiresFreeWhenTurnedOnThenSpendsATicketPerFiringAndEndsWithTheLast) {
  SetGoods(RT::AutoAngelRingTicket, 0);
  Click(ring->autoAngelRingBtn.get());
  EXPECT_FALSE(ring->isAuto) << "no tickets: not enough currency";
  EXPECT_EQ(LastToast(), "재화가 부족합니다.");

  // Two tickets give three firings: a free one on turning auto on, then 2 to 1, then 1 to 0, which
  // ends auto mode.
  SetGoods(RT::AutoAngelRingTicket, 2);
  ChargeFull();
  Click(ring->autoAngelRingBtn.get());
  EXPECT_TRUE(ring->isAuto);
  EXPECT_TRUE(ObscuredPrefsManager::Get<bool>(KeyUtil::AutoAngelRingKey, false));
  EXPECT_TRUE(ring->isAngelRingTime) << "fired at once";
  EXPECT_DOUBLE_EQ(Held(RT::AutoAngelRingTicket), 2) << "for free";
  Seconds(1.05);
  // Full again (the same 0.5 s charge): fires by itself for a ticket.
  ASSERT_TRUE(TickUntil([this] { return ring->isAngelRingTime; }, 1));
  EXPECT_DOUBLE_EQ(Held(RT::AutoAngelRingTicket), 1);
  Seconds(1.05);
  ASSERT_TRUE(TickUntil([this] { return ring->isAngelRingTime; }, 1)) << "the last ticket fires; auto mode ends";
  EXPECT_DOUBLE_EQ(Held(RT::AutoAngelRingTicket), 0);
  EXPECT_FALSE(ring->isAuto);
  EXPECT_FALSE(ObscuredPrefsManager::Get<bool>(KeyUtil::AutoAngelRingKey, true));
  EXPECT_EQ(ring->firings, 3);

  // Auto on without a ticket left at the full gauge: a toast, nothing spent, the ring waits for a tap.
  Seconds(1.05);
  // One ticket is enough to turn auto on. It has to be taken away again before the gauge fills, or
  // the ring would spend it.
  SetGoods(RT::AutoAngelRingTicket, 1);
  Click(ring->autoAngelRingBtn.get());
  ASSERT_TRUE(ring->isAuto);
  SetGoods(RT::AutoAngelRingTicket, 0);
  // Forgets earlier toasts, so the text checked below must come from this full gauge.
  AlarmPopup::ClearLastShown();
  ChargeFull();
  EXPECT_FALSE(ring->isAngelRingTime);
  EXPECT_TRUE(ring->isFullGauge);
  EXPECT_TRUE(ring->isAuto);
  EXPECT_EQ(LastToast(), AngelRing::kNoTicketText);

  // Offline the switch changes nothing.
  SetOnline(false);
  Click(ring->autoAngelRingBtn.get());
  EXPECT_TRUE(ring->isAuto);
  SetOnline(true);
}

TEST_F(AngelRingTest, WithoutStonesTheChargeIsTwoHundredSecondsAndABadChargeTimeIsOneSecond) {
  auto stones = rings->stoneData;
  // With no stone records GetStoneLevel falls back to 200. The copy is put back before the ring
  // charges again, since Charge indexes into the list.
  rings->stoneData.clear();
  EXPECT_FLOAT_EQ(AngelRing::GetStoneLevel(Stone::RecoveryStone), 200);
  rings->stoneData = stones;
  engine::LogCapture log;
  // Both -3 and 0 become a one-second charge, and the two together write a single log line.
  Charge(-3);
  EXPECT_FLOAT_EQ(ring->ringCoolTime, 1);
  Charge(0);
  EXPECT_FLOAT_EQ(ring->ringCoolTime, 1);
  EXPECT_EQ(log.Count("[AngelRing]"), 1u);
  ASSERT_TRUE(TickUntil([this] { return ring->isFullGauge; }, 1.2));
}

TEST_F(AngelRingTest, TheGoldAndLuckyBoxStonesCountOnlyInsideTheWindow) {
  StatData stats;
  stats.Init();
  // Read outside the window, so these are the values without any stone bonus.
  const BigDouble gold = stats.goldObtainStruct.GetGoldObtain();
  const float lucky = stats.luckyBoxStruct.GetLuckyBox();
  ChargeFull();
  Click(ring->ringBtn.get());
  ASSERT_TRUE(ring->isAngelRingTime);
  EXPECT_EQ(stats.goldObtainStruct.GetGoldObtain(), gold + rings->GetStoneValue(Stone::GoldStone));
  EXPECT_GT(stats.luckyBoxStruct.GetLuckyBox(), lucky);
  Seconds(1.05);
  ASSERT_FALSE(ring->isAngelRingTime);
  // The same StatData object, not initialised again, gives its old figures: the bonus is worked
  // out at each reading and not stored in the stats.
  EXPECT_EQ(stats.goldObtainStruct.GetGoldObtain(), gold);
  EXPECT_FLOAT_EQ(stats.luckyBoxStruct.GetLuckyBox(), lucky);
}

}  // namespace
