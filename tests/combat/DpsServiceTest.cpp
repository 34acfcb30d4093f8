/*
 * Drives the damage meters, their scales and their texts on a clock the tests step by hand, so
 * that expected values are plain divisions of damage by seconds. Hits go in through
 * DpsService::Record under an attacker id, -1 for the hero and the species for a cat, and come
 * back as a rolling window, a session average or a team total. The service's state is static, so
 * the fixture resets it on both sides of each test. The scales, the decaying average and the texts
 * are tested directly, without recorded hits.
 */
#include "combat/DpsService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "combat/DpsViewer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "tests/foundation/ShippedTexts.h"

namespace {

// A clock of quarter seconds (exact in binary) and meters as on first use.
class DpsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt.Tick();
    DpsService::ResetRun();
  }
  void TearDown() override { DpsService::ResetRun(); }
  // Moves in whole frames of 0.25 s, so targets should be a multiple of that away from the current
  // time: asked for 0.3 s ahead, it stops at 0.5. The small margin avoids one frame too many when
  // the target has just been reached.
  void Until(double t) {
    while (engine::Time::timeAsDouble() < t - 1e-9) rt.Tick();
  }
  static double Now() { return engine::Time::timeAsDouble(); }
  static double D(const BigDouble& b) { return b.ToDouble(); }

  engine::Runtime rt{std::make_unique<engine::FixedStepClock>(0.25)};
  ShippedTexts texts;
};

TEST_F(DpsTest, WindowsClampAndTheirLowerBoundIsInclusive) {
  const double t0 = Now();
  DpsService::Record(-1, 100);
  EXPECT_DOUBLE_EQ(D(DpsService::GetDps(-1, 0.1f)), 100 / 0.25);  // below 0.25: divided by 0.25
  EXPECT_DOUBLE_EQ(D(DpsService::GetDps(-1, 100)), 100 / 60.0);   // above the retention: divided by 60
  Until(t0 + 5);
  EXPECT_DOUBLE_EQ(D(DpsService::GetDps(-1, 5)), 100 / 5.0) << "a hit exactly 5 s old still counts";
  // One frame later the hit is 5.25 s old and outside the 5 s window, so the sum falls to 0 at
  // once rather than fading.
  Until(t0 + 5.25);
  EXPECT_DOUBLE_EQ(D(DpsService::GetDps(-1, 5)), 0);
  // The earlier, shorter queries did not discard the hit: the meter keeps it for the full 60 s of
  // retention, and that bound is inclusive too.
  Until(t0 + 60);
  EXPECT_DOUBLE_EQ(D(DpsService::GetDps(-1, 60)), 100 / 60.0);
  Until(t0 + 60.25);
  EXPECT_DOUBLE_EQ(D(DpsService::GetDps(-1, 60)), 0);
  EXPECT_DOUBLE_EQ(D(DpsService::GetDps(7, 5)), 0) << "an attacker without a meter";
}

TEST_F(DpsTest, MetersClampTheirSettings) {
  // Both settings are below their minimum: retention 2 is raised to 5 s and half-life 0.05 to 0.1
  // s. The decay constant is half-life / ln 2, here about 0.144.
  RollingDpsMeter shortLived(2, 0.05f);
  EXPECT_FLOAT_EQ(shortLived.RetentionSeconds(), 5);
  EXPECT_FLOAT_EQ(shortLived.EmaTau(), 0.1f / 0.6931472f);
}

TEST_F(DpsTest, SessionsRunFromTheFirstHitOrTheGlobalStartAndRollingValuesOutliveResets) {
  EXPECT_DOUBLE_EQ(D(DpsService::GetLifetimeDps(-1)), 0);
  const double t0 = Now();
  DpsService::Record(-1, 100);
  Until(t0 + 2);
  EXPECT_DOUBLE_EQ(D(DpsService::GetLifetimeDps(-1)), 50);
  EXPECT_DOUBLE_EQ(DpsService::GetLifetimeElapsedSec(-1), 2);
  // A reset restarts only the session figures. The hit stays in the rolling window, so 100 / 5 s
  // still gives 20.
  DpsService::ResetSession(-1);
  EXPECT_DOUBLE_EQ(D(DpsService::GetLifetimeDps(-1)), 0);
  EXPECT_DOUBLE_EQ(D(DpsService::GetDps(-1, 5)), 20) << "the rolling window still holds the hit";
  DpsService::ResetSession(42);  // no meter: nothing happens

  DpsService::BeginGlobalSession();
  const double start = Now();
  Until(start + 10);
  DpsService::Record(3, 500);  // a cat's first hit, 10 s into the session
  Until(start + 20);
  // With a global session running, a meter created late still divides by the time since the global
  // start: 500 / 20 = 25, where counting from its own first hit would give 50.
  EXPECT_DOUBLE_EQ(D(DpsService::GetLifetimeDps(3)), 500 / 20.0) << "averaged over the session, not from the hit";
  // The hero's earlier 100 is not in the total because its session was reset, yet its meter still
  // exists and its id is still listed.
  EXPECT_DOUBLE_EQ(D(DpsService::GetTeamLifetimeTotalDamage()), 500);
  EXPECT_EQ(DpsService::GetAttackerIds(), (std::vector<int>{-1, 3}));

  DpsService::ClearAll(false, false);
  EXPECT_EQ(DpsService::MeterCount(), 0u);
  // -1 stands for no global session. This is why the next hit starts a session of its own, with 0
  // s elapsed, instead of counting from the old start.
  EXPECT_DOUBLE_EQ(DpsService::globalSessionStart(), -1);
  DpsService::Record(3, 10);
  EXPECT_DOUBLE_EQ(DpsService::GetLifetimeElapsedSec(3), 0) << "a new meter's session starts at its hit";
}

TEST_F(DpsTest, TheDecayingAverageHalvesPerHalfLife) {
  RollingDpsMeter meter(60, 3);
  meter.OnDamage(300);
  // A hit adds damage / tau, so 300 with a half-life of 3 s reads 300 / 4.328 = 69.3 at once and
  // 34.7 three seconds later.
  const double tau = 3 / 0.6931472;
  EXPECT_NEAR(D(meter.GetEmaDps()), 300 / tau, 1e-6);
  Until(Now() + 3);
  EXPECT_NEAR(D(meter.GetEmaDps()), 150 / tau, 1e-4);
  // Starting a session also clears the decaying average, without waiting for it to fade.
  meter.StartSessionAt(Now());
  EXPECT_DOUBLE_EQ(D(meter.GetEmaDps()), 0);
}

TEST_F(DpsTest, OwnScaleRisesTowardTheValueAndDecaysNeverBelowOne) {
  // The arguments are the share of the gap closed on a rise, the decay factor per second and the
  // headroom above the value. For 100 the target is 115, and the maximum moves from 1 to 1 + 114 x
  // 0.35 = 40.9. The value is above that, so the returned fraction is capped at 1.
  DpsAutoRange scale(0.35f, 0.985f, 1.15);
  EXPECT_FLOAT_EQ(scale.Update(100, 0.1f), 1);
  EXPECT_NEAR(D(scale.DynamicMax()), 1 + (115 - 1) * 0.35, 1e-4);
  const double before = D(scale.DynamicMax());
  // Decay is raised to the elapsed seconds: 40.9 x 0.985^2 is about 39.7.
  EXPECT_FLOAT_EQ(scale.Update(0, 2), 0);
  EXPECT_NEAR(D(scale.DynamicMax()), before * std::pow(0.985, 2), 1e-4);
  DpsAutoRange small(1, 0.5f, 1);
  small.Update(0, 10);
  EXPECT_DOUBLE_EQ(D(small.DynamicMax()), 1);
  DpsAutoRange clamped(5, -1, 0.2);  // constructor clamps alpha to 1, decay to 0, headroom to 1
  clamped.Update(10, 1);
  // Unclamped settings would show here: headroom 0.2 would aim at 2 instead of 10, and alpha 5
  // would overshoot the target.
  EXPECT_DOUBLE_EQ(D(clamped.DynamicMax()), 10);
}

TEST_F(DpsTest, SharedScaleFollowsTheWindowsPeakStartingFromOne) {
  DpsGlobalRange::Configure(1, 1, 8);  // the scale jumps to the peak at once
  DpsGlobalRange::Reset(0);
  EXPECT_FLOAT_EQ(DpsGlobalRange::UpdateAndNormalize(0.5), 0.5f) << "a peak below 1 counts as 1";
  EXPECT_FLOAT_EQ(DpsGlobalRange::UpdateAndNormalize(40), 1);
  EXPECT_DOUBLE_EQ(D(DpsGlobalRange::DynamicMax()), 40);
  // Just past the 8 s window, so the peak of 40 no longer counts and 10 fills the scale; had it
  // stayed, the result would be 10 / 40 = 0.25.
  Until(Now() + 8.25);
  EXPECT_FLOAT_EQ(DpsGlobalRange::UpdateAndNormalize(10), 1) << "the old peak left the window";
  EXPECT_DOUBLE_EQ(D(DpsGlobalRange::DynamicMax()), 10);
  // Each setting is out of range and ends at its limit: the rise share is cut to 1, headroom and
  // window length are raised to 1.
  DpsGlobalRange::Configure(2, 0.5, 0);
  EXPECT_FLOAT_EQ(DpsGlobalRange::upAlpha(), 1);
  EXPECT_DOUBLE_EQ(DpsGlobalRange::headroom(), 1);
  EXPECT_FLOAT_EQ(DpsGlobalRange::windowSecs(), 1);
}

TEST_F(DpsTest, ValueTextsAndWindowLabels) {
  // The row text rounds to two decimals, while the gauge text cuts the fraction off toward zero:
  // 1234.567 gives 1,234.57 and 1,234, and -2.5 gives -2, not -3. The cut also applies to the
  // mantissa, so 1.5E+20 becomes 1E+20.
  struct Case {
    BigDouble value;
    const char* row;
    const char* gauge;
  } cases[] = {
      {0, "0", "0"},
      {1234.567, "1,234.57", "1,234"},
      {-2.5, "-2.50", "-2"},
      {BigDouble(1.5, 20), "1.5E+20", "1E+20"},
      {BigDouble(2.25, 300), "2.25E+300", "2E+300"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DpsText::FormatRow(c.value), c.row);
    EXPECT_EQ(DpsText::FormatGauge(c.value), c.gauge);
  }
  engine::GameObject* go = engine::GameObject::Create("Row");
  auto* row = go->AddComponent<DpsRowForAttacker>();
  // A window of 0.1 s is raised to 0.25 s before it is labelled, and trailing zeros are dropped,
  // so 5.0 reads 5s.
  for (auto [seconds, label] : {std::pair{0.1f, "0.25s"}, {5.0f, "5s"}, {2.5f, "2.5s"}, {0.5f, "0.5s"}}) {
    row->SetWindowSeconds(seconds);
    EXPECT_EQ(row->WindowLabel(), label);
  }
  row->SetDisplayMode(DpsRowForAttacker::DisplayMode::Lifetime);
  // The lifetime label is the Korean word for average; the 0.5 s window set last no longer shows.
  EXPECT_EQ(row->WindowLabel(), "평균");
}

}  // namespace
