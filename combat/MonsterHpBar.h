#pragma once
// The pooled hit-point bar over a monster ("MonsterHpBar" on the canvas's HP-bar layer).

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

class Pooling;

class MonsterHpBar : public engine::Component {
 public:
  static constexpr const char* kKey = "MonsterHpBar";

  engine::Ref<engine::Image> gaugeImg;  // the fill
  engine::Ref<::Pooling> Pooling;

  void SetPooling();  // back to its pool (the monster is pooled or dies)
};
