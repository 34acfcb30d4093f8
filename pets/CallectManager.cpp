#include "pets/CallectManager.h"

#include "engine/core/Routine.h"
#include "engine/base/TextFormat.h"
#include "foundation/EnumNames.h"
#include "foundation/FormatHelper.h"
#include "foundation/TablesReady.h"
#include "ui/LocalizationUtil.h"

#include <cmath>
#include <limits>

void CallectManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine CallectManager::IeInit() {
  co_await WaitReady<TableManager>();
  oldData = TotalStats();
  isInit = true;
}

std::map<Dev::CallPetType, float> CallectManager::TotalStats() const {
  std::map<Dev::CallPetType, float> totals;
  for (int i = 0; i < Dev::GetEnumCount<Dev::CallPetType>(); ++i) totals[static_cast<Dev::CallPetType>(i)] = 0;
  return totals;
}

std::string CallectManager::GetAlarmData() const {
  std::string text;
  for (const auto& [kind, total] : TotalStats()) {
    const auto old = oldData.find(kind);
    const float diff = total - (old == oldData.end() ? 0.0f : old->second);
    if (!(std::fabs(diff) > std::numeric_limits<float>::denorm_min())) continue;
    text += engine::Format("{0} {1} : {2} {3:F2}%", FormatHelper::FormatSpriteName(EnumToString(kind)),
                               LocalizationUtil::GetKoreanStatName(kind),
                               FormatHelper::FormatSpriteName(diff >= 0 ? "StatusUp" : "StatusDown"), diff * 100) +
            "\n";
  }
  return text;
}
