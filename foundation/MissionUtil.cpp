#include "foundation/MissionUtil.h"

#include "foundation/EventManager.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/tables/TableManager.h"

namespace {
constexpr int kResetProgress = 1;  // MissionProgressType Reset: the counter counts during this step only

// Whether the current step's row counts by Reset. No row (no chain, no table, or the chain has run past its
// last row) counts as cumulative, so features go on counting under the plain key.
bool CurrentStepCountsByReset(const std::optional<MissionUtil::ChainStep>& step) {
  if (!step) return false;
  TableManager* tables = TableManager::Instance();
  if (!tables || !tables->entityMission) return false;
  const auto* row = tables->entityMission->TryRow(0, step->lv);
  return row && row->missionProgressType == kResetProgress;
}
}  // namespace

void MissionUtil::IncreaseMissionCount(Dev::MissionType type, int count) {
  const std::optional<ChainStep> step = currentStep ? currentStep() : std::nullopt;
  if (step && step->type == type && putPointersAway) putPointersAway();

  std::string key = EnumToString(type);
  if (CurrentStepCountsByReset(step)) key += "OneTime";
  if (!ObscuredPrefsManager::HasKey(key)) ObscuredPrefsManager::Set<int>(key, 0);
  ObscuredPrefsManager::Set<int>(key, ObscuredPrefsManager::Get<int>(key, 0) + count);

  if (EventManager* bus = EventManager::Instance()) bus->onMissionReceived.Invoke();
}

void MissionUtil::IncreaseStageMissionCount(Dev::MissionType type, int number) {
  ObscuredPrefsManager::Set<int>(EnumToString(type), number);
}
