#pragma once
// The screen's canvases: popups and screen objects are made under the main canvas.

#include "engine/core/Transform.h"
#include "foundation/Singleton.h"

class CanvasSystem : public Singleton<CanvasSystem> {
 public:
  engine::Ref<engine::Transform> canvas;  // the main canvas's transform, set where the scene is built
};
