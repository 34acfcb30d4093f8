/*
 * Each enable starts a countdown that ends in ReleaseFx, and a disable before then stops it.
 */
#include "foundation/AssetFxReleaser.h"

#include "engine/assets/AssetSystem.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

void AssetFxReleaser::OnEnable() {
  // A repeated enable restarts the delay instead of leaving two releases pending.
  CancelInvoke(_pending);
  _pending = Invoke([this] { ReleaseFx(); }, releaseDelay);
}

void AssetFxReleaser::OnDisable() { CancelInvoke(_pending); }

void AssetFxReleaser::ReleaseFx() {
  engine::GameObject* go = gameObject();
  if (engine::AssetSystem* assets = engine::AssetSystem::current()) assets->ReleaseInstance(go);
  engine::Log::Info("AssetFxReleaser: released " + go->name());
}
