#pragma once
// The small reward views: the description popup of a goods kind (Popup_RewardDesc), a goods label that
// registers itself in the shared label registry under "<kind>Tmp" (RewardSlot), and a row with a text only
// (RewardItem).

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/Dev.h"

class Pooling;

class Popup_RewardDesc : public engine::Component {
 public:
  static constexpr const char* kTemplate = "Popup_RewardDesc";
  engine::Ref<::Pooling> pooling;
  engine::Ref<engine::Button> button;  // close
  engine::Ref<engine::Text> thisTmp;   // the description
  engine::Ref<engine::Image> thisImg;  // the icon
  Dev::RewardType rewardType = Dev::RewardType::None;

  void Start() override;             // a tap on the button closes it (unless the template set a handler)
  void Init(Dev::RewardType kind);   // the kind's icon and its description in the player's language
  static Popup_RewardDesc* Open(Dev::RewardType kind);  // under the main canvas
};

class RewardSlot : public engine::Component {
 public:
  engine::Ref<engine::Text> thisTmp;
  Dev::RewardType rewardType = Dev::RewardType::None;
  void Awake() override;  // "<kind>Tmp" in the registry; a key already taken keeps its first label
};

class RewardItem : public engine::Component {
 public:
  engine::Ref<::Pooling> pooling;
  engine::Ref<engine::Text> itemDescTmp;
};
