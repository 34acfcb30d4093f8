/*
 * Grants rewards on the device and then opens the popup that shows them. Both constructors check
 * the popup kind first, pass their entries through ProcessReward and call Popup_Reward::Show last;
 * the list form merges its entries beforehand. ProcessReward sends plain amounts to GoodsManager
 * and cats to AddCatCopies, which adds them at once or leaves a coroutine waiting for PetManager
 * to finish loading.
 */
#include "rewards/RewardDropData.h"

#include <climits>
#include <stdexcept>

#include "engine/base/Log.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/GoodsManager.h"
#include "pets/PetManager.h"
#include "rewards/PetDataJson.h"
#include "rewards/Popup_Reward.h"
#include "rewards/RebuildItemResults.h"

namespace {
// An enumeration can hold a number outside its named values through a cast, so the kind is tested
// against both names.
void CheckKind(RewardPopupType kind) {
  if (kind != RewardPopupType::Popup_Reward && kind != RewardPopupType::ui_Popup_Reward)
    throw std::out_of_range("rewardPopupType");
}

// An existing manager is not enough: until isInit is set it counts as absent, and callers get
// null.
PetManager* LoadedCats() {
  PetManager* pets = PetManager::Instance();
  return pets && pets->isInit ? pets : nullptr;
}

void AddCopiesNow(PetManager& pets, const PetSlotData& cat, int copies) {
  PetItem* item = pets.FindPetItem(cat.petGroupIdx, static_cast<int>(cat.petGradeType));
  if (!item) {
    engine::Log::Error("RewardDropData: no cat of group " + std::to_string(cat.petGroupIdx) + " grade " +
                       Dev::ToString(cat.petGradeType));
    return;
  }
  // Summed in 64 bits and then capped, so a count near INT_MAX stays at INT_MAX instead of
  // wrapping to a negative number.
  const long long count = static_cast<long long>(item->Count) + copies;
  item->SetCount(count > INT_MAX ? INT_MAX : static_cast<int>(count));
}

// A cat granted while the collection loads (a claim right after the scene starts) is added once it is loaded.
engine::Routine IeAddWhenLoaded(PetSlotData cat, int copies) {
  // The cat and its copies are by-value parameters, so they live in the coroutine's frame and
  // survive the wait.
  auto loaded = engine::WaitUntil([] { return LoadedCats() != nullptr; });
  co_await loaded;
  // The manager is looked up again after the wait; no pointer is carried across the suspension.
  AddCopiesNow(*LoadedCats(), cat, copies);
}
}  // namespace

RewardDropData::RewardDropData(const ItemResultDataPtr& item, RewardPopupType rewardPopupType) {
  CheckKind(rewardPopupType);
  if (rewardPopupType != RewardPopupType::Popup_Reward || !item) return;
  // Granting comes before showing because ProcessReward writes the drawn cat into this same entry,
  // which the popup then receives.
  ProcessReward(*item);
  Popup_Reward::Show({item});
}

RewardDropData::RewardDropData(const std::vector<ItemResultDataPtr>& items, RewardPopupType rewardPopupType,
                               float rewardScale) {
  CheckKind(rewardPopupType);
  if (rewardPopupType != RewardPopupType::Popup_Reward || items.empty()) return;
  std::vector<ItemResultDataPtr> merged = RebuildItemResults::ReturnItems(items, rewardScale);
  if (merged.empty()) return;
  for (const ItemResultDataPtr& entry : merged) ProcessReward(*entry);
  // Asked once after the loop, not once per entry.
  if (GoodsManager* goods = GoodsManager::Instance()) goods->RequestGoodsUpdate();
  Popup_Reward::Show(merged);
}

void RewardDropData::AddCatCopies(const PetSlotData& cat, int copies) {
  if (copies <= 0) return;
  // Returns here when the cats are loaded, so the copies are not also queued below.
  if (PetManager* pets = LoadedCats()) return AddCopiesNow(*pets, cat, copies);
  if (CoroutineRunner* host = CoroutineRunner::Instance()) host->RunCoroutine(IeAddWhenLoaded(cat, copies));
}

void RewardDropData::ProcessReward(ItemResultData& item) {
  if (item.rewardType == Dev::RewardType::None) return;
  if (item.rewardType == Dev::RewardType::CatItem) {
    PetSlotData cat;
    int copies = 1;
    // The slot is used only when there is no data text; an entry with both is resolved from its
    // text.
    if (item.PetSlotData && (!item.EtcData || item.EtcData->empty())) {
      cat = *item.PetSlotData;  // a cat drawn elsewhere: no second draw
      copies = RebuildItemResults::BigDoubleToCount(item.rewardValue, 1, INT_MAX);
    } else {
      const RebuildItemResults::Cat resolved = RebuildItemResults::ResolveCat(item);
      cat = PetSlotData(resolved.group, resolved.grade);
      copies = resolved.copies;
    }
    engine::Log::Info("우편 펫 아이템: 그룹타입 " + Dev::ToString(static_cast<Dev::GradeType>(cat.petGroupIdx)) +
                      " / 그레이드 " + Dev::ToString(cat.petGradeType));
    AddCatCopies(cat, copies);
    item.PetSlotData = cat;
    return;
  }
  GoodsManager* goods = GoodsManager::Instance();
  // The kind's numeric value is its index in goodsDatas. A negative value turns into a huge size_t
  // and fails the bound check too.
  const auto index = static_cast<size_t>(item.rewardType);
  if (!goods || index >= goods->goodsDatas.size()) {
    // A reward with nowhere to go is lost, so it must not pass silently.
    engine::Log::Error("RewardDropData: no wallet entry for " + EnumToString(item.rewardType));
    return;
  }
  // A reference, not a copy: SetValue must change the wallet's own entry.
  GoodsData& entry = goods->goodsDatas[index];
  entry.SetValue(entry.Value() + item.rewardValue);
}
