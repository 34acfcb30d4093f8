/*
 * Packs one reward as custom data and has PlayFab grant it, reporting the result through a
 * callback. GrantCustomReward runs down a chain of coroutines, each awaiting the next, to
 * IeCustomGetRewardAnswer, which makes the server call; GrantCustomRewardAnswer starts directly at
 * that last step and keeps the detailed answer. On the way back the answer is narrowed to a bool
 * for callers that want only success or failure. Results travel through shared pointers, because
 * callbacks write them while the coroutines are suspended.
 */
#include "rewards/RewardGiver.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "foundation/Dev.h"
#include "foundation/FormatHelper.h"
#include "rewards/PlayFabInventory.h"

RewardGiver* RewardGiver::Instance() {
  // The cached reference is tried first, so a new object is made only when no giver is alive.
  if (auto* giver = _instance.get()) return giver;
  engine::GameObject* object = engine::GameObject::Create("RewardGiver");
  engine::GameObject::DontDestroyOnLoad(object);
  RewardGiver* giver = object->AddComponent<RewardGiver>();
  _instance = giver;
  return giver;
}

std::map<std::string, std::string> RewardGiver::CustomDataOf(const std::string& desc, const ItemResultData& entry) {
  // Everything is sent as text. GoodsValue carries the amount itself, while GoodsDesc holds a
  // formatted amount meant for reading: "Gift" becomes "Gift x " and the formatted number.
  return {{"GoodsType", Dev::ToString(entry.rewardType)},
          {"GoodsValue", entry.rewardValue.ToString()},
          {"GoodsDesc", desc + " x " + FormatHelper::Format(entry.rewardValue, 2, true)}};
}

void RewardGiver::GrantCustomReward(std::string key, std::string desc, const ItemResultData& entry,
                                    std::function<void(bool)> onComplete, std::string grantId) {
  // The coroutine takes the entry by value, so the caller may change or drop its own once this
  // returns.
  StartCoroutine(IeGrantCustomReward(std::move(key), std::move(desc), entry, std::move(onComplete), std::move(grantId)));
}

engine::Routine RewardGiver::IeGrantCustomReward(std::string key, std::string desc, ItemResultData entry,
                                                 std::function<void(bool)> onComplete, std::string grantId) {
  // Stays false if the nested grant ends without calling store, so a missing answer counts as a
  // failure.
  auto success = std::make_shared<bool>(false);
  // The callback and the nested routine are locals: a lambda inside a co_await expression may die too early.
  std::function<void(bool)> store = [success](bool ok) { *success = ok; };
  engine::Routine grant = GrantReward(std::move(key), std::move(desc), std::move(entry), store, std::move(grantId));
  co_await grant;
  // Runs after the nested routine has ended, when the flag has its final value.
  if (onComplete) onComplete(*success);
}

engine::Routine RewardGiver::GrantReward(std::string key, std::string desc, ItemResultData entry,
                                         std::function<void(bool)> onComplete, std::string grantId) {
  PlayFabUtil::CustomDatas customData;
  // The custom data is filed under the same key that is sent as the item id; the two must stay
  // equal for the data to match its item.
  customData[key] = CustomDataOf(desc, entry);
  std::vector<std::string> itemIds{key};
  co_await IeCustomGetReward(std::move(itemIds), std::move(customData), std::move(onComplete), std::move(grantId));
}

engine::Routine RewardGiver::IeCustomGetReward(std::vector<std::string> itemIds, PlayFabUtil::CustomDatas customData,
                                               std::function<void(bool)> onComplete, std::string grantId) {
  // Left empty when the caller gave no callback, which the next routine tests before calling.
  std::function<void(PlayFabUtil::GrantAnswer)> asBool;
  // Any answer other than Granted becomes false; a refusal and an unreachable server look the same
  // from here on.
  if (onComplete) asBool = [onComplete](PlayFabUtil::GrantAnswer a) { onComplete(a == PlayFabUtil::GrantAnswer::Granted); };
  engine::Routine grant = IeCustomGetRewardAnswer(std::move(itemIds), std::move(customData), asBool, std::move(grantId));
  co_await grant;
}

engine::Routine RewardGiver::IeCustomGetRewardAnswer(std::vector<std::string> itemIds,
                                                     PlayFabUtil::CustomDatas customData,
                                                     std::function<void(PlayFabUtil::GrantAnswer)> onComplete,
                                                     std::string grantId) {
  // Starts as Unreachable, so a call that ends without an answer is not mistaken for a refusal and
  // a pending grant is kept.
  auto answer = std::make_shared<PlayFabUtil::GrantAnswer>(PlayFabUtil::GrantAnswer::Unreachable);
  // A local of the coroutine, so it stays alive until the awaited grant has finished.
  PlayFabUtil util;
  std::function<void(PlayFabUtil::GrantAnswer)> store = [answer](PlayFabUtil::GrantAnswer a) { *answer = a; };
  engine::Routine grant =
      util.GrantItemsToUserWithCustomDataAnswer(std::move(itemIds), std::move(customData), store, std::move(grantId));
  co_await grant;
  // The inventory is initialised again only after a real grant, and this is called before the
  // caller hears of it.
  if (*answer == PlayFabUtil::GrantAnswer::Granted)
    if (auto* inventory = PlayFabInventory::Instance()) inventory->Init();
  if (onComplete) onComplete(*answer);
}

void RewardGiver::GrantCustomRewardAnswer(std::string key, std::string desc, const ItemResultData& entry,
                                          std::function<void(PlayFabUtil::GrantAnswer)> onComplete,
                                          std::string grantId) {
  PlayFabUtil::CustomDatas customData;
  customData[key] = CustomDataOf(desc, entry);
  StartCoroutine(IeCustomGetRewardAnswer({key}, std::move(customData), std::move(onComplete), std::move(grantId)));
}
