/*
 * Awake stops each particle system under the object, inactive ones included, and a routine plays
 * those still present after waitTime.
 */
#include "combat/Fxsystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

void Fxsystem::Awake() {
  for (engine::ParticleSystem* p : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    p->Stop(false);
    ps.emplace_back(p);
  }
  StartCoroutine(IePlay());
}

engine::Routine Fxsystem::IePlay() {
  co_await engine::WaitForSeconds(waitTime);
  for (auto& p : ps)
    if (p) p->Play(false);
}
