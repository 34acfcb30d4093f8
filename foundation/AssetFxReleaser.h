#pragma once
// On effect templates made by the asset system: gives the instance back a while after it shows.

#include "engine/core/Component.h"

class AssetFxReleaser : public engine::Component {
 public:
  float releaseDelay = 2;  // seconds of scaled time after each enable

  void OnEnable() override;   // schedules ReleaseFx
  void OnDisable() override;  // cancels it
  void ReleaseFx();           // gives the instance back to the asset system

 private:
  engine::Coroutine _pending;
};
