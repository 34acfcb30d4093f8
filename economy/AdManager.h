#pragma once
// The rewarded ads and their timed buffs: the day counts of the ad products (the back end's "AD" record),
// the rewards an ad pays, the claim-all of an ad-remover owner and the three buffs (gold, attack, defence)
// that count down each second and survive a restart. The ad slots and the two popups show it.
//
// Sections: buff records, the manager (start-up, day counts, rewards, claim-all, buffs)

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/BigDouble.h"
#include "engine/core/Routine.h"
#include "foundation/AdProductType.h"
#include "foundation/Dev.h"
#include "foundation/GameEvent.h"
#include "foundation/Singleton.h"
#include "foundation/tables/ShopTables.h"
#include "server/PlayFabUtil.h"

// ---- buff records

// One timed ad buff.
struct AdData {
  explicit AdData(AdProductType type = AdProductType::AD_GoldUp) : adProductType(type) {}
  AdProductType adProductType;
  float saveTime = 0;     // seconds left
  std::string adKey;      // the local key of the seconds left
  bool isAdTime = false;  // the buff runs
  float maxTime = 0;      // the full length
  GameEvent<bool> adBuffEvent;  // on, off
  bool IsAdTime() const { return isAdTime; }
  float SaveTime() const { return saveTime; }
};

// ---- the manager

class AdManager : public Singleton<AdManager> {
 public:
  static constexpr const char* kRootKey = "AD";
  static constexpr const char* kAllAdClaimedDateKey = "AllAdClaimedDate";
  // The countdowns keep their seconds in memory; they reach the store together, in one write, at most this
  // often, and at a start, an end, a pause and the game's end.
  static constexpr float kFlushSeconds = 10;
  static const std::vector<AdProductType>& ClaimAllOrder();  // the 18 goods products in the claim-all's order
  static std::string FreeKey(AdProductType type);            // "Free_AD_GoldUp"
  static std::string SaveTimeKey(AdProductType type);        // "AdSaveTime_AD_GoldUpKey"
  static bool IsBuff(AdProductType type) { return static_cast<int>(type) <= 2; }

  bool isInit = false;           // ready; never lowered while the game scene lives
  bool isAngelAllBuff = false;   // all three buffs run
  bool hasPackageBlessAD = false;  // the blessing is owned: the buffs never end
  std::deque<AdData> AdDatas;    // AD_GoldUp, AD_AtkUp, AD_DefUp once started
  ServerDataMap AdServerData;    // the day counts by product name, as the back end holds them
  GameEvent<bool, AdProductType> AdBuffEvent;  // a buff went on or off
  GameEvent<> angelBuffEvent;                  // the all-buff flag was recomputed
  GameEvent<> getAllReward;                    // a claim-all ended

  void Awake() override;  // starts IeInit
  void OnDestroy() override;                  // the seconds left reach the store
  void OnApplicationPause(bool paused) override;  // the same, at a pause

  // ---- buffs
  AdData* GetAdDataByType(AdProductType type);  // the buff record of that type, none for other products
  bool IsAngelAllBuff() const { return isAngelAllBuff; }
  void StartAd(AdProductType type, bool reset);  // starts (or restarts) one buff's countdown
  void AngelAllBuff();                           // recomputes isAngelAllBuff
  void GetBlessAd();    // reads the blessing from the shop; with it every buff not running starts
  void GetScoutBuff() { GetBlessAd(); }
  void FlushBuffTimes();  // writes the seconds left not yet written, in one transaction

  // ---- day counts and rewards
  static const Entity_Ad::Param* Row(AdProductType type);  // the ad row whose productId is the type's name
  static std::string Today();                              // the Korean date, "yyyy-MM-dd"
  // The uses counted today; none when the record has no entry for the type.
  std::optional<int> TodayCount(AdProductType type) const;
  bool LimitReached(AdProductType type) const;  // a daily product whose uses today reached its limit
  // Counts one use on the back end (Add, or Overwrite on a new day); PurchaseLimitExceeded without a save.
  engine::Routine IeSaveServerData(AdProductType type, std::function<void(ServerSaveResult)> onComplete);
  // Counts one use and pays it; the completion gets true once paid. Failures show their toast.
  engine::Routine ExecuteReward(AdProductType type, std::function<void(bool)> onComplete);
  // The gold ad's amount: floor(mobGold of the current normal stage x "AD_GoldMobCount"); none off the table.
  static std::optional<BigDouble> AdGoldAmount();
  static void HandleSaveError(ServerSaveResult result);  // the toast of a failed count save
  static float AngelAllBuffValue();                      // the all-buff bonus in per cent ("angelAllBuffValue")
  // The Korean calendar day of a stored time ("yyyy-MM-dd HH:mm:ss" is Korean already, a text with a zone
  // is that instant); none for an empty or unreadable text.
  static std::optional<std::string> KoreanDate(const std::optional<std::string>& text);

  // A slot's press, run here so that closing the popup does not cut it: the free try, an ad-remover's
  // right, or an ad and its reward; `refresh` (may be empty) after each outcome that changes the slot.
  void StartPurchase(AdProductType type, std::function<void()> refresh);
  static inline int purchasesRunning = 0;  // presses not yet ended
  engine::Routine IePurchase(AdProductType type, std::function<void()> refresh);

  // ---- claim-all of an ad-remover owner
  void StartGrantAllAdRewardsInternally();  // runs the claim-all on this manager
  engine::Routine GrantAllAdRewardsInternally();
  bool ClaimedToday() const;  // the claim-all ran today on this device

 private:
  engine::Routine IeInit();
  engine::Routine IeCountdown(AdProductType type);
  void InitRecord(AdProductType type);
  void Tick(AdData& data);  // one second of a countdown
  void Ended(AdData& data);
  void ReinitStats();
  engine::Routine IeGrant(AdProductType type, std::function<void(bool)> onComplete);

  std::vector<engine::Coroutine> countdowns_ = std::vector<engine::Coroutine>(3);
  double lastFlush_ = 0;  // clock seconds of the last write of the seconds left
  std::vector<bool> dirty_ = std::vector<bool>(3);  // by buff: seconds left not yet written
};
