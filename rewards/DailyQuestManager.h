#pragma once
// The daily quests: one per row of the quest table (sheet 1 of the achievement table), counted during one
// game day and reset at the next 00:00:01 (UTC+9, game clock). Quest 0 is the all-clear quest: it advances once
// every other quest is claimed that day. The last day reset is kept through the midnight alarm "DailyQuest", so
// a start on a later game day resets, and a restart the same day keeps today's progress. Owns the
// `DailyQuest` badge.

#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "foundation/GameEvent.h"
#include "foundation/Singleton.h"
#include "rewards/DailyQuestData.h"
#include "ui/IRedDotNotifier.h"

class DailyQuestManager : public Singleton<DailyQuestManager>, public IRedDotNotifier {
 public:
  static constexpr const char* kAlarm = "DailyQuest";

  GameEvent<> DailyQuestReset;  // after every reset pass
  bool isInit = false;

  void Awake() override;  // starts the start routine
  void OnDestroy() override;

  const std::vector<std::unique_ptr<DailyQuestData>>& dailyQuestData() const { return quests_; }
  DailyQuestData* Find(Dev::DailyQuestType type) const;
  void TryCompleteAllClearQuest();  // one all-clear step once every other quest is claimed today
  void CheckAndForceResetAll();     // resets every quest not claimed today, then DailyQuestReset
  // Claims every quest at once; with anything claimed, the rewards together and the all-clear check. Returns
  // whether anything was claimed.
  bool GetAllRewards();
  int ClaimedToday() const;  // quests claimed on the current game day

  bool HasRedDot() override;  // any quest at its target
  RedDotType GetRedDotType() override { return RedDotType::DailyQuest; }

  static float GetSecondsUntilMidnight();  // game seconds to the next 00:00 of the game day

 private:
  engine::Routine IeInit();
  engine::Routine CheckMidnightResetLoop();
  std::vector<std::unique_ptr<DailyQuestData>> quests_;
  engine::Coroutine midnightChecker_;
};
