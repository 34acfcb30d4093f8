#pragma once
// One reward entry on a result screen: the goods' picture and amount, growing from nothing to full size when
// shown. It is a pooled object: Pooling sends it back for the next screen.

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/ItemResultData.h"

class Pooling;

class ItemResult : public engine::Component {
 public:
  static constexpr const char* kTemplate = "ItemResult";
  static constexpr float kGrowSeconds = 0.5f;

  engine::Ref<engine::Image> icon;       // the goods' picture, named after its kind
  engine::Ref<engine::Text> amountText;  // the amount, without fraction
  engine::Ref<::Pooling> pooling;

  // Shows the entry and grows to scale 1; none logs and shows nothing.
  void Init(const ItemResultData* itemResultData);
  void Pooling();  // back to its pool

  // The amount as the entry writes it.
  static std::string AmountText(const BigDouble& amount);
  static void Register();  // the "ItemResult" template

 private:
  engine::Tween _grow;
};
