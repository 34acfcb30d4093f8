/*
 * Counts progress towards a target, saves it under a key and turns whole multiples of the target
 * into reward records. AchData adds the counting: it listens to AchCheckEvent, raises the count
 * for its own type and shows the badge once the target is reached. Claiming first lowers the saved
 * count and only then grants, so a claimed multiple cannot be taken twice.
 */
#include "rewards/AchData.h"

#include <algorithm>

#include "foundation/EventManager.h"
#include "foundation/ObscuredPrefsManager.h"
#include "rewards/AchManager.h"
#include "rewards/RewardDropData.h"

// ---- the counted reward

CountedReward::CountedReward(int index, Entity_Achievement::Param row, std::string key)
    : idx(index), table(std::move(row)), key_(std::move(key)) {}

void CountedReward::Load() {
  if (!ObscuredPrefsManager::HasKey(key_)) ObscuredPrefsManager::Set(key_, ObscuredInt(0));
  count = ObscuredPrefsManager::Get(key_, ObscuredInt(0)).value();
}

void CountedReward::Save() const { ObscuredPrefsManager::Set(key_, ObscuredInt(count)); }

float CountedReward::Fill() const {
  // No target to reach shows as full and avoids dividing by zero.
  if (Target() <= 0) return 1;
  return std::clamp(static_cast<float>(count) / static_cast<float>(Target()), 0.0f, 1.0f);
}

std::vector<ItemResultDataPtr> CountedReward::TakeMultiples() {
  std::vector<ItemResultDataPtr> records;
  if (Target() <= 0 || count < Target()) return records;
  // With a target of 10 and a count of 25, times is 2 and 5 stays on the count, so the row's
  // rewards are recorded twice.
  const int times = count / Target();
  count %= Target();
  for (int i = 0; i < times; ++i)
    for (const AchReward& reward : table.achReward)
      records.push_back(std::make_shared<ItemResultData>(static_cast<Dev::RewardType>(reward.type),
                                                         BigDouble(static_cast<double>(reward.count))));
  Save();
  return records;
}

void CountedReward::GrantTogether(std::vector<ItemResultDataPtr> records) {
  std::erase_if(records, [](const ItemResultDataPtr& r) { return !r || r->rewardType == Dev::RewardType::None; });
  if (records.empty()) return;
  RewardDropData(records, RewardPopupType::Popup_Reward, 1);
}

void CountedReward::RaiseBadge() {
  if (EventManager* bus = EventManager::Instance()) {
    bus->RedDot.Invoke(RedDotType::Archivement, true);
    bus->RedDot.Invoke(RedDotType::AllArchivement, true);
  }
  if (AchManager* achievements = AchManager::Instance()) achievements->isRedDot = true;
}

// ---- an achievement

AchData::AchData(int index, Entity_Achievement::Param row)
    : CountedReward(index, std::move(row), EnumToString(static_cast<Dev::AchievementType>(index))),
      type(static_cast<Dev::AchievementType>(index)) {
  // Loads before listening, so no event can raise a count that Load would then overwrite. The key
  // is the text of the type: if that text changed, the count would start again at 0.
  Load();
  if (EventManager* bus = EventManager::Instance())
    subscription_ = bus->AchCheckEvent.AddListener(nullptr, [this](Dev::AchievementType t) { OnAchCheck(t); });
}

AchData::~AchData() {
  // The bus may be gone before the achievement at shutdown.
  if (EventManager* bus = EventManager::Instance()) bus->AchCheckEvent.RemoveListener(subscription_);
}

void AchData::OnAchCheck(Dev::AchievementType checked) {
  if (checked != type) return;
  ++count;
  // Raised again on each event past the target, until a claim lowers the count.
  if (count >= Target()) RaiseBadge();
  Save();
}

void AchData::GetReward() {
  GrantTogether(GetRewardData());
  // A claim may leave nothing claimable: the badge follows what is left.
  if (AchManager* achievements = AchManager::Instance()) achievements->RefreshRedDot();
}

std::vector<ItemResultDataPtr> AchData::GetRewardData() { return TakeMultiples(); }
