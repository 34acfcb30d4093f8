#pragma once
// The level records of the growth tracks: a stat growth level (with its open state and badge) and a
// transcendent growth level. Both are saved at once on every change; their values come from Entity_Growth
// (sheet 0 for stats, sheet 1 for transcendent bonuses) by row, and a missing row gives nothing.

#include <array>
#include <string>

#include "engine/base/BigDouble.h"
#include "foundation/Dev.h"
#include "foundation/tables/GrowthTables.h"
#include "ui/IRedDotNotifier.h"

// The costs of one, five and ten steps from a row at a level, never past its maximum.
std::array<BigDouble, 3> GrowthNextPay(const Entity_Growth::Param& row, int lv);

// One hero stat's growth level.
struct GrowthData : IRedDotNotifier {
  int idx = 0;                                    // row index = statType
  Dev::EStatType statType = Dev::EStatType::Atk;
  int Lv = 1;                                     // read freely; change it through SetLv (saves, toast, quest)
  bool isOpen = false;                            // the stat can be upgraded
  std::string lvkey;                              // "Growth_" + stat + "_Lv"
  std::string lockkey;                            // "Growth_" + stat + "_quickOpen"

  int Idx() const { return idx; }
  bool IsOpen() const { return isOpen; }
  const Entity_Growth::Param* table() const;  // the stat's row of sheet 0; null when the table lacks it

  void Init(int index);  // keys, saved state, open state
  void InitKey();
  void Load();      // the saved level (below 1 reads as 1) and quick-open flag
  void Save();      // the level and the open state, at once
  void InitLock();  // open without a condition, once the condition stat is high enough, or by quick open
  void LockOpen();  // opened by payment: saved open, then saved with the level
  // Stores, saves, shows the stat toast and counts the upgrade quest; true when the toast recomputed the
  // hero's stats (every stat kind does).
  bool SetLv(int lv);
  bool RedDot() const;  // the wallet covers one step (lock and maximum not consulted)

  bool HasRedDot() override { return RedDot(); }
  RedDotType GetRedDotType() override;  // GrowthData + the stat's name
};

// One transcendent growth bonus's level.
struct TranscendentGrowthData {
  int idx = 0;                                     // row index = statType
  Dev::TStatType statType = Dev::TStatType::AtkRatio;
  int Lv = 1;                                      // 0 once loaded with nothing saved; change it through SetLv
  std::string lvkey;                               // "TranscendentGrowth_" + type + "_Lv"

  int Idx() const { return idx; }
  const Entity_Growth::Param* table() const;  // the bonus's row of sheet 1; null when the table lacks it

  void Init(int index);  // key and saved level
  void InitKey();
  void Load();  // the saved level; below 0 reads as 0
  void Save();
  void SetLv(int lv);  // stores and saves (no toast, no quest)
};
