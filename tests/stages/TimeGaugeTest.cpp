/*
 * Checks which limit a gauge takes at Init, how it counts while Dev::IsPlay holds, and what
 * deactivates it: time running out, a stage transition, a boss kill or the off switch. The tests
 * set Dev::IsPlay before Init and build their gauges with Gauge(). Those about the countdown then
 * move the clock with Run and read the slider, the time field or the object's active state.
 */
#include "stages/TimeGauge.h"

#include <gtest/gtest.h>

#include "growth/UpgradeManager.h"
#include "tests/stages/StageTestScene.h"

namespace {

class TimeGaugeTest : public StageTestScene {
 protected:
  TimeGauge* Gauge() {
    auto* go = engine::GameObject::Create<engine::RectTransform>("TimeGauge");
    // The object stays inactive until the slider is assigned, so the gauge first becomes active
    // with timeSlider in place.
    go->SetActive(false);
    auto* gauge = go->AddComponent<TimeGauge>();
    gauge->timeSlider = go->AddComponent<engine::Slider>();
    go->SetActive(true);
    return gauge;
  }
};

TEST_F(TimeGaugeTest, EachGaugeTypeCountsItsOwnLimit) {
  Dev::IsPlay = true;
  // The stage picks the row whose time is 40 + 5 = 45, the limit expected for gold and defence.
  // The expected 30 and 50 equal timeLimitToClearBoss and rouletteCoinTime from the fixture's
  // configuration.
  stages->currentStage = 5;
  struct Case {
    TimeGaugeType type;
    float limit;
  } cases[] = {{TimeGaugeType::BossTime, 30},           {TimeGaugeType::DungeonCandy, 45},
               {TimeGaugeType::DungeonRouletteCoin, 50}, {TimeGaugeType::DungeonGold, 45},
               {TimeGaugeType::DungeonDefence, 45},      {TimeGaugeType::DungeonDamageRank, 30},
               {TimeGaugeType::DungeonClass, 30}};
  for (const Case& c : cases) {
    TimeGauge* gauge = Gauge();
    gauge->Init(c.type);
    EXPECT_FLOAT_EQ(gauge->Limit(), c.limit) << EnumToString(c.type);
  }
}

TEST_F(TimeGaugeTest, TheBossTimeArtifactAddsItsShareToTheBossLimit) {
  Dev::IsPlay = true;
  tables->entityTranscendentArtifacts = std::make_shared<Entity_TranscendentArtifacts>();
  Entity_TranscendentArtifacts::Param row;
  row.statType = static_cast<int>(Dev::TranscendentArtifactsType::TranscendentArtifactsIncBossTime);
  row.startValue = 0.2f;  // 20 %
  tables->entityTranscendentArtifacts->sheets.resize(1);
  tables->entityTranscendentArtifacts->sheets[0].list.push_back(row);
  // This gauge must be initialised before UpgradeManager exists, to see the plain 30. Once
  // InitDatas has run, the share of 0.2 gives the second gauge 30 * 1.2 = 36.
  TimeGauge* without = Gauge();
  without->Init(TimeGaugeType::BossTime);
  EXPECT_FLOAT_EQ(without->Limit(), 30) << "no artifact list yet: no bonus";
  engine::GameObject::Create("UpgradeManager")->AddComponent<UpgradeManager>()->InitDatas();
  TimeGauge* with = Gauge();
  with->Init(TimeGaugeType::BossTime);
  EXPECT_FLOAT_EQ(with->Limit(), 36);
}

TEST_F(TimeGaugeTest, RunningOutStopsPlayAndReturnsTheGauge) {
  Dev::IsPlay = true;
  TimeGauge* gauge = Gauge();
  gauge->Init(TimeGaugeType::DungeonClass);
  Run(15);
  EXPECT_NEAR(gauge->timeSlider->value(), 0.5f, 0.01f);
  EXPECT_TRUE(gauge->gameObject()->activeSelf());
  // Together with the first 15 s this makes 30.1 s, just past the 30 s limit.
  Run(15.1);
  EXPECT_FALSE(Dev::IsPlay);
  EXPECT_FALSE(gauge->gameObject()->activeSelf());
}

TEST_F(TimeGaugeTest, StoppedPlayFreezesTheGaugeUntilTheNextTransition) {
  Dev::IsPlay = true;
  TimeGauge* gauge = Gauge();
  gauge->Init(TimeGaugeType::DungeonClass);
  Run(10);
  Dev::IsPlay = false;
  // A second with play off lets the gauge notice the stop before its time is sampled. The later 40
  // s alone exceed the 30 s limit, so a countdown that resumed would show.
  Run(1);
  const float frozen = gauge->time;
  Dev::IsPlay = true;  // play resumes: the stopped gauge never times out
  Run(40);
  EXPECT_FLOAT_EQ(gauge->time, frozen);
  EXPECT_TRUE(gauge->gameObject()->activeSelf());
  flow->StartFlow(Dev::StageFlowType::RepeatStage, 1);
  EXPECT_FALSE(gauge->gameObject()->activeSelf());
}

TEST_F(TimeGaugeTest, ABossKillOrTheOffSwitchRemovesTheGauge) {
  Dev::IsPlay = true;
  TimeGauge* killed = Gauge();
  killed->Init(TimeGaugeType::BossTime);
  Run(5);
  bus_->NormalBossClear.Invoke();
  EXPECT_FALSE(killed->gameObject()->activeSelf());
  // 5 + 30 s passes the boss limit of 30, so a countdown still alive after the kill would have
  // turned play off by now.
  Run(30);
  EXPECT_TRUE(Dev::IsPlay);  // the hero did not die of it

  TimeGauge* switched = Gauge();
  switched->Init(TimeGaugeType::BossTime);
  // Invoking with true leaves a running gauge on; only false removes it.
  bus_->TimeGaugeOnOff.Invoke(true);
  EXPECT_TRUE(switched->gameObject()->activeSelf());
  bus_->TimeGaugeOnOff.Invoke(false);
  EXPECT_FALSE(switched->gameObject()->activeSelf());
}

}  // namespace
