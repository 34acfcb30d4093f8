/*
 * Steps particle systems by 0.1 s per Tick and checks when they stop emitting, when their
 * particles are gone and how often the stopped callback runs. Burst sets up systems with one burst
 * and a fixed lifetime, so particle counts at a given frame are exact.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/particles/ParticleSystem.h"

using namespace engine;

namespace {
ParticleSystem* Burst(GameObject* go, int count, float lifetime) {
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->looping = false;
  ps->duration = 0.5f;
  // With no steady emission, the burst at time 0 is the only source of particles, and equal
  // lifetime limits make them all die together.
  ps->rateOverTime = 0;
  ps->bursts = {{0, count}};
  ps->startLifetimeMin = ps->startLifetimeMax = lifetime;
  return ps;
}
}  // namespace

TEST(Particles, StoppedCallbackRunsOnceWhenTheLastParticleDies) {
  Runtime rt{std::make_unique<FixedStepClock>(0.1)};
  auto* ps = Burst(GameObject::Create("fx"), 30, 0.75f);
  int stopped = 0;
  ps->onStopped = [&] { ++stopped; };
  rt.Tick();  // Update runs after Start, in this first frame
  EXPECT_EQ(ps->particleCount(), 30);
  EXPECT_TRUE(ps->isPlaying());
  rt.TickFrames(5);  // emission over at 0.5 s, particles live on
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());
  // This brings the total to nine frames, 0.9 s, so the 0.75 s lifetimes have run out and the
  // callback has fired.
  rt.TickFrames(3);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(stopped, 1);
  rt.TickFrames(5);
  EXPECT_EQ(stopped, 1);
  ps->Play();  // replayed from its pool: bursts again and reports again
  rt.TickFrames(10);
  EXPECT_EQ(stopped, 2);
}

TEST(Particles, StopWithChildrenAndClearFinishesTheFamilyAtOnce) {
  Runtime rt{std::make_unique<FixedStepClock>(0.1)};
  auto* root = GameObject::Create("fx");
  auto* child = GameObject::Create("spark", &root->transform());
  auto* a = Burst(root, 5, 10);
  auto* b = Burst(child, 5, 10);
  // Looping and a 10 s lifetime keep both systems from ending by themselves within the two frames
  // ticked.
  a->looping = b->looping = true;
  int stopped = 0;
  a->onStopped = b->onStopped = [&] { ++stopped; };
  rt.TickFrames(2);
  ASSERT_GT(b->particleCount(), 0);
  a->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(a->particleCount() + b->particleCount(), 0);
  EXPECT_FALSE(a->isPlaying() || b->isPlaying());
  // One call from each system, made inside Stop: no Tick lies between.
  EXPECT_EQ(stopped, 2);
}

TEST(Particles, LiveParticlesCanBeReadMovedAndKilled) {
  Runtime rt{std::make_unique<FixedStepClock>(0.1)};
  auto* ps = Burst(GameObject::Create("coins"), 4, 5);
  ps->gravityModifier = 1;
  ps->colorOverLifetimeEnabled = true;
  ps->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
  rt.Tick();
  std::vector<Particle> buf;
  ASSERT_EQ(ps->GetParticles(buf), 4);
  buf[1].position = {7, 7, 7};
  // A lifetime of 0 written back through SetParticles removes the particle in the next Tick, which
  // leaves three of four.
  buf[2].remainingLifetime = 0;
  ps->SetParticles(buf.data(), 4);
  rt.Tick();
  ASSERT_EQ(ps->GetParticles(buf), 3);
  EXPECT_LT(buf[0].velocity.y, 1.0f);  // gravity pulls
  EXPECT_LT(buf[0].size, 1.0f);
  EXPECT_LT(buf[0].color.a, 1.0f);
  // The killed particle came after this one, so index 1 still holds the moved particle; the
  // tolerance leaves room for one frame of motion.
  EXPECT_NEAR(buf[1].position.x, 7.0f, 0.2f);
}
