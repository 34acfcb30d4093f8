#pragma once
// One row of the sleep-mode screen: a goods icon and the running total of that kind, which pops in when
// the row is set up.

#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/Dev.h"
#include "foundation/ItemResultData.h"

class Pooling;

class ItemSleepResult : public engine::Component {
 public:
  static constexpr const char* kTemplate = "ItemSleepResult";
  engine::Ref<engine::Image> itemImg;
  engine::Ref<engine::Text> itemTmp;
  engine::Ref<::Pooling> pooling;
  // The running total of a kind, as the screen that made the row keeps it; false while it has none.
  std::function<bool(Dev::RewardType type, BigDouble& total)> totalOf;

  Dev::RewardType RewardType() const { return rewardType; }

  // Takes the kind, pops the row in (scale to 1 over 0.5 s, back ease-out), sets its icon and shows the total.
  void Init(const ItemResultData* data);
  void UpdateDisplay();    // the screen's total of the kind (totalOf), rounded down, in short form
  virtual void Pooling();  // back to its pool

 private:
  Dev::RewardType rewardType = Dev::RewardType::None;
};
