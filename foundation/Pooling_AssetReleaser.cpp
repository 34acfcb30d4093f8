/*
 * Ties a pooled object's life to the stage. SetEvent subscribes once to the scene's
 * stage-transition event, and the first transition that arrives stops the object's coroutines,
 * drops the subscription and releases the object.
 */
#include "foundation/Pooling_AssetReleaser.h"

#include "engine/core/GameObject.h"
#include "foundation/StageTransition.h"

void Pooling_AssetReleaser::SetEvent() {
  Pooling::SetEvent();
  if (_transitionStage || poolingType != PoolingType::StageTransition) return;
  _transitionStage = StageTransition::Find();
  if (!_transitionStage) return;
  // The returned subscription is kept because OnTransition needs it to remove this listener.
  _transitionSubscription = _transitionStage->AddListener(this, [this](StageData data) { OnTransition(data); });
}

void Pooling_AssetReleaser::OnTransition(StageData /*data*/) {
  StopAllCoroutines();
  if (_transitionStage) _transitionStage->RemoveListener(_transitionSubscription);
  _transitionSubscription = {};
  AssetReleaser* releaser = assetReleaser.get();
  if (!releaser) releaser = GetComponent<AssetReleaser>();
  if (releaser) releaser->Release();
}
