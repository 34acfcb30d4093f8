// The ad stand-in: its outcome list as the command line gives it, and one ad's load and showing on game time,
// each showing taking the next outcome of the list.

#include "platform/AdServiceStandIn.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace {

TEST(AdServiceStandIn, TheOutcomeListReadsKnownWordsOnly) {
  using O = AdOutcome;
  const struct {
    const char* text;
    // No value means the whole text was refused: a trailing comma, a capital letter or an unknown
    // word spoils the list instead of being skipped.
    std::optional<std::vector<AdOutcome>> list;
  } cases[] = {{"rewarded", std::vector{O::Rewarded}},
               {"skipped,failed,nofill", std::vector{O::Skipped, O::Failed, O::NoFill}},
               {"", std::nullopt},
               {"rewarded,", std::nullopt},
               {"Rewarded", std::nullopt},
               {"banana", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(AdServiceStandIn::ParseOutcomes(c.text), c.list) << c.text;
}

TEST(AdServiceStandIn, AnAdLoadsInASecondShowsForFiveAndTakesTheNextOutcome) {
  engine::Runtime rt(std::make_unique<engine::FixedStepClock>(0.02));
  engine::SceneManager::RegisterBuilder("Ads", [](engine::Scene&) {});
  engine::SceneManager::LoadScene("Ads");
  rt.Tick();
  AdServiceStandIn::settings = {1, 5, {AdOutcome::Rewarded, AdOutcome::Skipped}, false};
  auto seconds = [&](double s) {
    // Adding 0.5 rounds to the nearest tick; a quotient such as 0.9 / 0.02 may land just under 45
    // and would lose a tick when cut off.
    for (int i = 0; i < static_cast<int>(s / 0.02 + 0.5); ++i) rt.Tick();
  };
  {
    AdServiceStandIn ads;
    bool ready = false;
    ads.Initialize([&] { ready = true; });
    rt.Tick();
    ASSERT_TRUE(ready);
    // The second showing is skipped: it still closes, but earns nothing.
    for (bool expectEarned : {true, false}) {
      std::optional<bool> loaded;
      ads.LoadRewardedAd("unit", [&](bool ok, const std::string&) { loaded = ok; });
      seconds(0.9);
      EXPECT_FALSE(loaded.has_value());
      seconds(0.2);
      ASSERT_EQ(loaded, true);
      ASSERT_TRUE(ads.CanShowAd());
      bool earned = false, closed = false;
      ads.Show([&] { earned = true; }, [&] { closed = true; });
      // 4.9 and then 0.2 more seconds bracket the five-second showing, as 0.9 and 0.2 do for the
      // one-second load.
      seconds(4.9);
      EXPECT_FALSE(closed);
      seconds(0.2);
      EXPECT_TRUE(closed);
      EXPECT_EQ(earned, expectEarned);
    }
    EXPECT_EQ(ads.shown(), 2);
  }
  AdServiceStandIn::settings = {};
}

}  // namespace
