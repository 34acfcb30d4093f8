#pragma once
// The daily rank rewards. For now no ranking is loaded, so no reward counts as taken.

#include "foundation/Dev.h"
#include "foundation/Singleton.h"

class RankRewardManager : public Singleton<RankRewardManager> {
 public:
  bool isInit = false;  // ready; never lowered while the game scene lives
  bool isStageRankReward = false;   // today's stage rank reward was taken
  bool isDamageRankReward = false;  // today's damage rank reward was taken
  bool isCatRankReward = false;     // today's cat rank reward was taken

  void Awake() override;  // starts IeInit

 private:
  engine::Routine IeInit();
};
