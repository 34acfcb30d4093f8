#pragma once
// One stat's row on the growth tab: its picture, name, value (and the next level's), level and the price
// of the chosen step, a lock overlay with its quick open, and the upgrade button, which buys once when
// pressed and keeps buying, faster and faster, while held.

#include <array>
#include <string>

#include "engine/base/BigDouble.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/GameEvent.h"
#include "foundation/tables/GrowthTables.h"

struct GrowthData;

// A button that also tells when it is pressed and released, whether or not it can be clicked (a hold
// that buys while goods last still hears the press of a spent button).
class UpgradeHoldButton : public engine::Button {
 public:
  engine::UiEvent<> onPress, onRelease;
  void OnPointerEvent(const engine::UiPointerEvent& e) override;
};

class StatUpgradeSlot : public engine::Component {
 public:
  static constexpr float kFirstRepeat = 1.0f, kRepeatSooner = 0.3f, kFastestRepeat = 0.05f;  // seconds

  int slotIdx = 0;  // the stat (EStatType)
  engine::Ref<engine::Image> portImg;
  engine::Ref<engine::Text> descTitleTmp, descTmp, lvTmp, lockDescTmp, nextTmp;
  engine::Ref<engine::GameObject> lockGo;     // the lock overlay
  engine::Ref<engine::Button> lockBtn;        // quick open
  engine::Ref<UpgradeHoldButton> thisBtn;     // the upgrade button
  bool _isClick = false;                      // the upgrade button is held

  void Awake() override;      // takes the stat's row
  void OnEnable() override;   // listens to the wallet, the step choice and every slot refresh; refreshes
  void OnDisable() override;

  void OnPointerDown();  // starts the hold
  void OnPointerUp();    // ends it
  void Init();           // the whole slot
  void GetData();        // name, value and next value (recomputes the hero's stats)
  void SetBtn();         // the chosen step's price and whether it can be paid
  bool LimitCheck();     // below the maximum; else "Completed"
  void LockCheck();      // the lock overlay and its text
  void LockOpen();       // the quick open, paid in its currency
  void Upgrade();        // one purchase of the chosen step
  std::array<BigDouble, 3> NextPay() const;  // one, five and ten steps from the current level
  static BigDouble GeometricSum(const BigDouble& first, const BigDouble& ratio, int terms);
  BigDouble ChosenCost() const;  // the price of the chosen step

  GrowthData* Data() const;  // the stat's record; null before the growth manager has loaded
  const Entity_Growth::Param* table() const;

 private:
  engine::Routine IeUpgrade();
  EventSubscription _slotUpgrade, _goodsUpdate, _valueChanger;
};
