#pragma once
// The upgrade screen's ring window as far as the ring manager goes today: the current ring's name and
// picture and the level of each of its four stones.

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

class RingMenu : public engine::Component {
 public:
  engine::Ref<engine::Text> ringNameTmp;
  engine::Ref<engine::Image> ringImg;
  std::vector<engine::Ref<engine::Text>> stoneTmps;  // by RingStoneType

  void OnEnable() override;  // Refresh
  void Refresh();

  static RingMenu* Build(engine::Transform* window);  // the window's contents
};
