/*
 * Builds one AchData per table row once the tables are ready, then answers for the achievement
 * badge. The achievements count by themselves through their event listeners; this manager looks
 * them up, asks whether one is claimable and claims them together.
 */
#include "rewards/AchManager.h"

#include "engine/core/Routine.h"
#include "foundation/EventManager.h"
#include "foundation/ManagerReady.h"
#include "foundation/TablesReady.h"
#include "foundation/tables/TableManager.h"
#include "ui/RedDotManager.h"

void AchManager::Awake() {
  Singleton<AchManager>::Awake();
  StartCoroutine(IeInit(), "IeInit");
}

void AchManager::OnDestroy() {
  // Destroying the achievements also removes their listeners from AchCheckEvent.
  achData_.clear();
}

engine::Routine AchManager::IeInit() {
  isInit = false;
  ManagerReady<AchManager>().Lower(this);
  co_await WaitReady<TableManager>();
  const TableManager* tables = TableManager::Instance();
  if (tables && tables->entityAchievement && !tables->entityAchievement->sheets.empty()) {
    const auto& rows = tables->entityAchievement->sheets[0].list;
    // A row's position is its achievement type, so reordering rows moves rewards to other types;
    // rows beyond the enum are ignored.
    for (size_t i = 0; i < rows.size() && static_cast<int>(i) < EnumCount<Dev::AchievementType>(); ++i)
      achData_.push_back(std::make_unique<AchData>(static_cast<int>(i), rows[i]));
  }
  // Registered after the rows are built, so HasRedDot has counts to look at, and readiness is
  // raised last.
  if (RedDotManager* registry = RedDotManager::Instance()) registry->RegisterRedDotNotifier(this);
  isInit = true;
  ManagerReady<AchManager>().Raise(this);
}

AchData* AchManager::Find(Dev::AchievementType type) const {
  // A negative type turns into a huge index and fails the bound below.
  const size_t i = static_cast<size_t>(type);
  return i < achData_.size() ? achData_[i].get() : nullptr;
}

bool AchManager::HasRedDot() {
  for (const auto& ach : achData_)
    if (ach->IsClaimable()) return true;
  return false;
}

void AchManager::RefreshRedDot() {
  isRedDot = HasRedDot();
  if (EventManager* bus = EventManager::Instance()) bus->RedDot.Invoke(RedDotType::Archivement, isRedDot);
}

void AchManager::GetAllRewards() {
  if (EventManager* bus = EventManager::Instance()) bus->RedDot.Invoke(RedDotType::Archivement, false);
  isRedDot = false;
  std::vector<ItemResultDataPtr> records;
  for (const auto& ach : achData_) {
    std::vector<ItemResultDataPtr> some = ach->GetRewardData();
    records.insert(records.end(), some.begin(), some.end());
  }
  // Collected first so that all rewards share one popup; with nothing claimable the list is empty
  // and none opens.
  CountedReward::GrantTogether(std::move(records));
}
