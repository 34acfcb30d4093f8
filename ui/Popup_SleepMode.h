#pragma once
// The sleep screen: an idle overlay opened from the game screen's sleep button. While it is open power
// saving is on and it adds up, per kind of goods, what the battle pays, one row (ItemSleepResult) per kind.
// Closing it drops the totals, returns the rows to their pool and turns power saving off.

#include <map>

#include "engine/base/BigDouble.h"
#include "engine/ui/Selectable.h"
#include "foundation/Dev.h"
#include "foundation/Singleton.h"

class ItemResultData;
class ItemSleepResult;

class Popup_SleepMode : public Singleton<Popup_SleepMode> {
 public:
  static constexpr const char* kTemplate = "Popup_SleepMode";

  engine::Ref<engine::Transform> items;                                // parent of the rows
  std::map<Dev::RewardType, BigDouble> itemsDictionary;                // running total per kind
  std::map<Dev::RewardType, engine::Ref<ItemSleepResult>> resultUIs;   // the row of each kind (none while made)

  void OnEnable() override;   // logs it and counts the idle-mode mission
  void OnDisable() override;  // totals and rows dropped, power saving off
  void Init(const ItemResultData& item);  // adds one payout
  // The running total of a kind, when the screen has one.
  bool TryGetRewardValue(Dev::RewardType type, BigDouble& total) const;

  static void Build(engine::GameObject& go);  // the template

  // The screen while it is open, else none. Every kill asks; a scene search for a closed screen per kill
  // walked the whole scene.
  static Popup_SleepMode* Shown() { return shown_.get(); }

 private:
  static inline engine::Ref<Popup_SleepMode> shown_;
};

// On the game screen's sleep button: a tap opens the sleep screen with power saving on.
class SleepMode : public engine::Component {
 public:
  engine::Ref<engine::Button> sleepModeBtn;
  void Awake() override;
  static void Open();
};
