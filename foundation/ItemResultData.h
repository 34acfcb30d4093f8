#pragma once
// One reward entry, whatever its source: a goods kind, an amount, optional extra data and, for a cat, the cat
// actually granted. Passed by shared reference: the reward views keep the same objects.

#include <memory>
#include <optional>
#include <string>

#include "engine/base/BigDouble.h"
#include "foundation/Dev.h"
#include "foundation/PetSlotData.h"

class ItemResultData {
 public:
  ItemResultData(Dev::RewardType rewardType, BigDouble rewardValue, std::optional<std::string> etcData = std::nullopt,
                 std::optional<PetSlotData> petSlotData = std::nullopt)
      : rewardType(rewardType), rewardValue(rewardValue), EtcData(std::move(etcData)),
        PetSlotData(std::move(petSlotData)) {}

  Dev::RewardType rewardType;               // CatItem is a cat; None grants nothing
  BigDouble rewardValue;                    // the amount; for a cat the number of copies
  std::optional<std::string> EtcData;       // extra data; for a cat the JSON {"group":..,"grade":..}
  std::optional<::PetSlotData> PetSlotData;  // the cat granted; none until a cat entry is granted
};

using ItemResultDataPtr = std::shared_ptr<ItemResultData>;
