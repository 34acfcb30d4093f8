#pragma once
// Sends one reward to the player's mail box instead of granting it on the device: the server puts the catalogue
// item `key` into the inventory carrying the goods kind, amount and description as custom data, and the mail
// box later credits it. A component on an object of its own, kept across scene loads.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "foundation/ItemResultData.h"
#include "server/PlayFabUtil.h"

class RewardGiver : public engine::Component {
 public:
  static RewardGiver* Instance();  // the giver; created (object "RewardGiver", kept across loads) when missing

  // Starts the grant and returns at once; the completion (may be empty) is called once with true when the
  // server granted. A non-empty grant id makes a repeated grant answer the first result without a second item.
  void GrantCustomReward(std::string key, std::string desc, const ItemResultData& entry,
                         std::function<void(bool)> onComplete, std::string grantId = "");

  // The same grant; the completion tells a refusal (the server's no: retrying cannot help) from a server out
  // of reach, so a caller that keeps a pending grant knows when to drop it.
  void GrantCustomRewardAnswer(std::string key, std::string desc, const ItemResultData& entry,
                               std::function<void(PlayFabUtil::GrantAnswer)> onComplete, std::string grantId);

  // The custom data sent with the item: "GoodsType", "GoodsValue", "GoodsDesc".
  static std::map<std::string, std::string> CustomDataOf(const std::string& desc, const ItemResultData& entry);

  engine::Routine GrantReward(std::string key, std::string desc, ItemResultData entry,
                              std::function<void(bool)> onComplete, std::string grantId);
  engine::Routine IeCustomGetReward(std::vector<std::string> itemIds, PlayFabUtil::CustomDatas customData,
                                    std::function<void(bool)> onComplete, std::string grantId);
  engine::Routine IeCustomGetRewardAnswer(std::vector<std::string> itemIds, PlayFabUtil::CustomDatas customData,
                                          std::function<void(PlayFabUtil::GrantAnswer)> onComplete,
                                          std::string grantId);

 private:
  engine::Routine IeGrantCustomReward(std::string key, std::string desc, ItemResultData entry,
                                      std::function<void(bool)> onComplete, std::string grantId);
  static inline engine::Ref<RewardGiver> _instance;
};
