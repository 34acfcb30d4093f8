#pragma once
// On an effect object: its particle systems (its own and its children's) start only after waitTime
// seconds. Done once, when the object is created, not on every re-enable.

#include <vector>

#include "engine/core/Component.h"
#include "engine/particles/ParticleSystem.h"

class Fxsystem : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ParticleSystem>> ps;
  float waitTime = 0;

  void Awake() override;

 private:
  engine::Routine IePlay();
};
