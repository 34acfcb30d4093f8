#pragma once
// The scout parties: one ScoutMap per row of the scout table, the scout-time pass (a shop product with an
// expiry) and its expiry watch. The bootstrap's wait passes at once; the maps come once the tables, the shop
// and the upgrades are loaded, and catch up the time away by the server's clock.

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/DateTime.h"
#include "foundation/Dev.h"
#include "foundation/GameEvent.h"
#include "foundation/Singleton.h"
#include "rewards/ScoutMap.h"

class ScoutManager : public Singleton<ScoutManager> {
 public:
  static constexpr const char* kPassProduct = "scout_time_pass_01";

  bool isInit = false;  // ready; never lowered while the game scene lives
  bool hasPass = false;
  std::vector<std::unique_ptr<ScoutMap>> scoutMaps;  // index = row
  GameEvent<bool> OnScoutPassChanged;
  static inline int finds = 0;  // scout finds claimed this run

  void Awake() override;  // starts IeInit and is ready at once
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;  // pause: the time saved; resume: the time away drawn

  const std::vector<std::unique_ptr<ScoutMap>>& ScoutMaps() const { return scoutMaps; }
  bool IsScout() const;  // some map has a second or more left
  std::map<Dev::RewardType, int> GetReadTotalSavedRewards() const;
  bool HasRedDot() const { return !GetReadTotalSavedRewards().empty(); }
  float PassRemainSeconds() const;  // 0 without a valid pass
  std::optional<engine::DateTime> PassExpireTime() const { return _passExpireTime; }
  void ScoutStart();            // every open map starts, or refills while running
  void OnPassPurchasedSimple();  // the shop sold the pass
  void PurchaseInit();           // reloads the pass
  void ClaimAll();               // credits every map's finds once, in one popup, then restarts every map
  // "Pass: mm:ss" below an hour, else "Pass: hh:mm:ss".
  static std::string PassText(float seconds);

  engine::Routine IeLoadServerData();

 private:
  engine::Routine IeInit();
  engine::Routine IeExpiryWatch();
  engine::Routine IeResume();
  std::optional<engine::DateTime> _passExpireTime;
  engine::Coroutine watch_;
  bool watching_ = false;
  bool _isScoutRewardCalculating = false;
};
