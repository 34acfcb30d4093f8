#pragma once
// The equipment slot machine: a press spins 1 to 10 times, one coin and one equipment roll a spin, while
// the reel turns; items better than the worn one wait in slotItemList for the new-item window, the rest
// are sold at once. Loop mode presses again while coins last. The machine's level (1 to 100, saved under
// "slotMachineLv") sets the grade weights and is raised by paying goods.

#include <optional>
#include <queue>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/Dev.h"
#include "foundation/GameEvent.h"
#include "foundation/Singleton.h"
#include "foundation/tables/ShopTables.h"
#include "growth/EquipItem.h"

enum class SlotMachineState : int { Idle = 0, Rolling = 1, Result = 2, Done = 3 };

class SlotMachineManager : public Singleton<SlotMachineManager> {
 public:
  static constexpr const char* SlotMachineLvKey = "slotMachineLv";
  static constexpr int kMaxLv = 100;
  static constexpr int kMaxSpins = 10;     // spins a press makes at most
  static constexpr int kResultCell = 30;   // the reel cell the move to kReelEndY brings into view
  static constexpr float kReelEndY = 3050;
  static constexpr float kReelSeconds = 3;

  bool isInit = false;  // level loaded and the first start done; never lowered while the game scene lives
  int lv = 0;           // the machine's level, 1 to 100; 0 until loaded
  GameEvent<bool> autoSlot;  // auto play switched on or off
  // ---- the draw-count chooser
  int spawnGachaNum = 1;           // spins per press
  bool isSlotMachineLoop = false;  // presses repeat by themselves while coins last
  void SpawnGachaNum(int count);   // stores at most 10 and refreshes the chooser text
  std::string ChooserText() const;  // "▶3" in loop mode, "3" otherwise
  void RefreshChooserText();

  // ---- scene parts (any may be missing)
  engine::Ref<engine::Transform> scrollPivotPos;  // the moving reel
  engine::Ref<engine::GameObject> finishFx, itemNotiGo, goldCatWakeupGo, goldCatSleepGo;
  engine::Ref<engine::Button> openItemMenuBtn, slotBtn;
  engine::Ref<engine::Text> slotChooserBtnTmp;
  engine::Ref<engine::GameObject> popupSlotChooser;  // the draw-count chooser

  // ---- spins
  std::vector<EquipItem> slotItemList;   // kept items waiting for the new-item window, oldest first
  std::optional<EquipItem> lastDrawnItem;  // grade and type of the last roll
  GameEvent<> slotMachineInit;           // the reel cells reset
  GameEvent<> OnSlotInitEvent;           // the level changed
  engine::Random cosmetic{0x51075};      // the reel's decorative pictures; never the game's seeded source
  int spins = 0;                         // rolls made since the scene began

  SlotMachineState State() const { return slotMachineState; }
  void SetState(SlotMachineState state);
  void Press();              // the spin button (the panel binds it)
  void GachaSlotMachine();   // starts a press unless one is rolling
  void Result(std::queue<std::pair<int, int>>& rolled);  // a roll's callback
  void GetReward(float gradeToCostKey);  // pays a rolled item's sale in gold, its coins flying to the counter
  engine::Ref<engine::GameObject> sellGoldFx;  // the last sale's coins
  bool SellGoldFxDone() const;                 // they have all landed (or there are none)
  void OpenItemMenu();                   // the new-item window for the first pending item
  void RemoveFirstAndReorder();          // after the first pending item was equipped or sold
  // The new-item window's sale: the item of its right panel at its grade (none for an empty one, counts
  // EquipItemSet), then the next pending item.
  void SellAndNext(const EquipItem& right);

  // ---- level
  // The grade weights of a level (sheet lv - 1 of the table), none for a level it has no sheet for.
  static const Entity_SlotGacha::Sheet* GradeSheet(int level);
  const Entity_SlotGachaPay::Param* UpgradeCost() const;  // the price of the next level; none at 100
  bool HasRedDot() const;  // below 100 and the next level affordable
  bool Upgrade();          // pays and raises the level; false (alert) when short, or at 100
  void RaiseLevel();

  void Awake() override;  // starts IeInit
  void OnDestroy() override;

 private:
  SlotMachineState slotMachineState = SlotMachineState::Idle;
  engine::Tween reelTween;
  void ResetMachine();
  engine::Routine IeInit();
  engine::Routine IeSpin();
  engine::Routine IeDraws(bool* done);
  engine::Routine IePressNextFrame();
};
