#pragma once
// The growth tests' scene: the small battle scene of the stat tests with a wallet, and stat growth rows
// written in code. Row s costs `cost` x `factor`^lv per step, caps at `maxLevel`, and stats 3 and up open
// once stat 0 reaches level 50 (or for 100 gems).

#include "foundation/GoodsManager.h"
#include "tests/combat/CombatTestScene.h"

class GrowthScene : public CombatScene {
 protected:
  void SetUp() override {
    CombatScene::SetUp();
    goods = engine::GameObject::Create("Goods")->AddComponent<GoodsManager>();
    goods->Load();
    for (int s = 0; s < 13; ++s) tables->entityGrowth->sheets[0].list[static_cast<size_t>(s)] = Row(s, 5, 1.05f, 100);
    upgrades->InitDatas();
  }

  static Entity_Growth::Param Row(int s, float cost, float factor, int maxLevel) {
    Entity_Growth::Param p;
    p.stat = EnumToString(static_cast<Dev::EStatType>(s));
    p.statType = s;
    p.startValue = 10;
    p.levelUpValue = 2;
    p.per = 1;
    p.maxLevel = maxLevel;
    p.levelUpCostCurrencyType = static_cast<int>(Dev::RewardType::Gold);
    p.levelUpCost = cost;
    p.levelUpCostIncreaseFactor = factor;
    p.openConditionStatType = s >= 3 ? 0 : static_cast<int>(Dev::EStatType::None);
    p.openConditionValue = 50;
    p.quickOpenCurrencyType = static_cast<int>(Dev::RewardType::Gem);
    p.quickOpenGemCost = 100;
    p.alarmStatType = static_cast<int>(Dev::AlarmStatType::Atk);
    p.nameKey = "Growth_" + p.stat;
    return p;
  }
  Entity_Growth::Param& RowOf(Dev::EStatType s) { return tables->entityGrowth->sheets[0].list[static_cast<size_t>(s)]; }
  GrowthData& Record(Dev::EStatType s) { return upgrades->growthDatas[static_cast<size_t>(s)]; }
  void SetGoods(Dev::RewardType type, const BigDouble& amount) {
    goods->goodsDatas[static_cast<size_t>(type)].SetValue(amount);
  }
  BigDouble Wallet(Dev::RewardType type) const { return goods->GetGoodsValue(type); }

  GoodsManager* goods = nullptr;
};
