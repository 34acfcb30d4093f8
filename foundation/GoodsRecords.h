#pragma once
// Records of goods kept for saved data and authored content that no operation of the game reads.

#include <string>

#include "engine/base/BigDouble.h"
#include "foundation/Dev.h"

// One authored reward of a stage.
struct RewardsData {
  Dev::RewardType RewardType = Dev::RewardType::None;
  int StageNum = 0;
  Dev::StageType stageType = Dev::StageType::Normal;
  BigDouble RewardValue;
};

// An amount saved under engName + "value" as large-number text.
class GoodsUserData {
 public:
  BigDouble value;
  std::string engName;
  std::string uiTextName;

  std::string Key() const { return engName + "value"; }
  void Init();   // reads the saved amount; a first start writes "0"
  void Save();   // floor(value) as text
  void Reset();  // deletes the key and initialises again (to 0)
};
