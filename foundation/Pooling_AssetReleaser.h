#pragma once
// A Pooling whose object, when its poolingType is StageTransition, is released at the next stage transition
// (through its AssetReleaser, which destroys it).

#include "foundation/AssetReleaser.h"
#include "foundation/Pooling.h"
#include "foundation/StageData.h"

class StageTransition;

class Pooling_AssetReleaser : public Pooling {
 public:
  StageTransition* _transitionStage = nullptr;  // once subscribed
  engine::Ref<AssetReleaser> assetReleaser;     // the object's releaser (its own when not set)

  void SetEvent() override;  // the base's, then the stage-transition subscription

 private:
  void OnTransition(StageData data);
  EventSubscription _transitionSubscription;
};
