/*
 * Plays one pooled damage label through two enable cycles on a clock of 0.01 s steps, checking
 * scale, colour and pool membership at fixed moments; the second round begins with the clear, red
 * label the first one left, so it passes only if enabling restarts everything.
 */
#include "combat/DamageText.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Pooling.h"
#include "foundation/PoolingSystem.h"

namespace {

TEST(AtkTmpSystemTest, EveryEnableReplaysTheDelayedPopAndFadeThenReturnsToThePool) {
  engine::Runtime rt{std::make_unique<engine::FixedStepClock>(0.01)};
  auto* pools = engine::GameObject::Create("PoolingSystem")->AddComponent<PoolingSystem>();
  pools->uiPoolTransform = &engine::GameObject::Create("UiPools")->transform();
  engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("AtkTmp");
  // Kept inactive while it is assembled, so that the first enable in the loop finds thisTmp and
  // the Pooling component in place.
  go->SetActive(false);
  auto* label = go->AddComponent<engine::Text>();
  auto* text = go->AddComponent<AtkTmpSystem>();
  text->thisTmp = label;
  go->AddComponent<Pooling>();
  for (int round = 0; round < 2; ++round) {
    go->SetActive(true);
    rt.TickFor(0.5);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 0) << "still waiting out the 1 s delay, round " << round;
    rt.TickFor(0.6);
    EXPECT_FLOAT_EQ(label->color().r, 1);
    EXPECT_LT(label->color().g, 0.01f) << "red once it starts";
    rt.TickFor(0.5);
    EXPECT_TRUE(pools->IsIdleInPool(go)) << "back in its pool when it completes, round " << round;
    EXPECT_LT(label->color().a, 0.01f);
  }
}

}  // namespace
