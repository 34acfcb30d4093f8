#pragma once
// A particle emitter simulated on scaled time in its own Update, in world space. It emits at a rate
// and in bursts over its duration (again and again while looping), moves particles by their velocity,
// gravity and an optional velocity over lifetime, and fades colour and size over their life. When it has
// stopped emitting and its last particle is gone, `onStopped` runs once (effects return to their pool
// through it). Random values come from a per-system seed, so a run repeats.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/motion/AnimationCurve.h"

namespace engine {

struct Particle {
  Vector3 position, velocity;
  float startLifetime = 1, remainingLifetime = 1;  // remaining 0 removes it at the next step
  float startSize = 1;
  Color startColor = Color::white();
  float size = 1;         // after size over lifetime
  Color color{};          // after colour over lifetime
};

enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Component {
 public:
  struct Burst {
    float time;
    int count;
  };
  // ---- settings
  float duration = 1;
  bool looping = true;
  bool playOnAwake = true;   // plays when first enabled
  float startLifetimeMin = 1, startLifetimeMax = 1;
  float startSpeedMin = 1, startSpeedMax = 1;
  float startSize = 1;
  Color startColor = Color::white();
  float gravityModifier = 0;     // × 9.81 downwards
  int maxParticles = 1000;
  float rateOverTime = 10;       // particles a second while emitting
  std::vector<Burst> bursts;
  float shapeRadius = 0;         // start points inside a sphere; directions point outwards (up when 0)
  bool velocityOverLifetimeEnabled = false;
  Vector3 velocityOverLifetime{};  // added to each particle's velocity for its motion
  bool colorOverLifetimeEnabled = false;
  Color colorOverLifetimeStart = Color::white(), colorOverLifetimeEnd = Color::clear();  // multiplies startColor
  AnimationCurve sizeOverLifetime;  // over 0..1 of life; empty: constant
  uint32_t randomSeed = 1;
  std::function<void()> onStopped;

  // ---- control
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  void Emit(int count);
  bool isPlaying() const { return playing_; }      // emitting, or particles still alive after Stop
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }

  // Live particles, read and written back (the count written becomes the live count).
  int GetParticles(std::vector<Particle>& out) const;
  int GetParticles(Particle* out, int capacity) const;
  void SetParticles(const Particle* in, int count);

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void Simulate(float dt);  // one step of dt seconds

 private:
  float Random01();
  void Spawn(int count);
  std::vector<ParticleSystem*> Family(bool withChildren);
  std::vector<Particle> particles_;
  float time_ = 0, emitDebt_ = 0;
  bool playing_ = false, emitting_ = false, stopNotified_ = true, played_ = false;
  uint32_t rng_ = 1;
};

}  // namespace engine
