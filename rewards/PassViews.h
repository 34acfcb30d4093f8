#pragma once
// The pass popup: one pass at a time (tabs switch it), a ladder of steps each with its progress bar and two
// reward cells (free and paid), the paid pass's remaining time, the claim-all button, a link to the shop's
// pass page and, at the ladder's end, the reset row with its confirmation. The views read the passes' state,
// claim single slots and refresh on their events.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/GameEvent.h"
#include "foundation/TimeManager.h"
#include "rewards/PassAchManager.h"

class Pooling;

// Hours (not bounded by a day), minutes and seconds of a remaining time, none of them zero-filled.
std::string PassRemainText(const std::string& pattern, TimeManager::TimeSpan remain);

// The time left of one pass's paid track: "남은 시간: h:m:s", each second while shown; empty without it.
class PassExpireTimeReceiver : public engine::Component {
 public:
  Dev::PassAchType passAchType = Dev::PassAchType::Pass_Ach_Stage_Count;
  engine::Ref<engine::Text> expireTimeTmp;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine IeUpdate();
  engine::Coroutine _update;
};

// A tab: its press shows its pass.
class PassMenuChecker : public engine::Component {
 public:
  engine::Ref<engine::Button> menuBtn;
  Dev::PassAchType passAchType = Dev::PassAchType::Pass_Ach_Stage_Count;
  void Awake() override;
};

// One reward cell of a step: the free or the paid reward of one slot.
class Item_passAchievement : public engine::Component {
 public:
  PassItemType passItemType = PassItemType::Free;
  Dev::PassAchType passAchType = Dev::PassAchType::Pass_Ach_Stage_Count;
  int slotIdx = 0;
  Dev::RewardType rewardType = Dev::RewardType::None;
  engine::Ref<engine::Image> itemImg;
  engine::Ref<engine::Text> thisTmp;
  engine::Ref<engine::Button> thisBtn;
  engine::Ref<engine::GameObject> lockGo;  // the paid track's lock
  bool isClose = false;                    // claimed, shown as done

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void ItemInit();  // the reward of its row
  void Init();      // the refresh
  void Press();     // the button

 private:
  PassAchData* Data() const;
  void UpdateLock();
  void OnReset();
  EventSubscription _check, _slotInit, _reset;
};

// One step of the ladder: its number and its progress bar.
class slot_PassAchievement : public engine::Component {
 public:
  int slotIdx = 0;
  Dev::PassAchType passAchType = Dev::PassAchType::Pass_Ach_Stage_Count;
  engine::Ref<engine::Text> lvTmp;
  engine::Ref<engine::Slider> sliderBar;
  void OnEnable() override;
  void OnDisable() override;
  void Refresh();

 private:
  EventSubscription _check, _slotInit;
};

// The ladder's last row: the reset, open once the last free slot is claimed.
class Slot_PAssAchReset : public engine::Component {
 public:
  Dev::PassAchType passAchType = Dev::PassAchType::Pass_Ach_Stage_Count;
  engine::Ref<engine::Button> resetBtn;
  void OnEnable() override;
  void OnDisable() override;
  void Refresh();
  void Reset();  // the button: the confirmation, and one step counted for the pass

 private:
  EventSubscription _check, _slotInit;
};

// The reset's confirmation.
class Popup_PassReset : public engine::Component {
 public:
  static constexpr const char* kTemplate = "Popup_PassReset";
  engine::Ref<engine::Button> thisBtn;   // yes
  engine::Ref<engine::Button> closeBtn;  // no
  engine::Ref<::Pooling> pooling;
  void Init(std::function<void(bool)> onDecision) { _onDecisionCallback = std::move(onDecision); }
  void OnEnable() override;
  void OnDisable() override;
  void Yes();
  static void Build(engine::GameObject& go);

 private:
  std::function<void(bool)> _onDecisionCallback;
  bool _isEventInit = false;
};

class popup_full_PassAchievement : public engine::Component {
 public:
  static constexpr const char* kTemplate = "popup_full_PassAchievement";
  struct MenuEntry {
    Dev::PassAchType menuType;
    engine::Ref<engine::GameObject> view;
  };
  engine::Ref<engine::Button> pass_Ach_AllGetBtn;
  engine::Ref<engine::Text> expireTimeTmp;
  std::vector<engine::Ref<engine::Button>> shopLinkBtn;
  std::vector<engine::Ref<engine::Text>> passDesc;  // one per pass
  std::vector<engine::Ref<engine::Text>> saleGos;   // one per pass: its shop discount
  std::vector<MenuEntry> menuEntries;
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<::Pooling> pooling;

  void Awake() override;
  void Start() override;  // the sale badges
  void OnEnable() override;
  void OnDisable() override;
  void HandleMenuChange();
  static std::string SaleText(float discount);  // "{0}%" of the discount as a percentage
  std::string ExpireText();  // the countdown's text now, for the pass shown (closing an expired track)
  static void MoveShop();    // the shop's pass page
  void Close();
  static void Build(engine::GameObject& go);

 private:
  engine::Routine IeCountdown();
  engine::Coroutine _countdown;
  EventSubscription _menuChange;
};
