#pragma once
// The collection book. For now no cat is collected: it is ready once the tables are and every
// collection total is 0.

#include <map>
#include <string>

#include "foundation/Dev.h"
#include "foundation/Singleton.h"

class CallectManager : public Singleton<CallectManager> {
 public:
  bool isInit = false;  // ready; never lowered while the game scene lives
  std::map<Dev::CallPetType, float> TotalStats() const;  // every CallPetType, summed over collected cats
  std::map<Dev::CallPetType, float> oldData;             // the totals when the book was set up
  // The stat-change lines since set-up, one per kind that moved ("<sprite> name : <arrow> 1.23%"); empty
  // when none did.
  std::string GetAlarmData() const;

  void Awake() override;  // starts IeInit

 private:
  engine::Routine IeInit();
};
