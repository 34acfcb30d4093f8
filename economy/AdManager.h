#pragma once
// The rewarded ads and their buffs. For now it holds a fresh save's three buff records, none running: it
// is ready once the tables are, and the ads that start the buffs come with the shop.

#include <vector>

#include "foundation/AdProductType.h"
#include "foundation/Dev.h"
#include "foundation/Singleton.h"

// One timed ad buff.
struct AdData {
  AdProductType adProductType = AdProductType::AD_GoldUp;
  float saveTime = 0;     // seconds left
  bool isAdTime = false;  // the buff runs
  bool IsAdTime() const { return isAdTime; }
};

class AdManager : public Singleton<AdManager> {
 public:
  bool isInit = false;  // ready; never lowered while the game scene lives
  bool isAngelAllBuff = false;  // the angel all-buff is on
  std::vector<AdData> AdDatas{{AdProductType::AD_GoldUp}, {AdProductType::AD_AtkUp}, {AdProductType::AD_DefUp}};

  void Awake() override;  // starts IeInit
  AdData* GetAdDataByType(AdProductType type);  // the buff record of that type, none for other products

 private:
  engine::Routine IeInit();
};
