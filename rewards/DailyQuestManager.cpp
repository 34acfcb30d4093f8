/*
 * Builds the quests from the table at start, resets the unclaimed ones when the game day turns and
 * pays out claims in bulk. Start-up waits for the tables and then the clock, creates the quests,
 * settles a day change that passed while the game was closed, and only then registers the badge
 * and checks the all-clear quest. A looping routine repeats the reset after each midnight. A
 * quest's position in quests_ is its numeric type, so lookups and the all-clear check depend on
 * the table's row order.
 */
#include "rewards/DailyQuestManager.h"

#include "foundation/EventManager.h"
#include "foundation/TablesReady.h"
#include "foundation/TimeManager.h"
#include "foundation/tables/TableManager.h"
#include "ui/RedDotManager.h"

namespace {
constexpr int kQuestSheet = 1;
}  // namespace

void DailyQuestManager::Awake() {
  Singleton<DailyQuestManager>::Awake();
  StartCoroutine(IeInit(), "IeInit");
}

void DailyQuestManager::OnDestroy() { quests_.clear(); }

engine::Routine DailyQuestManager::IeInit() {
  isInit = false;
  co_await WaitReady<TableManager>();
  // A clock that is neither initialized nor initializing also ends this wait, so the quests still
  // load then.
  const auto clockReady = engine::WaitUntil([] {
    const TimeManager* clock = TimeManager::Instance();
    return clock && (clock->IsInitialized || !clock->IsInitializing);
  });
  co_await clockReady;
  const TableManager* tables = TableManager::Instance();
  if (tables && tables->entityAchievement && tables->entityAchievement->sheets.size() > kQuestSheet) {
    const auto& rows = tables->entityAchievement->sheets[kQuestSheet].list;
    for (size_t i = 0; i < rows.size() && static_cast<int>(i) < EnumCount<Dev::DailyQuestType>(); ++i)
      quests_.push_back(std::make_unique<DailyQuestData>(static_cast<int>(i), rows[i]));
  }
  // The first start of a game day resets what was not claimed today; a restart the same day keeps it.
  if (MidnightAlarmChecker::CheckAndTriggerMidnightAlarm(kAlarm)) CheckAndForceResetAll();
  if (!midnightChecker_.IsRunning()) midnightChecker_ = StartCoroutine(CheckMidnightResetLoop(), "CheckMidnightResetLoop");
  if (RedDotManager* registry = RedDotManager::Instance()) registry->RegisterRedDotNotifier(this);
  TryCompleteAllClearQuest();
  isInit = true;
}

engine::Routine DailyQuestManager::CheckMidnightResetLoop() {
  while (true) {
    // The extra second puts the wake-up just past the day change. The wait is worked out anew on
    // each pass, so delays do not add up.
    co_await engine::WaitForSeconds(GetSecondsUntilMidnight() + 1);
    // The answer is ignored because this pass resets either way. The call still matters for the
    // day it records, which keeps a restart later that day from resetting again.
    MidnightAlarmChecker::CheckAndTriggerMidnightAlarm(kAlarm);
    CheckAndForceResetAll();
  }
}

float DailyQuestManager::GetSecondsUntilMidnight() {
  const TimeManager* clock = TimeManager::Instance();
  if (!clock) return 24 * 3600;
  return std::chrono::duration<float>(clock->GetRemainUntilMidnight()).count();
}

DailyQuestData* DailyQuestManager::Find(Dev::DailyQuestType type) const {
  // A negative type turns into a huge index, so it gives null just as a type without a row does.
  const size_t i = static_cast<size_t>(type);
  return i < quests_.size() ? quests_[i].get() : nullptr;
}

void DailyQuestManager::CheckAndForceResetAll() {
  for (const auto& quest : quests_) quest->TryResetIfMidnightPassed();
  DailyQuestReset.Invoke();
}

void DailyQuestManager::TryCompleteAllClearQuest() {
  if (quests_.empty() || quests_[0]->IsRewardedToday()) return;
  for (size_t i = 1; i < quests_.size(); ++i)
    if (!quests_[i]->IsRewardedToday()) return;
  if (EventManager* bus = EventManager::Instance())
    bus->DailyQuestEvent.Invoke(Dev::DailyQuestType::Daily_QuestComplete_Count);
}

bool DailyQuestManager::GetAllRewards() {
  std::vector<ItemResultDataPtr> records;
  bool claimed = false;
  for (const auto& quest : quests_) {
    if (!quest->IsClaimable()) continue;
    claimed = true;
    // This claims the quest as well as returning its records. Quest 0 is visited first and its
    // step is sent after the loop, so an all-clear earned by this call is left for the next one.
    std::vector<ItemResultDataPtr> some = quest->GetRewardData();
    records.insert(records.end(), some.begin(), some.end());
  }
  if (!claimed) return false;
  CountedReward::GrantTogether(std::move(records));
  TryCompleteAllClearQuest();
  return true;
}

int DailyQuestManager::ClaimedToday() const {
  int claimed = 0;
  for (const auto& quest : quests_) claimed += quest->IsRewardedToday() ? 1 : 0;
  return claimed;
}

bool DailyQuestManager::HasRedDot() {
  for (const auto& quest : quests_)
    if (quest->IsClaimable()) return true;
  return false;
}
