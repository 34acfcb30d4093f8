/*
 * Holds the one pool holder and registers screen templates with both the engine's registry and the
 * holder's general list.
 */
#include "foundation/PoolSoManager.h"

#include <algorithm>

#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

PoolSoManager* PoolSoManager::Load(std::string_view path) {
  static PoolSoManager holder;
  return path == kPath ? &holder : nullptr;
}

void PoolSoManager::RegisterUiTemplate(const std::string& name, std::function<void(engine::GameObject&)> build) {
  // Captures copies, since the factory runs long after the arguments are gone.
  engine::TemplateRegistry::Register(name, [name, build](engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>(name, parent);
    go->SetActive(false);
    build(*go);
    go->SetActive(true);
    return go;
  });
  PoolSO& holder = *Load(kPath);
  // A name listed twice would make Initialization throw, so registering again leaves the list
  // unchanged.
  if (std::find(holder.gameObjects.begin(), holder.gameObjects.end(), name) == holder.gameObjects.end())
    holder.gameObjects.push_back(name);
}
