#pragma once
// The slot machine's panel on the game screen, above the menu bar: the level, a reel whose cell 30 shows
// the roll once the reel has moved to 3050, the spin button with the waiting-items notice, and the chooser
// button ("▶3") that opens the draw-count chooser.

#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"
#include "foundation/Dev.h"
#include "engine/ui/Text.h"
#include "foundation/GameEvent.h"

namespace engine {
class Transform;
}

// One reel cell: cell 0 the machine's initial face, cell 30 the roll (the first waiting item, else the last
// roll), any other a decorative grade drawn from the machine's cosmetic stream.
class SlotMachineItem : public engine::Component {
 public:
  int index = 0;
  engine::Ref<engine::Text> gradeTmp;
  void OnEnable() override;   // listens to the machine's reel reset
  void OnDisable() override;
  void LateUpdate() override;  // the result cell follows the roll
  void Show();                 // this cell's face by its index
  void ShowInitial();

 private:
  EventSubscription reset_;
  std::string shown_;
  void SetFace(const std::string& text);
};

// A line that follows the machine's level: Run when enabled and after each level change.
class SlotMachineLevelLine : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  virtual void Run() = 0;

 private:
  EventSubscription levelUp_;
};

// The level line: "Lv." and the level.
class SlotMachineLvReceiver : public SlotMachineLevelLine {
 public:
  engine::Ref<engine::Text> lvTmp;
  void Run() override;
};

// A grade's chance line: this level's chance and the next level's, in percent; "lv.Max" past the last.
class RouletteGachaInfoReceiver : public SlotMachineLevelLine {
 public:
  engine::Ref<engine::Text> lvTmp, nextlvTmp, thisTmp, nextTmp;
  Dev::EquipItemGradeType gradeType = Dev::EquipItemGradeType::E;
  void Run() override;
  // A grade's chance at a level as the line shows it ("12.500%"); "" for a level without weights.
  static std::string ChanceText(int level, Dev::EquipItemGradeType grade);
};

// The level-up line: the next level's price (or "lv.Max") and its button; also after each wallet change.
class SlotMachineUpgrade : public SlotMachineLevelLine {
 public:
  engine::Ref<engine::Button> lvupBtn;
  engine::Ref<engine::Text> nextGoodsTmp;
  void OnEnable() override;
  void OnDisable() override;
  void Run() override { Init(); }
  void Init();
  void Upgrade();

 private:
  EventSubscription goods_;
};

class SlotMachinePanel {
 public:
  static constexpr const char* kPanel = "SlotMachine";
  static constexpr const char* kSpinButton = "Btn_Slot";
  static constexpr const char* kChooserButton = "Btn_SlotChooser";
  static constexpr const char* kChooser = "Popup_SlotChooser";
  static constexpr const char* kItemNotice = "ItemNoti";  // shown while items wait; opens the new-item window
  static constexpr int kCells = 32;  // the result cell and one below it
  // Builds the panel and the chooser under the canvas and hands their parts to the scene's slot machine.
  static engine::GameObject* Build(engine::Transform* canvas);
};
