/*
 * Each update runs Simulate, which turns elapsed time into spawns, then ages and moves the
 * particles and finally checks whether the run has ended. Play, Stop and Clear work on a family of
 * systems and mostly set flags that the next step reads. Emit adds particles outside the emission
 * clock. A system counts as playing until emission is off and its last particle is gone.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

// A zero state would stay zero through every shift and xor in Random01, so a zero seed becomes 1.
void ParticleSystem::Awake() { rng_ = randomSeed ? randomSeed : 1; }

void ParticleSystem::OnEnable() {
  // Play sets played_ too, so neither enabling again nor enabling after an explicit Play restarts
  // the system here.
  if (playOnAwake && !played_) Play(false);
}

float ParticleSystem::Random01() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
  if (!withChildren) return {this};
  return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) {
    // Play on a system that is still emitting keeps its clock and its fractional particle.
    if (!p->emitting_) {
      p->time_ = 0;
      p->emitDebt_ = 0;
    }
    p->played_ = true;
    p->playing_ = p->emitting_ = true;
    p->stopNotified_ = false;
  }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  for (ParticleSystem* p : Family(withChildren)) {
    p->emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p->particles_.clear();
  }
  // A zero step emits and moves nothing but still reaches the end check, so onStopped can run
  // inside Stop. Emission is off for the whole family before the first callback.
  for (ParticleSystem* p : Family(withChildren)) p->Simulate(0);  // may finish at once
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) p->particles_.clear();
}

void ParticleSystem::Spawn(int count) {
  Vector3 origin = transform().position();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    Vector3 dir{0, 1, 0};
    Vector3 offset{};
    if (shapeRadius > 0) {
      Vector3 d{Random01() * 2 - 1, Random01() * 2 - 1, Random01() * 2 - 1};
      dir = d.sqrMagnitude() > 1e-8f ? d.normalized() : Vector3{0, 1, 0};
      offset = dir * (shapeRadius * Random01());
    }
    float speed = startSpeedMin + (startSpeedMax - startSpeedMin) * Random01();
    p.position = origin + offset;
    p.velocity = dir * speed;
    p.startLifetime = p.remainingLifetime = startLifetimeMin + (startLifetimeMax - startLifetimeMin) * Random01();
    p.startSize = p.size = startSize;
    p.startColor = p.color = startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::Emit(int count) {
  Spawn(count);
  if (!particles_.empty()) {
    playing_ = true;
    stopNotified_ = false;
  }
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
  if (emitting_ && dt > 0) {
    float before = time_;
    time_ += dt;
    for (const Burst& b : bursts)
      if (before <= b.time && b.time < time_ && b.time < duration) Spawn(b.count);
    // Fractions carry over: at rate 10 and steps of 0.016 s the debt grows by 0.16, so the seventh
    // step reaches 1.12, spawns one and keeps 0.12.
    emitDebt_ += rateOverTime * dt;
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Spawn(n);
    if (time_ >= duration) {
      if (looping) {
        // With duration 1, a clock at 1.05 wraps to 0.05; bursts before 0.05 fire here, one at
        // exactly 0.05 in the next step.
        time_ = std::fmod(time_, std::max(duration, 1e-4f));
        for (const Burst& b : bursts)  // bursts of the new loop already passed
          if (b.time < time_) Spawn(b.count);
      } else {
        emitting_ = false;
      }
    }
  }
  const Vector3 gravity{0, -9.81f * gravityModifier * dt, 0};
  const bool vol = velocityOverLifetimeEnabled;
  const bool col = colorOverLifetimeEnabled;
  const bool sizeCurve = !sizeOverLifetime.empty();
  // Survivors are packed towards the front in order; w never passes r, so nothing unread is
  // overwritten.
  size_t w = 0;
  for (size_t r = 0; r < particles_.size(); ++r) {
    Particle p = particles_[r];
    p.remainingLifetime -= dt;
    if (p.remainingLifetime <= 0) continue;
    p.velocity += gravity;
    p.position += (vol ? p.velocity + velocityOverLifetime : p.velocity) * dt;
    float life = p.startLifetime > 0 ? 1 - p.remainingLifetime / p.startLifetime : 1;
    if (col) p.color = p.startColor * Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, life);
    if (sizeCurve) p.size = p.startSize * sizeOverLifetime.Evaluate(life);
    particles_[w++] = p;
  }
  particles_.resize(w);
  if (!emitting_ && particles_.empty() && playing_) {
    playing_ = false;
    if (!stopNotified_) {
      stopNotified_ = true;
      if (onStopped) {
        // The copy keeps the running function alive if the callback replaces onStopped.
        auto fn = onStopped;
        fn();
      }
    }
  }
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
  out.assign(particles_.begin(), particles_.end());
  return static_cast<int>(out.size());
}
int ParticleSystem::GetParticles(Particle* out, int capacity) const {
  int n = std::min(capacity, static_cast<int>(particles_.size()));
  std::copy_n(particles_.begin(), n, out);
  return n;
}
void ParticleSystem::SetParticles(const Particle* in, int count) {
  particles_.assign(in, in + std::max(0, count));
}

}  // namespace engine
