#pragma once
// A short effect where the player touches the screen: each press of the primary pointer spawns a copy of
// the effect template on the canvas at that point, gone after two seconds.

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"

class ClickEffectSpawner : public engine::Component {
 public:
  static constexpr float kLifeSeconds = 2;
  static constexpr const char* kGameEffect = "Fx_Click";  // the game screen's: a star that fades at once

  static void RegisterTemplates();  // "Fx_Click"

  std::string effectPrefab;              // the effect's template name (a user-interface object)
  engine::Ref<engine::Canvas> canvas;    // the canvas it spawns on

  void Start() override;   // a missing canvas is reported once
  void Update() override;  // a press since the last frame spawns the effect there
  engine::GameObject* SpawnEffect(engine::Vector2 screen);  // the copy, or null when not set up

 private:
  uint64_t seenPresses_ = 0;
};
