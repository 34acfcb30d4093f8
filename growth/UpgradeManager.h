#pragma once
// The growth upgrades (stat growth, artifacts, transcendent ones). For now it holds a fresh save's levels
// (every stat growth at level 1, every transcendent growth and artifact at 0): it is ready once the tables
// are, and the upgrade screens that change them come with growth.

#include <vector>

#include "foundation/Dev.h"
#include "foundation/Singleton.h"
#include "foundation/tables/ArtifactValue.h"

// One stat's growth level.
struct GrowthData {
  int idx = 0;                                   // = statType
  Dev::EStatType statType = Dev::EStatType::Atk;
  int Lv = 1;                                    // a fresh save starts at 1
};

// One transcendent growth bonus's level.
struct TranscendentGrowthData {
  int idx = 0;                                   // = statType
  Dev::TStatType statType = Dev::TStatType::AtkRatio;
  int Lv = 0;                                    // nothing saved: 0
};

class UpgradeManager : public Singleton<UpgradeManager> {
 public:
  bool isInit = false;  // ready; never lowered while the game scene lives
  std::vector<GrowthData> growthDatas;                                // index = EStatType (None excluded)
  std::vector<TranscendentGrowthData> transcendentGrowthDatas;        // index = TStatType (None excluded)
  std::vector<ArtifactData> artfactsDatas;                            // one per artifact row, in row order
  std::vector<TranscendentArtifactData> transcendentArtifactsDatas;   // one per transcendent artifact row

  void Awake() override;  // starts IeInit
  void InitDatas();       // a fresh save's records, sized by the tables present

 private:
  engine::Routine IeInit();
};
