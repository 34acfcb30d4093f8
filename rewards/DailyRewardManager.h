#pragma once
// The daily login gift: once a game day the catalogue item "DailyReward" is granted into the mail box. The
// date of the last gift lives in the player's user data ("DailyReward", a quoted "o" time at +09:00), and
// the catalogue's cap of one a server day is the real guard. A check runs at the start of the game scene and
// one second after every midnight once a check has run.

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/DateTime.h"
#include "engine/core/Routine.h"
#include "foundation/Singleton.h"

class DailyRewardManager : public Singleton<DailyRewardManager> {
 public:
  static constexpr const char* kKey = "DailyReward";  // user-data key and catalogue item id

  int giftsGranted = 0;  // gifts the server granted this run (the run report's "daily_gifts")

  void Start() override;  // the first check

  engine::Routine CheckDailyReward();
  // The stored text's date ("yyyy-MM-dd" in its own offset); none when it does not read.
  static std::optional<std::string> StoredDate(std::string_view text);

 private:
  engine::Routine GrantDailyReward();
  engine::Routine CheckMidnightRoutine();
  void StartMidnightRoutine();
  static void WriteGiven();  // today's gift is given: the date of now

  bool midnightChecker = false;  // the midnight routine runs (started at most once)
};
