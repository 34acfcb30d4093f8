// The coin burst of a kill on the booted game screen: the coins fly into the gold label's inline coin,
// following the label when it moves; a burst with no coins left launches nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include <cmath>

#include "ShellTestScene.h"
#include "combat/UIEffectUtil.h"
#include "engine/assets/AssetSystem.h"
#include "engine/camera/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/CoroutineRunner.h"
#include "ui/CameraSystem.h"
#include "ui/GoldFx.h"

namespace {

class GoldFxTest : public ShellAssetScene {
 protected:
  GoldFx* Burst() {
    const engine::Vector3 at{2, 1, 0};
    CoroutineRunner::Instance()->RunCoroutine(UIEffectUtil::ShowGoldFx(at));
    GoldFx* found = nullptr;
    TickUntil([&] {
      for (GoldFx* fx : engine::FindObjectsOfType<GoldFx>())
        if (fx->gameObject()->activeInHierarchy()) found = fx;
      return found != nullptr;
    }, 1);
    rt_->Tick();  // the burst throws its coins in its first update
    return found;
  }
  // The screen point of a world point seen by the main camera.
  static engine::Vector2 OnScreen(engine::Vector3 world) {
    const engine::Vector3 s = CameraSystem::Instance()->mainCamera->perspective().WorldToScreenPoint(world);
    return {s.x, s.y};
  }
};

TEST_F(GoldFxTest, ACoinLaunchedWhileTheGoldLabelMovesEndsAtItsLatestPosition) {
  GoldFx* fx = Burst();
  ASSERT_NE(fx, nullptr);
  ASSERT_GT(fx->ps->particleCount(), 0);
  engine::Vector2 label;
  ASSERT_TRUE(GoldFx::FindTargetScreenPoint(nullptr, label)) << "the HUD's gold label carries its coin";
  EXPECT_NEAR(OnScreen(fx->currentTarget()).x, label.x, 1);
  EXPECT_NEAR(OnScreen(fx->currentTarget()).y, label.y, 1);

  Seconds(2.05);  // the first coins are on their way
  ASSERT_GT(fx->launched(), 0);
  engine::Text* gold = Admin::Instance()->tmpsDic.at(GoldFx::kGoldLabelKey).get();
  auto* goods = static_cast<engine::RectTransform*>(gold->transform().parent()->parent());
  goods->SetAnchoredPosition(goods->anchoredPosition() + engine::Vector2{-300, -200});  // the HUD moves
  engine::Vector2 moved;
  ASSERT_TRUE(GoldFx::FindTargetScreenPoint(nullptr, moved));
  ASSERT_GT(std::abs(moved.x - label.x), 250) << "the label moved";

  // Each landing coin ends on the moved label (it is gone a frame later).
  int landed = 0;
  for (int frame = 0; frame < 200 && fx->ps->particleCount() > 0; ++frame) {
    rt_->Tick();
    std::vector<engine::Particle> coins;
    fx->ps->GetParticles(coins);
    for (const engine::Particle& c : coins) {
      if (c.remainingLifetime > 0) continue;
      ++landed;
      EXPECT_NEAR(OnScreen(c.position).x, moved.x, 2);
      EXPECT_NEAR(OnScreen(c.position).y, moved.y, 2);
    }
  }
  EXPECT_GT(landed, 0);
  EXPECT_EQ(fx->ps->particleCount(), 0) << "every coin landed";
}

// The point is asked for by every burst each frame and found again only after a change: a new text that
// moves the label's coin, a label switched off (its fallback, then none), and back.
TEST_F(GoldFxTest, TheTargetPointFollowsTheLabelsTextAndItsSwitching) {
  engine::Text* gold = Admin::Instance()->tmpsDic.at(GoldFx::kGoldLabelKey).get();
  engine::Vector2 before, again, longer;
  ASSERT_TRUE(GoldFx::FindTargetScreenPoint(nullptr, before));
  ASSERT_TRUE(GoldFx::FindTargetScreenPoint(nullptr, again));
  EXPECT_EQ(again, before) << "asked twice with nothing changed";
  gold->SetText("123456789" + gold->text());  // figures before the coin push it along
  ASSERT_TRUE(GoldFx::FindTargetScreenPoint(nullptr, longer));
  EXPECT_GT(std::abs(longer.x - before.x), 20) << "the coin moved with the longer text";
  gold->gameObject()->SetActive(false);
  engine::Vector2 none;
  EXPECT_FALSE(GoldFx::FindTargetScreenPoint(nullptr, none)) << "no label and no fallback";
  auto* fallback = static_cast<engine::RectTransform*>(gold->transform().parent());
  engine::Vector2 onFallback;
  ASSERT_TRUE(GoldFx::FindTargetScreenPoint(fallback, onFallback));
  gold->gameObject()->SetActive(true);
  engine::Vector2 back;
  ASSERT_TRUE(GoldFx::FindTargetScreenPoint(fallback, back));
  EXPECT_EQ(back, longer) << "the label is back";
}

TEST_F(GoldFxTest, ABurstWithNoCoinsLeftAfterItsPauseLaunchesNothing) {
  GoldFx* fx = Burst();
  ASSERT_NE(fx, nullptr);
  Seconds(0.5);
  fx->ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  Seconds(2);
  EXPECT_EQ(fx->launched(), 0);
}

// A long fight: a burst every half second for a minute. Ten seconds after the last kill no coin is left on
// the field and every burst is back in its pool.
TEST_F(GoldFxTest, CoinsThatLandLeaveTheFieldSoALongFightKeepsOnlyTheLastSecondsCoins) {
  auto coins = [] {
    int n = 0, active = 0;
    for (GoldFx* fx : engine::FindObjectsOfType<GoldFx>(true)) {
      n += fx->ps ? fx->ps->particleCount() : 0;
      active += fx->gameObject()->activeInHierarchy() ? 1 : 0;
    }
    return std::pair<int, int>{n, active};
  };
  int most = 0;
  for (int kill = 0; kill < 120; ++kill) {
    CoroutineRunner::Instance()->RunCoroutine(UIEffectUtil::ShowGoldFx({2.0f + 0.01f * static_cast<float>(kill % 50), 1, 0}));
    Seconds(0.5);
    most = std::max(most, coins().first);
  }
  // At most the bursts of the last seven seconds (two coins' waits and their flights) hold coins.
  EXPECT_LE(most, 16 * GoldFx::coinsPerBurst);
  Seconds(10);
  EXPECT_EQ(coins().first, 0);
  EXPECT_EQ(coins().second, 0);
}

}  // namespace
