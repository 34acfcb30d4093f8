#pragma once
// A label with the player's level and, below it, the logged-in display id; written when enabled.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class LvAndName : public engine::Component {
 public:
  engine::Ref<engine::Text> text;
  void OnEnable() override;
  static std::string LevelAndName();  // "Lv.N", a line break, the display id
};
