#pragma once
// Answers whether the wallet holds enough of two kinds at once; no answer is yes while the wallet loads.

#include "engine/base/BigDouble.h"
#include "engine/core/Component.h"
#include "foundation/Dev.h"

class GoodsChecker : public engine::Component {
 public:
  // False while the wallet is not ready; else both amounts reach their requirement.
  bool HasEnoughGoods(Dev::RewardType type1, Dev::RewardType type2, const BigDouble& required1,
                      const BigDouble& required2) const;
  BigDouble GetGoodsValue(Dev::RewardType type) const;  // the wallet's amount; zero without a wallet or entry
};
