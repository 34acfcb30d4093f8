#pragma once
// One stat's row on the growth tab: its picture, name, value (and the next level's), level and the price
// of the chosen step, a lock overlay with its quick open, and the upgrade button, which buys once when
// pressed and keeps buying, faster and faster, while held. TStatUpgradeSlot is the same row for a
// transcendent bonus: no lock, no toast, and a press at the maximum ends the hold.

#include <array>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/base/BigDouble.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/GameEvent.h"
#include "foundation/ImageSoManager.h"
#include "foundation/tables/GrowthTables.h"
#include "growth/GrowthSlotUtil.h"
#include "ui/FxUtility.h"

struct GrowthData;
struct TranscendentGrowthData;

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
  static const int Disabled, Pressed;  // the button animator's trigger ids

  int slotIdx = 0;  // the stat (EStatType; TStatType for a transcendent row)
  engine::Ref<engine::Image> portImg;
  engine::Ref<engine::Text> descTitleTmp, descTmp, lvTmp, lockDescTmp, nextTmp;
  engine::Ref<engine::Text> lockTitleTmp;  // the stat's name on its lock
  // The rows' font sizes: the largest each label starts from, and the least it shrinks to to fit its box.
  static constexpr float kTitleSize = 30, kValueSize = 26, kLockTextSize = 20, kSmallestSize = 14;
  engine::Ref<engine::GameObject> lockGo;     // the lock overlay
  engine::Ref<engine::Button> lockBtn;        // quick open
  engine::Ref<engine::ParticleSystem> upgradePs;  // sparks of a purchase
  TweenSlot _tweenUpgradeFx;                  // stops them
  engine::Ref<UpgradeHoldButton> thisBtn;     // the upgrade button
  bool _isClick = false;                      // the upgrade button is held
  engine::Ref<engine::Animator> thisAnimator;  // the upgrade button's look

  void Awake() override;      // takes the stat's row
  void OnEnable() override;   // listens to the wallet, the step choice and every slot refresh; refreshes
  void OnDisable() override;

  void OnPointerDown();  // starts the hold
  void OnPointerUp();    // ends it
  void Init();           // the whole slot
  void GetData();        // name, value and next value (recomputes the hero's stats)
  void SetBtn();         // the chosen step's price and whether it can be paid
  bool LimitCheck();     // below the maximum; else "Completed"
  virtual void LockCheck();  // the lock overlay and its text
  void LockOpen();       // the quick open, paid in its currency
  void Upgrade();        // one purchase of the chosen step
  void UpgradeFx();      // the sparks, cleared after 0.3 s
  std::array<BigDouble, 3> NextPay() const;  // one, five and ten steps from the current level
  static BigDouble GeometricSum(const BigDouble& first, const BigDouble& ratio, int terms);
  BigDouble ChosenCost() const;  // the price of the chosen step

  GrowthData* Data() const;  // the stat's record; null before the growth manager has loaded
  virtual const Entity_Growth::Param* table() const;

 protected:
  virtual int Level() const;             // -1 without a record
  virtual bool IsBuyable() const;        // open (growth) or present (transcendent)
  virtual bool Raise(int steps);         // adds the levels; true when that recomputed the hero's stats
  virtual void AtMaximum();              // a press at the maximum
  virtual const SpriteList* Portraits() const;
  // The value at a level as a row shows it; decimals >= 0 asks for that many places after the point.
  virtual std::string ValueText(const Entity_Growth::Param& row, int lv, int decimals = -1) const;
  static constexpr int kMaxDecimals = 6;

 private:
  engine::Routine IeUpgrade();
  GrowthSlotUtil::SlotListeners _listeners;
};

// One transcendent growth bonus's row.
class TStatUpgradeSlot : public StatUpgradeSlot {
 public:
  TranscendentGrowthData* TData() const;  // null before the growth manager has loaded
  const Entity_Growth::Param* table() const override;  // sheet 1
  void LockCheck() override;                           // never locked

 protected:
  int Level() const override;
  bool IsBuyable() const override;
  bool Raise(int steps) override;
  void AtMaximum() override;
  const SpriteList* Portraits() const override;
  std::string ValueText(const Entity_Growth::Param& row, int lv, int decimals = -1) const override;
};
