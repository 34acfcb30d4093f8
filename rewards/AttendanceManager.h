#pragma once
// The seven-day attendance card. Its day counter lives on the server ("Attendance", whose rule there counts
// one day a server day), so it survives reinstalls and a second device cannot count a day twice. Each game
// day the next day of the card may be claimed once; its reward goes to the mail box as a kept grant, sent
// again until the server has granted it. The card opens by itself at the first start of each game day, and
// the claim reopens one second after midnight without a restart.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "foundation/GameEvent.h"
#include "foundation/Singleton.h"
#include "server/PlayFabUtil.h"

class AttendanceManager : public Singleton<AttendanceManager> {
 public:
  static constexpr const char* kKey = "Attendance";       // server root key and entry key, local alarm name
  static constexpr const char* kGrantItem = "ChaterRewardReward";
  static constexpr const char* kPopup = "Popup_Attendance";

  bool isOnAttendance = false;  // the card the start routine opened is showing (the first-mission guide waits)
  GameEvent<> AttendanceReward;  // a day was claimed

  int LastNum() const { return lastNum; }  // days claimed in this card = row index of the next day
  bool IsDay() const { return isLoaded && isDay; }  // the next day may be claimed today
  bool IsLoaded() const { return isLoaded; }        // a load succeeded (before it nothing is claimable)
  bool IsProcessing() const { return isProcessing; }
  bool CanClaim(int idx) const { return IsDay() && !isProcessing && idx == lastNum && idx < Days(); }
  static int Days();  // rows of the card (0 before the tables)

  void Awake() override;  // starts the start routine and the midnight reload

  // Reloads the card (and starts a finished one again); the completion gets whether the load succeeded.
  engine::Routine IeLoadServerData(std::function<void(bool)> onComplete = {});
  void RefreshAttendanceData();  // starts the reload
  // Claims day `idx` (row index) when it is claimable: the server counts the day, then the reward is mailed.
  // The completion (may be empty) gets true once the day was counted.
  engine::Routine IeClaim(int idx, std::function<void(bool)> onComplete = {});

 private:
  engine::Routine IeInit();
  engine::Routine IeMidnightReload();
  engine::Routine IeProcessAttendance(std::function<void(bool)> onComplete);
  void Apply(const std::optional<ServerDataMap>& map);
  void Grant(int day, const std::string& date);

  int lastNum = 0;
  bool isDay = false;
  bool isLoaded = false;
  bool isProcessing = false;
};
