#include "combat/CombatRegistration.h"

#include "combat/PlayerSystem.h"
#include "engine/assets/TemplateRegistry.h"
#include "foundation/SceneSteps.h"

void RegisterCombat() {
  SceneSteps::AddManager<PlayerSystem>("Game", "PlayerSystem");
  // The hero: for now an object named after its template at the place it is made; its actor, model and
  // stats come with combat.
  engine::TemplateRegistry::Register(PlayerSystem::kPlayerTemplate, [](engine::Transform* parent) {
    return engine::GameObject::Create(PlayerSystem::kPlayerTemplate, parent);
  });
}
