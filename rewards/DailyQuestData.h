#pragma once
// One daily quest: a counted reward that counts during one game day (UTC+9), stops at its target and is
// claimed once that day; the claim's date is kept as "yyyyMMdd" under "DailyQuest_CompleteDate_" + its type.

#include "rewards/AchData.h"

class DailyQuestData : public CountedReward {
 public:
  DailyQuestData(int idx, Entity_Achievement::Param row);  // loads count and date, listens to DailyQuestEvent
  ~DailyQuestData() override;
  DailyQuestData(const DailyQuestData&) = delete;
  DailyQuestData& operator=(const DailyQuestData&) = delete;

  Dev::DailyQuestType Type() const { return type; }
  const std::string& CompleteDateKey() const { return completeDateKey_; }
  bool IsRewardedToday() const { return isDailyQuest; }

  void GetReward();                                // claims into the reward popup, then the all-clear check
  std::vector<ItemResultDataPtr> GetRewardData();  // claims, returning the records instead
  void ForceResetIsDailyQuest();                   // date deleted, count 0
  void TryResetIfMidnightPassed();                 // resets unless claimed today

  static std::string Today();  // the game day's "yyyyMMdd"

  Dev::DailyQuestType type;
  bool isDailyQuest = true;  // claimed today

 private:
  void OnQuest(Dev::DailyQuestType counted);
  bool ClaimedToday() const;  // the stored date is today's (a date of other than eight digits is not)
  void MarkClaimed();
  std::string completeDateKey_;
  EventSubscription subscription_;
};
