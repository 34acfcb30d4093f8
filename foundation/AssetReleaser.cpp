/*
 * Release does nothing for an object already being destroyed, so a second call in the same frame
 * is harmless.
 */
#include "foundation/AssetReleaser.h"

#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"

void AssetReleaser::Release() {
  engine::GameObject* go = gameObject();
  if (go->isDestroying()) return;  // already released this frame
  go->transform().SetParent(nullptr);
  if (engine::AssetSystem* assets = engine::AssetSystem::current()) assets->ReleaseInstance(go);
  // Covers a missing asset system and an instance it did not destroy.
  if (!go->isDestroying()) engine::GameObject::Destroy(go);
}

void AssetReleaser::Releaser() { Release(); }
