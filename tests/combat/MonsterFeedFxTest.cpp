/*
 * Samples the monsters' hit feedback at chosen moments of its tweens: the overlay flash, the
 * crystal pulse, the negative fade and the knock-back. The effects write to the materials of a
 * SpriteRenderer, and ToWorldSprite combines those into the tint and flash that are drawn. The
 * feed component is started by an event or by a direct call, and the tests check that replaying
 * starts over and that disabling unhooks it. Tweens advance only when the runtime is ticked.
 */
#include "combat/MonsterFeedFx.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/FxUtility.h"
#include "ui/TweenUtil.h"

namespace {

// The tests address the materials by index: 0 is the base and 1 the overlay, whose name contains
// the keyword FeedAtk that the flash looks for.
class HitFlashTest : public ::testing::Test {
 protected:
  // A model with a base material and a hit-flash material (an overlay, nearly clear at rest).
  engine::SpriteRenderer* Model(const char* name = "Model") {
    auto* r = engine::GameObject::Create(name)->AddComponent<engine::SpriteRenderer>();
    r->materials.push_back({"Body", engine::SpriteMaterial::Blend::Multiply, engine::Color::white(), {}});
    r->materials.push_back({"Mob_FeedAtk", engine::SpriteMaterial::Blend::Overlay, {1, 1, 1, 0.004f}, {}});
    return r;
  }
  void Seconds(double s) { rt.TickFor(s); }

  engine::Runtime rt{std::make_unique<engine::FixedStepClock>(0.01)};
};

TEST_F(HitFlashTest, TheAlphaFlashActsOnMaterialsByNameAndTheDrawCombinesThem) {
  engine::SpriteRenderer* model = Model();
  EXPECT_NEAR(model->ToWorldSprite().flash, 0.004f, 1e-6f);
  // Alpha rises to 1 in 0.1 s, then returns to 0.004 in 0.25 s, 0.35 s in all. The checks at 0.1 s
  // and 0.4 s therefore see the peak and the rest value; the peak gets a wider tolerance as a
  // frame may fall just beside it.
  FxUtility::ApplyAlphaEffect(model, "FeedAtk", 1, 0.1f, 0.004f, 0.25f);
  Seconds(0.1);
  EXPECT_NEAR(model->materials[1].color.a, 1, 0.02f);
  EXPECT_NEAR(model->ToWorldSprite().flash, 1, 0.02f) << "the overlay shows as a flash";
  EXPECT_FLOAT_EQ(model->materials[0].color.a, 1) << "a material without the keyword is left alone";
  Seconds(0.3);
  EXPECT_NEAR(model->materials[1].color.a, 0.004f, 1e-4f);
  FxUtility::ApplyAlphaEffect(nullptr, "FeedAtk", 1, 0.1f, 0.004f, 0.25f);  // a missing renderer: nothing

  // The base material multiplies, so its colour and alpha become the sprite's tint.
  model->materials[0].color = {1, 0.5f, 0.5f, 0.5f};
  const engine::WorldSprite drawn = model->ToWorldSprite();
  EXPECT_FLOAT_EQ(drawn.tint.g, 0.5f);
  EXPECT_FLOAT_EQ(drawn.tint.a, 0.5f);
}

TEST_F(HitFlashTest, AFeedEffectFollowsOnlyTheLastEventItWasGiven) {
  engine::SpriteRenderer* model = Model();
  auto* feed = model->gameObject()->AddComponent<MonsterFeedFx>();
  feed->meshRenderer = model;
  FeedAtkEvent first, second;
  feed->SetEvent(&first);
  // Setting a second event must drop the listener on the first; otherwise a reused monster would
  // also flash for its former event.
  feed->SetEvent(&second);
  first.Invoke();
  Seconds(0.1);
  EXPECT_NEAR(model->materials[1].color.a, 0.004f, 1e-6f);
  second.Invoke();
  Seconds(0.1);
  EXPECT_NEAR(model->materials[1].color.a, 1, 0.02f);
  EXPECT_EQ(first.listenerCount(), 0);
  EXPECT_EQ(second.listenerCount(), 1);
  model->gameObject()->SetActive(false);
  EXPECT_EQ(second.listenerCount(), 0) << "disabled: unhooked";
}

TEST_F(HitFlashTest, ACrystalPulseRestartsAtThreeHundredInsteadOfStacking) {
  engine::SpriteRenderer* model = Model();
  auto* feed = model->gameObject()->AddComponent<MonsterFeedFx>();
  feed->meshRenderer = model;
  feed->_feedFxType = FeedFxType::Cristal;
  // The component was enabled when it was added, before its type was set. Switching the object off
  // and on runs the enable step again, now as Cristal, which writes the initial 40.
  model->gameObject()->SetActive(false);
  model->gameObject()->SetActive(true);
  EXPECT_FLOAT_EQ(model->materials[0].GetFloat("_Final_Power"), 40) << "enabled: the initial value";
  feed->SetFeedFx();
  EXPECT_FLOAT_EQ(model->materials[0].GetFloat("_Final_Power"), 300);
  Seconds(0.25);
  const float mid = model->materials[0].GetFloat("_Final_Power");
  EXPECT_LT(mid, 300);
  EXPECT_GT(mid, 40);
  // Called halfway through the first pulse. The value returns to exactly 300 instead of adding to
  // what is left, and 0.55 s later it has settled at 40, so no leftover tween is still pulling at
  // it.
  feed->SetFeedFx();
  EXPECT_FLOAT_EQ(model->materials[0].GetFloat("_Final_Power"), 300);
  Seconds(0.55);
  EXPECT_NEAR(model->materials[0].GetFloat("_Final_Power"), 40, 0.01f);

  auto* bare = engine::GameObject::Create("Bare")->AddComponent<MonsterFeedFx>();
  bare->_feedFxType = FeedFxType::Cristal;
  bare->CristalFeedFx();  // no renderer: nothing
}

TEST_F(HitFlashTest, TheNegativeFadeReplaysFromOneEachTime) {
  engine::SpriteRenderer* model = Model();
  auto* mat = model->gameObject()->AddComponent<FeedColorMat>();
  mat->thisMat = model;
  rt.Tick();  // its first frame plays it once
  Seconds(0.35);
  // The -1 is the fallback for a property that was never set, so reading 0 shows that the fade
  // really ran and wrote its end value.
  EXPECT_FLOAT_EQ(model->materials[0].GetFloat("_NegativeAmount", -1), 0);
  mat->ChangeMat();
  // The fade had already ended at 0, so a value above 0.5 so soon after ChangeMat shows that it
  // started from 1 again.
  Seconds(0.05);
  const float early = model->materials[0].GetFloat("_NegativeAmount");
  EXPECT_GT(early, 0.5f);
  Seconds(0.3);
  EXPECT_FLOAT_EQ(model->materials[0].GetFloat("_NegativeAmount"), 0);
}

TEST_F(HitFlashTest, KnockBackMovesAlongTheSourcesBackwardAxis) {
  engine::GameObject* monster = engine::GameObject::Create("Monster");
  engine::GameObject* model = engine::GameObject::Create("Model", &monster->transform());
  // Only the model is turned, while its parent keeps facing +z. Moving 0.6 along -x therefore
  // shows that the direction comes from the second transform; the monster's own axis would have
  // moved it along z.
  model->transform().SetEulerAngles({0, 90, 0});  // facing +x
  EXPECT_FALSE(TweenUtil::CreateBackwardMoveTween(nullptr, &model->transform(), 0.6f, 0.3f));
  EXPECT_FALSE(TweenUtil::CreateBackwardMoveTween(&monster->transform(), nullptr, 0.6f, 0.3f));
  ASSERT_TRUE(TweenUtil::CreateBackwardMoveTween(&monster->transform(), &model->transform(), 0.6f, 0.3f));
  // Slightly longer than the 0.3 s tween, so the full distance has been covered.
  Seconds(0.35);
  EXPECT_NEAR(monster->transform().position().x, -0.6f, 1e-4f);
  EXPECT_NEAR(monster->transform().position().z, 0, 1e-4f);
}

}  // namespace
