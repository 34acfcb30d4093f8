#pragma once
// A monster's HP, boss HP and attack for the stage being played, read from the stage row of the current
// stage (first sheet of the stage table). Without the tables or the stage manager, or for a stage row
// outside the table, all three are 1.

#include "engine/base/BigDouble.h"
#include "foundation/Dev.h"

class MonsterData {
 public:
  explicit MonsterData(Dev::StageType stageType);

  const engine::BigDouble& Hp() const { return _hp; }
  const engine::BigDouble& BossHp() const { return _bossHp; }
  const engine::BigDouble& Atk() const { return _atk; }  // boss attack on a boss stage, 0 off the two stage types

 private:
  engine::BigDouble _hp{1};
  engine::BigDouble _bossHp{1};
  engine::BigDouble _atk{1};
};
