/*
 * Sets up a gold burst for sales by configuring the inherited effect in the constructor and
 * overriding just the curve's control point. Spawn looks the burst up by the name that
 * RegisterTemplate enters, so registration has to come first.
 */
#include "rewards/SellGoldFx.h"

#include <algorithm>

#include "engine/assets/TemplateRegistry.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "foundation/ObjectCreator.h"
#include "foundation/PoolSoManager.h"
#include "ui/CameraSystem.h"
#include "ui/PowerSavingMode.h"

namespace {
constexpr float kBurstDepth = 10;  // in front of the camera, where a kill's coins burst
}  // namespace

SellGoldFx::SellGoldFx() {
  flyDelaySeconds = kSellWaitTime;
  launchTogether = true;
  // The stream is a static member shared by all sale bursts, so this pointer outlives any single
  // one.
  flightRandom = &cosmetic_;
}

void SellGoldFx::RegisterTemplate() {
  engine::TemplateRegistry::Register(kTemplate, [](engine::Transform* parent) {
    return GoldFx::BuildBurst(parent, kTemplate, [](engine::GameObject& go) -> GoldFx* { return go.AddComponent<SellGoldFx>(); });
  });
  PoolSO& holder = *PoolSoManager::Load(PoolSoManager::kPath);
  // Registering again leaves the pool's list with one entry for the name.
  if (std::find(holder.gameObjects.begin(), holder.gameObjects.end(), kTemplate) == holder.gameObjects.end())
    holder.gameObjects.emplace_back(kTemplate);
}

engine::GameObject* SellGoldFx::Spawn(engine::Vector2 screenPoint) {
  if (PowerSavingMode::PowerSaving()) return nullptr;
  engine::Camera* camera = nullptr;
  if (CameraSystem* cameras = CameraSystem::Instance()) camera = cameras->mainCamera.get();
  // With neither camera present the burst is placed at the world origin.
  if (!camera) camera = engine::Camera::main();
  const engine::Vector3 at = camera ? camera->perspective().ScreenToWorldPoint({screenPoint.x, screenPoint.y, kBurstDepth})
                                    : engine::Vector3::zero();
  return ObjectCreator::CreateWithAction<engine::GameObject>(kTemplate, nullptr, at, engine::Vector3::one());
}

engine::Vector3 SellGoldFx::ControlPoint(engine::Vector3 start, engine::Vector3 target, engine::Random& random) const {
  // A start.y of 2 and a target.y of 6 give a height between 2.5 and 7.5.
  return {random.Range(start.x, target.x), random.Range(start.y, target.y) + random.Range(0.5f, 1.5f), start.z};
}
