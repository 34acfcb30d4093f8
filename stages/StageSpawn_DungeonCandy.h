#pragma once
// The candy dungeon: one boss that cannot be killed and a fixed time to hit it. The run ends only through the
// hero's death routine (time-out, the boss's blows or the exit popup), which calls StageClear: the total is
// graded against the sheet's thresholds and every end pays through the result popup.

#include "foundation/ItemResultData.h"
#include "stages/StageSpawn.h"

class StageSpawn_DungeonCandy : public StageSpawn {
 public:
  static constexpr engine::Vector3 kBossPosition{30, 0, 0};

  void OnEnable() override;
  void OnDisable() override;
  void Init() override;
  engine::Routine IeSpawnMonster() override;

  void DamageListen(const engine::BigDouble& total) { _totalDamage = total; }
  void StageClear();  // the hero's death routine, 3 s after the death animation began

  // The row a total reaches: the first whose threshold is above it in sheet order, row 0 above them all.
  static int GradeRow(const engine::BigDouble& total);
  static engine::Routine GetRewards(engine::BigDouble total);  // values only: it outlives the spawner

 private:
  engine::Routine IeStageClear();
  engine::Routine IeBase();
  engine::BigDouble _totalDamage;
  EventSubscription _damage;
};
