/*
 * Keeps the release set and empties it at each stage transition. Subscribing fills
 * _stageTransition, which from then on marks the listener as added. OnStageTransition asks
 * PoolingSystem whether an object is idle before its AssetReleaser may release it.
 */
#include "foundation/AssetManager.h"

#include <algorithm>

#include "foundation/AssetReleaser.h"
#include "foundation/PoolingSystem.h"
#include "foundation/StageTransition.h"

void AssetManager::Awake() {
  Singleton<AssetManager>::Awake();
  Subscribe();
}

void AssetManager::Start() { Subscribe(); }

void AssetManager::Subscribe() {
  // Awake and Start both come here; once one of them has found the flow, later calls stop at this
  // test.
  if (_stageTransition) return;
  _stageTransition = StageTransition::Find();
  if (!_stageTransition) return;
  _subscription = _stageTransition->AddListener(this, [this](StageData data) { OnStageTransition(data); });
}

bool AssetManager::Contains(const engine::GameObject* go) const {
  if (!go) return false;
  return std::any_of(assetObjects.begin(), assetObjects.end(),
                     [go](const engine::Ref<engine::GameObject>& r) { return r.id() == go->id(); });
}

void AssetManager::Add(engine::GameObject* go) {
  if (go && !Contains(go)) assetObjects.emplace_back(go);
}

void AssetManager::Remove(const engine::GameObject* go) {
  if (!go) return;
  std::erase_if(assetObjects, [go](const engine::Ref<engine::GameObject>& r) { return r.id() == go->id(); });
}

void AssetManager::OnStageTransition(StageData /*data*/) {
  // Remove erases from assetObjects during the loop, which would invalidate iterators into it, so
  // the loop walks a copy.
  const std::vector<engine::Ref<engine::GameObject>> copy = assetObjects;
  PoolingSystem* pools = PoolingSystem::Instance();
  for (const auto& ref : copy) {
    engine::GameObject* go = ref.get();
    if (!go || !Contains(go)) continue;
    // An object in use left the set when it was taken; one that is not idle now is skipped all the same.
    if (pools && pools->IsIdleInPool(go))
      if (auto* releaser = go->GetComponent<AssetReleaser>()) releaser->Release();
    Remove(go);
  }
  // Entries whose object is already gone are skipped above without a Remove, so they are dropped
  // here.
  assetObjects.clear();
}
