/*
 * Drives pooled skill projectiles through their life: launch, a harmless wait, a live collider, a
 * contact or timeout, and the return to the pool. Projectile registers a template with given
 * timings, Launch takes an instance from the pool and starts it with Init, and TimeUntil ticks the
 * runtime to measure how long each phase lasts in game time. Contacts are made by calling
 * OnTriggerEnter directly, so no physics has to bring the bodies together. The last test attaches
 * movers to bare templates instead and checks the paths they fly.
 */
#include "combat/SkillController.h"

#include <gtest/gtest.h>

#include <string>

#include "combat/MoveFx.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "foundation/KeyUtil.h"
#include "tests/foundation/PoolTestScene.h"

namespace {

// Tests fill this by position, so the field order matters: {0, 1, true, false, "HitFx"} means no
// wait, 1 s live, collider on from the start, no self pooling and a hit effect.
struct Settings {
  float wait = 0.2f, on = 0.1f;
  bool startCollider = false, selfPooling = false;
  std::string hitFx;
};

class SkillControllerTest : public PoolTestScene {
 protected:
  SkillControllerTest() {
    Template("HitFx");
    Hold({"HitFx"});
  }

  // A projectile template of that kind with its settings; returns the key.
  template <class Kind = SkillController>
  std::string Projectile(const std::string& key, Settings s) {
    // The settings are captured by value, because the builder can run after this function has
    // returned, whenever an instance is made.
    Template(key, [s](engine::GameObject& go) {
      go.SetTag(KeyUtil::SkillStateName);
      auto* pooling = go.AddComponent<Pooling>();
      pooling->poolingType = Pooling::PoolingType::ReceiveType;
      auto* skill = go.AddComponent<Kind>();
      skill->_collider = go.AddComponent<engine::SphereCollider>(0.5f);
      skill->_collider->isTrigger = true;
      skill->waitColliderTime = s.wait;
      skill->colliderOnTime = s.on;
      skill->isStartCollider = s.startCollider;
      skill->isSelfPooling = s.selfPooling;
      skill->hitFxKey = s.hitFx;
    });
    Hold({key});
    return key;
  }
  // Launched as the cat's indirect attack does: record and target set, placed, activated, Init.
  SkillController* Launch(const std::string& key, engine::Vector3 at, engine::Vector3 target) {
    engine::GameObject* go = pools->GameObjectsInstantiate(key);
    EXPECT_NE(go, nullptr);
    go->SetName(key);
    auto* skill = go->GetComponent<SkillController>();
    // Target and position are set before the object is activated and Init runs, so neither starts
    // from the values of an earlier flight.
    skill->targetDir = target;
    go->transform().SetPosition(at);
    go->SetActive(true);
    skill->Init();
    return skill;
  }
  // Stands at x = 4, away from the projectiles launched at the origin, so a hit effect's position
  // tells which of the two it was placed on.
  engine::Collider* MonsterCollider() {
    engine::GameObject* monster = engine::GameObject::Create("Monster");
    monster->SetTag("Monster");
    monster->transform().SetPosition({4, 0, 1});
    return monster->AddComponent<engine::SphereCollider>(0.5f);
  }
  bool Live(SkillController* s) { return s->_collider->enabled(); }
  double Now() const { return engine::Time::timeAsDouble(); }
  // Runs frames until the condition holds (or the limit passes); the game time it took.
  template <class F>
  double TimeUntil(F done, double limit = 10) {
    // Returns 0 without a tick if the condition already holds. On a timeout it returns about the
    // limit, so the caller's time check fails instead of the loop running on.
    const double start = Now();
    while (!done() && Now() - start < limit) rt.Tick();
    return Now() - start;
  }
};

TEST_F(SkillControllerTest, BaseTimingIsHarmlessThenLiveThenBackToThePool) {
  SkillController* skill = Launch(Projectile("Skill_Base", {}), {0, 0, 0}, {10, 0, 0});
  EXPECT_TRUE(skill->AttackData.isSkill);
  EXPECT_FLOAT_EQ(skill->AttackData.skillTime, 0.1f);
  EXPECT_FALSE(Live(skill));
  const double harmless = TimeUntil([&] { return Live(skill); });
  EXPECT_NEAR(harmless, 0.2, 0.021);
  const double live = TimeUntil([&] { return !Live(skill); });
  EXPECT_NEAR(live, 0.1, 0.021);
  const double rest = TimeUntil([&] { return Idle(skill->gameObject()); });
  // The 3 s run from the end of the wait, not from the end of the live phase. With a wait of 0.2 s
  // and 0.1 s live, the last phase takes about 2.9 s.
  EXPECT_NEAR(harmless + live + rest, 0.2 + 3, 0.05) << "a little over 3 s after the wait";
}

TEST_F(SkillControllerTest, InitAgainRestartsTheTiming) {
  SkillController* skill = Launch(Projectile("Skill_Restart", {}), {0, 0, 0}, {10, 0, 0});
  // At 2.5 s the first timing has about 0.7 s left. Were it still running after the second Init,
  // the projectile would return then and not after a full 3.2 s.
  rt.TickFor(2.5);
  skill->Init();
  EXPECT_NEAR(TimeUntil([&] { return Idle(skill->gameObject()); }), 3.2, 0.05);
}

TEST_F(SkillControllerTest, AStageChangeReturnsOneInFlightAndListenersDoNotPileUp) {
  const std::string key = Projectile("Skill_Stage", {});
  SkillController* skill = Launch(key, {0, 0, 0}, {10, 0, 0});
  // Counted while the projectile is in flight, so its own listener is included. That is why the
  // count is one lower after the return and back to this number at each relaunch.
  const int listeners = flow->OnStageTransition().listenerCount();
  Transition();
  EXPECT_TRUE(Idle(skill->gameObject()));
  EXPECT_EQ(flow->OnStageTransition().listenerCount(), listeners - 1);
  for (int i = 0; i < 3; ++i) {
    SkillController* again = Launch(key, {0, 0, 0}, {10, 0, 0});
    EXPECT_EQ(again->id(), skill->id()) << "the pooled projectile is reused";
    EXPECT_EQ(flow->OnStageTransition().listenerCount(), listeners);
    pools->Pooling(again->gameObject());
  }
  Transition();  // a pooled projectile hears nothing
  EXPECT_TRUE(Idle(skill->gameObject()));
}

TEST_F(SkillControllerTest, AContactSwitchesTheColliderOffAndSpawnsTheHitEffect) {
  engine::Collider* monster = MonsterCollider();
  // The collider would stay on for 1 s, so when it is off right after the call, the contact did it
  // and not the timer.
  SkillController* plain = Launch(Projectile("Skill_NoFx", {0, 1, true, false, ""}), {0, 0, 0}, {10, 0, 0});
  ASSERT_TRUE(Live(plain));
  plain->OnTriggerEnter(*monster);
  EXPECT_FALSE(Live(plain));
  rt.TickFor(0.1);
  EXPECT_FALSE(Idle(plain->gameObject())) << "no hit effect: it stays in play";
  EXPECT_EQ(GroupOf("HitFx"), nullptr);

  SkillController* burst = Launch(Projectile("Skill_Fx", {0, 1, true, false, "HitFx"}), {0, 0, 0}, {10, 0, 0});
  engine::GameObject* other = engine::GameObject::Create("Cat");
  // This object never gets the monster tag, so the contact has to be ignored and leave the
  // collider on for the real one.
  burst->OnTriggerEnter(*other->AddComponent<engine::SphereCollider>());
  EXPECT_TRUE(Live(burst)) << "only monsters count";
  burst->OnTriggerEnter(*monster);
  rt.TickFor(0.1);
  EXPECT_TRUE(Idle(burst->gameObject()));
  bool found = false;
  for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>())
    if (t->gameObject()->name() == "HitFx" && t->gameObject()->activeSelf()) {
      found = true;
      EXPECT_NEAR(t->position().x, 4, 1e-5);
    }
  EXPECT_TRUE(found) << "the hit effect shows where the monster was";
}

// The first target is 3 up but only 0.4 away on the ground and counts as reached at once, so
// height is ignored. The second is 50 away and no mover is attached, so only the 5 s limit can set
// it off. Either way the collider then stays live for 0.2 s, although the configured live time is
// 0.
TEST_F(SkillControllerTest, TheFlyingBurstWaitsForItsPointOrFiveSeconds) {
  struct Case {
    engine::Vector3 target;
    double colliderOn;
  } cases[] = {{{0.4f, 3, 0}, 0}, {{50, 0, 0}, 5}};
  for (const Case& c : cases) {
    const std::string key = Projectile<SkillCAT_130_01>("Skill_130_" + std::to_string(c.colliderOn), {0, 0, false, false, "HitFx"});
    SkillController* skill = Launch(key, {0, 0, 0}, c.target);
    EXPECT_NEAR(TimeUntil([&] { return Live(skill); }), c.colliderOn, 0.021);
    EXPECT_NEAR(TimeUntil([&] { return !Live(skill); }), 0.2, 0.021);
    TimeUntil([&] { return Idle(skill->gameObject()); }, 1);
    EXPECT_TRUE(Idle(skill->gameObject())) << "it bursts where it stands and returns";
  }
}

// Unlike the plain projectile, a contact does not switch this collider off: it is still live 0.1 s
// later, and two contacts give two effects. By 0.4 s it is off and back in the pool, well before
// its configured 1 s live time is over.
TEST_F(SkillControllerTest, TheAreaBurstsOnEveryContactAndReturnsAfterTheFirst) {
  engine::Collider* monster = MonsterCollider();
  SkillController* area =
      Launch(Projectile<SkillCAT_310_01>("Skill_310", {0, 1, true, true, "HitFx"}), {0, 0, 0}, {0, 0, 0});
  area->OnTriggerEnter(*monster);
  area->OnTriggerEnter(*monster);
  rt.TickFor(0.1);
  EXPECT_TRUE(Live(area));
  rt.TickFor(0.3);
  EXPECT_FALSE(Live(area));
  EXPECT_TRUE(Idle(area->gameObject()));
  int shown = 0;
  for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>())
    shown += t->gameObject()->name() == "HitFx" && t->gameObject()->activeSelf();
  EXPECT_EQ(shown, 2);
}

TEST_F(SkillControllerTest, MoversCarryTheProjectileToItsPoint) {
  // Straight: the ground part of the unit vector toward (10, 5, 0), at speed 10.
  Template("Linear", [](engine::GameObject& go) {
    go.AddComponent<SkillController>()->targetDir = {10, 5, 0};
    go.AddComponent<MoveFx_LinearMovement>()->_spd = 10;
  });
  engine::GameObject* linear = engine::TemplateRegistry::Instantiate("Linear", nullptr);
  const double t0 = Now();
  rt.TickFor(1.0);
  // The distance is divided by the time that really passed, so a run that is not exactly 1 s long
  // does not disturb the speed.
  const float dt = static_cast<float>(Now() - t0);
  // The length of (10, 5, 0) is 11.18, so the unit vector has x = 0.894 and the speed is 8.944.
  // The height is dropped after normalising; dropping it before would give 10.
  EXPECT_NEAR(linear->transform().position().x / dt, 8.944f, 0.01f);
  EXPECT_FLOAT_EQ(linear->transform().position().y, 0);

  // Arc: a bell curve peaking at 0.5 lifts the middle point arcHeight above the straight line.
  Template("Arc", [](engine::GameObject& go) {
    go.AddComponent<SkillController>()->targetDir = {10, 0, 0};
    auto* arc = go.AddComponent<MoveFx_ParabolicMovement>();
    arc->_duration = 1;
    arc->arcHeight = 3;
    arc->customHeightEaseCurve = engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}});
  });
  engine::GameObject* arc = engine::TemplateRegistry::Instantiate("Arc", nullptr);
  // Halfway through the 1 s flight the curve is at its peak of 1, so x is near 5 and y near
  // arcHeight. The next 0.6 s runs past the end, where the projectile must rest on its target.
  rt.TickFor(0.5);
  EXPECT_NEAR(arc->transform().position().x, 5, 0.3f);
  EXPECT_NEAR(arc->transform().position().y, 3, 0.15f);
  rt.TickFor(0.6);
  EXPECT_NEAR(arc->transform().position().x, 10, 1e-3f);
  EXPECT_NEAR(arc->transform().position().y, 0, 1e-3f);

  engine::LogCapture log;
  Template("Still", [](engine::GameObject& go) {
    // A target only 0.005 away cancels the arc with a log message. The projectile stays at 0 and
    // is not moved onto the target.
    go.AddComponent<SkillController>()->targetDir = {0.005f, 0, 0};
    go.AddComponent<MoveFx_ParabolicMovement>();
  });
  engine::GameObject* still = engine::TemplateRegistry::Instantiate("Still", nullptr);
  rt.TickFor(0.5);
  EXPECT_TRUE(log.Contains("Target position is too close to current position. Movement canceled."));
  EXPECT_FLOAT_EQ(still->transform().position().x, 0);
}

}  // namespace
