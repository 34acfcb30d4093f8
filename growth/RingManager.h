#pragma once
// The angel ring and its stones. For now it holds a fresh save's state (the first ring, every stone at
// level 1 with its value from the ring table, the ring time not running): it is ready once the tables are,
// and the ring screen and the angel ring's timer come with growth.

#include <vector>

#include "engine/base/BigDouble.h"
#include "foundation/Dev.h"
#include "foundation/Singleton.h"

// One stone.
struct StoneData {
  Dev::RingStoneType ringStoneType = Dev::RingStoneType::AttackStone;
  int lv = 1;
  BigDouble value;  // the current bonus (percent; seconds for the recovery stone)
  float startValue = 0, levelUpValue = 0;  // from the ring table's row
};

// The angel ring's buff time.
struct AngelRing {
  bool isAngelRingTime = false;  // the ring time runs
};

class RingManager : public Singleton<RingManager> {
 public:
  bool isInit = false;  // ready; never lowered while the game scene lives
  Dev::RingType ringType = Dev::RingType::RING_CLAW;  // the current ring: the row of the ring table
  std::vector<StoneData> stoneData;                   // index = RingStoneType
  AngelRing angelRing;

  void Awake() override;  // starts IeInit
  BigDouble GetStoneValue(Dev::RingStoneType type) const;  // the first stone of that type's value; -1 if none
  void InitStones();  // the four stones at level 1, valued from the ring table (0 without it)

 private:
  engine::Routine IeInit();
};
