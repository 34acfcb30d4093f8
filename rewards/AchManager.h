#pragma once
// The achievements: one counted reward per row of the achievement table, counted by AchCheckEvent for the life
// of the save and claimed once per multiple of the target. Owns the achievement badge.

#include <memory>
#include <vector>

#include "foundation/Dev.h"
#include "foundation/Singleton.h"
#include "rewards/AchData.h"
#include "ui/IRedDotNotifier.h"

class AchManager : public Singleton<AchManager>, public IRedDotNotifier {
 public:
  bool isInit = false;    // ready; never lowered while the game scene lives
  bool isRedDot = false;  // an achievement (or a daily quest) can be claimed

  void Awake() override;  // starts IeInit
  void OnDestroy() override;

  const std::vector<std::unique_ptr<AchData>>& achData() const { return achData_; }
  AchData* Find(Dev::AchievementType type) const;  // none before the start or for a type without a row
  // Claims every achievement at once: the badge is cleared, the rewards granted together.
  void GetAllRewards();
  bool HasRedDot() override;  // any count at its target
  RedDotType GetRedDotType() override { return RedDotType::Archivement; }
  void RefreshRedDot();       // isRedDot follows HasRedDot, and the badge event says so

 private:
  engine::Routine IeInit();
  std::vector<std::unique_ptr<AchData>> achData_;
};
