/*
 * Answers questions about the wallet by asking GoodsManager afresh on each call, keeping no
 * amounts of its own.
 */
#include "foundation/GoodsChecker.h"

#include "foundation/GoodsManager.h"

bool GoodsChecker::HasEnoughGoods(Dev::RewardType type1, Dev::RewardType type2, const BigDouble& required1,
                                  const BigDouble& required2) const {
  const GoodsManager* goods = GoodsManager::Instance();
  if (!goods || !goods->IsInit) return false;
  return goods->GetGoodsValue(type1) >= required1 && goods->GetGoodsValue(type2) >= required2;
}

// Does not test IsInit, so loaded amounts show here while HasEnoughGoods still says no.
BigDouble GoodsChecker::GetGoodsValue(Dev::RewardType type) const {
  const GoodsManager* goods = GoodsManager::Instance();
  return goods ? goods->GetGoodsValue(type) : BigDouble::Zero();
}
