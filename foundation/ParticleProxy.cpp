/*
 * Forwards the end of an effect to its Pooling; an empty reference is ignored.
 */
#include "foundation/ParticleProxy.h"

void ParticleProxy::Pooing() {
  if (Pooling* p = pooling.get()) p->SetPooling();
}
