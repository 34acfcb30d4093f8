#include "combat/CombatRegistration.h"

#include <algorithm>

#include "combat/CombatTemplates.h"
#include "combat/PlayerSystem.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/PoolSoManager.h"
#include "foundation/SceneSteps.h"

void RegisterCombat() {
  // The floating numbers and HP bars go into the pool holder before any game scene's bootstrap builds its
  // dictionaries.
  CombatTemplates::Register();
  SceneSteps::AddManager<PlayerSystem>("Game", "PlayerSystem");
  // The hero: for now an object named after its template with a body on the field (a named box until
  // there is art); its actor, model and stats come with combat.
  engine::TemplateRegistry::Register(PlayerSystem::kPlayerTemplate, [](engine::Transform* parent) {
    engine::GameObject* hero = engine::GameObject::Create(PlayerSystem::kPlayerTemplate, parent);
    auto* body = hero->AddComponent<engine::SpriteRenderer>();
    body->sprite = "Hero";
    body->size = {1.6f, 2.0f};
    body->pivot = {0.5f, 0.0f};
    return hero;
  });
  // The hero is made through the pools' general list.
  PoolSO& holder = *PoolSoManager::Load(PoolSoManager::kPath);
  if (std::find(holder.gameObjects.begin(), holder.gameObjects.end(), PlayerSystem::kPlayerTemplate) ==
      holder.gameObjects.end())
    holder.gameObjects.emplace_back(PlayerSystem::kPlayerTemplate);
}
