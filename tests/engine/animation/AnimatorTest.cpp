/*
 * Steps Animator and Animation on a clock fixed at 0.1 s per tick, so that each expected time is a
 * count of ticks divided by the clip's length. The Animator tests share one controller and check
 * how states change by trigger, by exit time and by a direct Play, and the Animation test checks
 * what curves write as time passes. Each test creates its own Runtime before its game objects and
 * lets time pass only through Tick or TickFrames.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {
std::shared_ptr<AnimationClip> Clip(const char* name, float length, bool loop, std::vector<std::string> frames = {}) {
  auto c = std::make_shared<AnimationClip>();
  c->name = name;
  c->length = length;
  c->loop = loop;
  c->frames = std::move(frames);
  return c;
}

// The hero's machine: Movement loops; the Attack trigger plays Attack once and returns; Death holds.
std::shared_ptr<AnimatorController> HeroController() {
  auto ctl = std::make_shared<AnimatorController>();
  ctl->parameters = {{"Attack", AnimatorParameterType::Trigger},
                     {"Speed", AnimatorParameterType::Float},
                     {"Angel", AnimatorParameterType::Bool},
                     {"Skill", AnimatorParameterType::Int}};
  // Movement is listed first and is the current state as soon as the controller is set, with no
  // Play call. Death has no transition out, which is why it can hold.
  AnimatorLayer layer;
  layer.states = {{"Movement", Clip("walk", 1.0f, true, {"walk0", "walk1"})},
                  {"Attack", Clip("attack", 0.5f, false, {"atk0", "atk1"})},
                  {"Death", Clip("die", 0.4f, false)},
                  {"Skill", Clip("skill", 0.5f, false)}};
  // Leaving Movement needs the trigger. The other two carry no condition and leave at exit time
  // 1.0, one full run of the clip.
  layer.transitions = {{"Movement", "Attack", {{AnimatorCondition::If, "Attack"}}},
                       {"Attack", "Movement", {}, true, 1.0f},
                       {"Skill", "Movement", {}, true, 1.0f}};
  ctl->layers.push_back(layer);
  return ctl;
}
}  // namespace

TEST(Animator, TriggerPlaysAttackOnceAndReturnsToMovement) {
  Runtime rt{std::make_unique<FixedStepClock>(0.1)};
  auto* anim = GameObject::Create("hero")->AddComponent<Animator>();
  anim->SetController(HeroController());
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Movement"));
  EXPECT_TRUE(anim->HasState(0, "Death"));
  EXPECT_FALSE(anim->HasState(0, Animator::StringToHash("Jump")));
  // Six ticks are 0.6 s of a 1 s clip. With two frames the second one covers the half from 0.5 on,
  // hence walk1.
  rt.TickFrames(6);
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f, 1e-4f);
  EXPECT_EQ(anim->currentFrame(), "walk1");
  anim->SetTrigger("Attack");
  // This tick takes the transition but adds no time to Attack: the four ticks after it give 0.4 /
  // 0.5 = 0.8.
  rt.Tick();
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
  EXPECT_EQ(anim->currentFrame(), "atk0");
  rt.TickFrames(4);  // 0.4 of 0.5 s
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.8f, 1e-4f);
  EXPECT_EQ(anim->currentFrame(), "atk1");
  rt.Tick();  // reaches its exit time
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Movement"));
  rt.TickFrames(3);  // the trigger was consumed: no second attack
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Movement"));
}

TEST(Animator, DeathPlaysOnceAndHoldsPastTheEnd) {
  Runtime rt{std::make_unique<FixedStepClock>(0.1)};
  auto* anim = GameObject::Create("monster")->AddComponent<Animator>();
  anim->SetController(HeroController());
  anim->Play("Death");
  // 0.8 s over a 0.4 s clip gives 2.0, so normalizedTime keeps counting after a clip that doesn't
  // loop has ended.
  rt.TickFrames(8);
  auto info = anim->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Death"));
  EXPECT_NEAR(info.normalizedTime, 2.0f, 1e-4f);
  anim->Play("Movement", 0, 0.25f);  // a random start point, as monsters use
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-6f);
  anim->SetEnabled(false);  // a disabled animator stands still
  rt.TickFrames(3);
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-6f);
  anim->SetFloat("Speed", 1.2f);
  anim->SetInteger("Skill", 1);
  // Set by hash and read back by name below: both reach the same parameter. Parameters can also be
  // written while the animator is disabled.
  anim->SetBool(Animator::StringToHash("Angel"), true);
  EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 1.2f);
  EXPECT_EQ(anim->GetInteger("Skill"), 1);
  EXPECT_TRUE(anim->GetBool("Angel"));
}

TEST(Animation, PropertyCurvesRewindAndEnd) {
  Runtime rt{std::make_unique<FixedStepClock>(0.1)};
  auto* go = GameObject::Create("card");
  auto* a = go->AddComponent<Animation>();
  auto pop = Clip("pop", 0.5f, false);
  pop->curves.push_back({"localScale.y", AnimationCurve::Linear(0, 0, 0.5f, 1)});
  // Starts outside the curve's range of 0 to 1, so a callback that never ran can't pass for a real
  // value.
  float alpha = -1;
  pop->curves.push_back({"alpha", AnimationCurve::Linear(0, 1, 0.5f, 0)});
  a->onProperty = [&](std::string_view p, float v) { if (p == "alpha") alpha = v; };
  a->AddClip(pop);
  EXPECT_FALSE(a->Play());  // no default clip
  ASSERT_TRUE(a->Play("pop"));
  // 0.2 s of 0.5 s is 0.4 of the way: the scale has risen to 0.4 and alpha has fallen from 1 to
  // 0.6.
  rt.TickFrames(2);
  EXPECT_NEAR(go->transform().localScale().y, 0.4f, 1e-4f);
  EXPECT_NEAR(alpha, 0.6f, 1e-4f);
  // Applies the values at time zero at once, without a tick, and leaves the clip playing.
  a->Rewind();
  EXPECT_NEAR(go->transform().localScale().y, 0.0f, 1e-6f);
  // 0.6 s runs past the end at 0.5 s, and the scale must stay at the curve's last value.
  rt.TickFrames(6);
  EXPECT_FALSE(a->isPlaying());
  EXPECT_NEAR(go->transform().localScale().y, 1.0f, 1e-6f);
}
