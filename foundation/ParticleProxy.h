#pragma once
// On effect templates: bound to the end of the effect, it returns the effect to its pool.

#include "engine/core/Component.h"
#include "foundation/Pooling.h"

class ParticleProxy : public engine::Component {
 public:
  engine::Ref<Pooling> pooling;  // the effect's Pooling

  void Pooing();  // SetPooling of pooling
};
