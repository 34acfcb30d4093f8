#pragma once
// One achievement, and the counted reward it shares with the daily quests: a saved count against a table row's
// target, claimed by whole multiples of the target (the row's rewards once per multiple, the rest kept).

#include <string>
#include <vector>

#include "foundation/Dev.h"
#include "foundation/GameEvent.h"
#include "foundation/ItemResultData.h"
#include "foundation/tables/RewardTables.h"

class CountedReward {
 public:
  CountedReward(int idx, Entity_Achievement::Param row, std::string key);
  virtual ~CountedReward() = default;

  int idx = 0;
  int count = 0;
  Entity_Achievement::Param table;  // the row

  int Target() const { return table.achievementCount; }
  bool IsClaimable() const { return count >= Target(); }
  float Fill() const;  // count / target, within 0 … 1
  const std::string& Key() const { return key_; }
  void Save() const;  // count under its key

  // Takes the whole multiples off the count (saved) and returns the row's rewards once per multiple, in row
  // order; nothing below the target.
  std::vector<ItemResultDataPtr> TakeMultiples();
  // Grants the records (empty ones dropped) together through the reward popup; nothing when none is left.
  static void GrantTogether(std::vector<ItemResultDataPtr> records);
  // The achievement badge and the all-badge shown: a count has reached its target.
  static void RaiseBadge();

 protected:
  void Load();  // a missing key loads as 0 and is written back
  std::string key_;
};

class AchData : public CountedReward {
 public:
  AchData(int idx, Entity_Achievement::Param row);  // loads the count and listens to AchCheckEvent
  ~AchData() override;
  AchData(const AchData&) = delete;
  AchData& operator=(const AchData&) = delete;

  Dev::AchievementType type;
  void GetReward();  // claims every whole multiple into the reward popup
  std::vector<ItemResultDataPtr> GetRewardData();  // the same, returned instead of granted

 private:
  void OnAchCheck(Dev::AchievementType checked);
  EventSubscription subscription_;
};
