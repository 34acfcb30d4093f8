#include "combat/CombatRegistration.h"

#include <algorithm>

#include "combat/PlayerSystem.h"
#include "engine/assets/TemplateRegistry.h"
#include "foundation/PoolSoManager.h"
#include "foundation/SceneSteps.h"

void RegisterCombat() {
  SceneSteps::AddManager<PlayerSystem>("Game", "PlayerSystem");
  // The hero: for now an object named after its template at the place it is made; its actor, model and
  // stats come with combat.
  engine::TemplateRegistry::Register(PlayerSystem::kPlayerTemplate, [](engine::Transform* parent) {
    return engine::GameObject::Create(PlayerSystem::kPlayerTemplate, parent);
  });
  // The hero is made through the pools' general list.
  PoolSO& holder = *PoolSoManager::Load(PoolSoManager::kPath);
  if (std::find(holder.gameObjects.begin(), holder.gameObjects.end(), PlayerSystem::kPlayerTemplate) ==
      holder.gameObjects.end())
    holder.gameObjects.emplace_back(PlayerSystem::kPlayerTemplate);
}
