/*
 * Counts one daily quest and pays its reward, keeping the claim's date so that a restart on the
 * same day still finds it claimed. Quest events raise the count up to the target; a claim takes
 * the records, stamps the date and grants them. isDailyQuest mirrors the saved date in memory, and
 * a reset clears both along with the count.
 */
#include "rewards/DailyQuestData.h"

#include <algorithm>

#include "engine/base/DateTime.h"
#include "foundation/EventManager.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/TimeManager.h"
#include "rewards/DailyQuestManager.h"

DailyQuestData::DailyQuestData(int index, Entity_Achievement::Param row)
    : CountedReward(index, std::move(row), EnumToString(static_cast<Dev::DailyQuestType>(index))),
      type(static_cast<Dev::DailyQuestType>(index)),
      completeDateKey_("DailyQuest_CompleteDate_" + EnumToString(static_cast<Dev::DailyQuestType>(index))) {
  // The listener captures this, so the destructor has to remove it.
  if (EventManager* bus = EventManager::Instance())
    subscription_ = bus->DailyQuestEvent.AddListener(nullptr, [this](Dev::DailyQuestType t) { OnQuest(t); });
  Load();
  isDailyQuest = ClaimedToday();
}

DailyQuestData::~DailyQuestData() {
  if (EventManager* bus = EventManager::Instance()) bus->DailyQuestEvent.RemoveListener(subscription_);
}

std::string DailyQuestData::Today() {
  const TimeManager* clock = TimeManager::Instance();
  const engine::DateTime now = clock ? clock->GetNow() : TimeManager::ToGameTime(TimeManager::DeviceUtcNow());
  return engine::FormatDateTime(now, "yyyyMMdd");
}

bool DailyQuestData::ClaimedToday() const {
  const std::string date = ObscuredPrefsManager::Get(completeDateKey_, "");
  // Anything but eight digits, a missing date included, counts as not claimed.
  const bool eightDigits = date.size() == 8 && std::all_of(date.begin(), date.end(), [](char c) { return c >= '0' && c <= '9'; });
  return eightDigits && date == Today();
}

void DailyQuestData::OnQuest(Dev::DailyQuestType counted) {
  // With a target of 3, the third event raises the badge and a fourth is dropped, as are events
  // after today's claim.
  if (counted != type || isDailyQuest || count >= Target()) return;
  ++count;
  if (count >= Target()) RaiseBadge();
  Save();
}

void DailyQuestData::MarkClaimed() {
  ObscuredPrefsManager::Set(completeDateKey_, Today());
  isDailyQuest = true;
}

std::vector<ItemResultDataPtr> DailyQuestData::GetRewardData() {
  if (!IsClaimable()) return {};
  std::vector<ItemResultDataPtr> records = TakeMultiples();
  MarkClaimed();
  return records;
}

void DailyQuestData::GetReward() {
  if (!IsClaimable()) return;
  // GetRewardData() stamps the day before the grant goes out.
  GrantTogether(GetRewardData());
  DailyQuestManager* manager = DailyQuestManager::Instance();
  const DailyQuestData* allClear = manager ? manager->Find(Dev::DailyQuestType::Daily_QuestComplete_Count) : nullptr;
  // The all-clear quest is left out here, so its own claim does not try to complete it again.
  if (manager && type != Dev::DailyQuestType::Daily_QuestComplete_Count && allClear && !allClear->IsRewardedToday())
    manager->TryCompleteAllClearQuest();
}

void DailyQuestData::ForceResetIsDailyQuest() {
  ObscuredPrefsManager::DeleteKey(completeDateKey_);
  isDailyQuest = false;
  count = 0;
  Save();
}

// Any quest not claimed today restarts from 0, a half-counted one included, so call this only once
// the day has changed.
void DailyQuestData::TryResetIfMidnightPassed() {
  if (!ClaimedToday()) ForceResetIsDailyQuest();
}
