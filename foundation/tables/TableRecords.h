#pragma once
// Small records parsed from the tables' reward and list texts, shared by several tables.

#include <string>
#include <vector>

#include "foundation/tables/TableSchema.h"

// One reward of a stage: goods (RewardType) and amount.
struct RewardData {
  int type = 0;
  int value = 0;
  static const TableSchema<RewardData>& Columns();
};

// Goods (RewardType) and count: achievement, lucky-box, attendance and pass rewards.
struct RewardCount {
  int type = 0;
  int count = 0;
  static const TableSchema<RewardCount>& Columns();
};
using AchReward = RewardCount;
using LuckReward = RewardCount;
using DailyReward = RewardCount;
using PassItem = RewardCount;

// A roulette slot's reward or price: goods (RewardType) and a fractional count.
struct RewardTypeValueData {
  int type = 0;
  float count = 0;
  static const TableSchema<RewardTypeValueData>& Columns();
};
