#pragma once
// On templates made by the asset system whose objects must not outlive a stage: releases the object.

#include "engine/core/Component.h"

class AssetReleaser : public engine::Component {
 public:
  void Release();   // detaches the object, gives the instance back to the asset system and destroys it
  void Releaser();  // the same (bound by name on some templates)
};
