#pragma once
// One pooled entry of a goods list: its label, sprite label, image, number and the reward button it belongs
// to. Going back to the pool goes through the item's Pooling.

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

class GoodsItem : public engine::Component {
 public:
  engine::Ref<engine::Text> tmp;
  engine::Ref<engine::Text> spriteTmp;
  engine::Ref<engine::Image> img;
  int num = 0;
  engine::Ref<engine::GameObject> rewardBtnObj;

  void Pooling();  // back to its pool; logged and left alone without a Pooling on the object
};
