#pragma once
// The four passes: stage clears, level-ups, slot draws and kills. Each climbs a ladder of slots with rising
// thresholds; a slot pays a free reward and, while the pass product is owned and not expired, a paid one.
// Slots are claimed in order on each track; once the last free slot is claimed the pass may be reset and
// climbed again. Progress and claim positions live in the local save; rewards are granted locally.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "foundation/Dev.h"
#include "foundation/GameEvent.h"
#include "foundation/ItemResultData.h"
#include "foundation/Singleton.h"
#include "foundation/tables/RewardTables.h"
#include "server/PlayFabUtil.h"

using PassItemType = EntityPass::PassItemType;

// One pass: its rows, progress, claim positions and paid-track ownership.
class PassAchData {
 public:
  static constexpr int kShopProductOffset = 15;  // the pass product's ShopProductType is the pass type + 15

  PassAchData(Dev::PassAchType type, std::vector<EntityPass::Param> rows);

  const int index;
  const Dev::PassAchType passAchType;
  const int shopProductType;
  int currentSlotCountIdx = -1;
  bool isRedDot = false;    // the last computed badge
  GameEvent<> PassReset;    // raised after a reset

  int Count() const { return count; }
  int RewardFreeIdxKey() const { return rewardFreeIdxKey; }
  int RewardPassIdxKey() const { return rewardPassIdxKey; }
  int Rows() const { return static_cast<int>(table.size()); }
  const std::vector<EntityPass::Param>& Table() const { return table; }
  const ServerDataMap& ServerPurchaseData() const { return _serverPurchaseData; }
  std::string ProductName() const;  // the pass product's key in the shop's server data
  std::optional<engine::DateTime> ExpireTime() const;  // the owned product's expiry, when it parses

  // The paid track is open: owned, and its expiry (tested against the game clock now) not passed. A passed
  // expiry closes it here, so a claim never pays a paid reward of an expired pass.
  bool HasPass();
  void SetHasPass(bool open);  // raises the pass views' refresh
  engine::Routine IeLoadServerData();  // the paid track's ownership from the shop's server data

  int FindCountToListIdx(int value) const;  // the slot a count falls in (-1 without rows)
  int ReachedSlot() const;                  // the highest slot the count has reached, -1 for none
  float FindProgress(int slotIdx) const;    // the slot bar's fill, 0 to 1
  ItemResultData GetItemData(PassItemType track, int slotIdx) const;  // that slot's reward on that track
  bool CanClaimAnyReward();  // the badge: a reachable slot not yet claimed on an open track

  void IncrementCount();  // one step of progress, saved
  void Save(PassItemType track);  // one more slot claimed on the track, saved
  // Claims every reachable slot of both open tracks, in order; the records of what was claimed.
  std::vector<ItemResultDataPtr> ClaimReachable();
  void PassAchReset();  // count 0, nothing claimed, saved; raises PassReset

  void Load();     // the three keys (missing ones written as 0, -1, -1)
  void SaveAll();  // the three keys

 private:
  std::string Key(const char* suffix) const;
  int ClampedPosition(int position, const char* name) const;

  std::vector<EntityPass::Param> table;
  int count = 0;
  int rewardFreeIdxKey = -1;
  int rewardPassIdxKey = -1;
  bool hasPass = false;
  ServerDataMap _serverPurchaseData;
};

class PassAchManager : public Singleton<PassAchManager> {
 public:
  static constexpr int kPassCount = 4;

  bool isInit = false;  // ready; never lowered while the game scene lives
  Dev::PassAchType achMenu = Dev::PassAchType::Pass_Ach_Stage_Count;  // the pass shown on screen
  GameEvent<> PassChangeMenu;                   // the shown pass changed
  GameEvent<Dev::PassAchType> PassAchCheck;     // one step of progress of that pass
  int passClaimed = 0;  // slots claimed this run (the run report's "pass_claimed")

  PassAchData* Pass(Dev::PassAchType type) const;  // none before the tables, or for a type past the four
  PassAchData* Pass(int type) const;
  bool IsRedDot() const;             // some pass has a claimable slot
  bool HasRedDot() const;            // that, or some pass's reset is open
  bool PassRedDot(int passType) const;         // that pass's cached badge
  int RewardFreeIdxKey(int passType) const;    // that pass's free claim position (-1 without the pass)

  void GetAllRewards();              // claims every reachable slot of the four passes, granted in one popup
  void PurchaseInit(int passType);   // reloads that pass's paid-track ownership (after a purchase)
  void Awake() override;             // starts IeInit
  void Init();                       // builds the passes from the tables (done by IeInit)

 private:
  engine::Routine IeInit();
  std::array<std::unique_ptr<PassAchData>, kPassCount> passAchData;
};
