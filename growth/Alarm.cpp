#include "growth/Alarm.h"

#include "ui/InfoPopup.h"

// ---- cats
#include "combat/StatData.h"
#include "foundation/DataSoManager.h"
#include "foundation/FormatHelper.h"
// ---- end cats

void Alarm::Init(const std::string& text) { InfoPopup::Show(text); }

// ---- cats: only the cat buff compares before and after; every other kind recomputes the stats
void Alarm::Init(Dev::AlarmStatType type) {
  if (type == Dev::AlarmStatType::None) return;
  ::StatData& stats = DataSoManager::Load(DataSoManager::kPath)->StatData;
  const engine::BigDouble before = stats.atkData.petBuffAtk;
  stats.Init();
  if (type != Dev::AlarmStatType::PetBuffAtkRatio) return;
  const engine::BigDouble after = stats.atkData.petBuffAtk;
  if (before == after) return;
  const engine::BigDouble change = after - before;
  const bool down = change < engine::BigDouble(0);
  InfoPopup::Show(std::string(down ? "<sprite name=StatusDown>" : "<sprite name=StatusUp>") + " " +
                  FormatHelper::Format(change, 2, false) + "%");
}
// ---- end cats
