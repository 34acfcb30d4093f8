#pragma once
// The class dungeon: one boss that stands still, with the hit points of the class stage being played and
// 30 seconds to kill it. The kill pays 100 gems through the result popup, whose flow opens the next option
// slot; the time-out, the hero's death or the exit popup fail the run without reward.

#include <functional>

#include "foundation/ItemResultData.h"
#include "stages/StageSpawn.h"

class StageSpawn_DungeonClass : public StageSpawn {
 public:
  static constexpr engine::Vector3 kBossPosition{30, 0, 0};
  static constexpr int kGemReward = 100;

  void Init() override;
  engine::Routine IeSpawnMonster() override;
  void StageClear();  // the boss's kill

 private:
  engine::Routine IeStageClear();
  static void GetRewards();  // 100 gems in the result popup
  static void OpenRewardWindow(const ItemResultData& reward);
  static engine::Routine IeBase(std::function<void()> onComplete);
};
