#pragma once
// What the server is told about its statistics and the ranking job.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "backend/storage/Storage.h"

namespace backend {

struct StatisticDefinition {
  std::string name;
  Aggregation aggregation = Aggregation::Max;
  int32_t maxValue = INT32_MAX;  // a submitted value above it is refused
};

struct RankingSettings {
  // The shipped statistics: the stage and the dungeon damage keep the best, the cat level sum the latest;
  // the stage cap is the highest stage the content holds (5000 normal stages).
  std::vector<StatisticDefinition> statistics = {
      {"StageRank", Aggregation::Max, 5000}, {"DamageRank", Aggregation::Max, INT32_MAX}, {"CatLvRank", Aggregation::Last, INT32_MAX}};
  size_t maxStatisticsPerRequest = 10;  // statistics in one update
  int64_t jobPeriodSeconds = 0;         // 0: the ranking job runs only when an operator asks
  // Save keys the job reads for the stage documents.
  std::string costumeKey = "equippedCostume";
  std::string equipKey = "equippedSword";
  std::vector<std::string> itemLevelKeys = {"ItemSword", "ItemHat", "ItemRobe", "ItemTop", "ItemBottom", "ItemGloves", "ItemShoes"};
  std::string petSlotsKey = "PetSlotRankData";
};

// Reads "statistics" [{name, aggregation "Max"|"Last", maxValue}], "maxStatisticsPerRequest",
// "rankingJobPeriodSeconds" and "rankingJob" {costumeKey, equipKey, itemLevelKeys, petSlotsKey} from a
// settings file's object; throws std::runtime_error with a clear line on a bad value.
void ApplyRankingSettings(RankingSettings& settings, const nlohmann::json& file, const std::string& path);

}  // namespace backend

