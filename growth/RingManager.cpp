#include "growth/RingManager.h"

#include "engine/core/Routine.h"
#include "foundation/GameMath.h"
#include "foundation/TablesReady.h"
#include "foundation/tables/TableManager.h"

void RingManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine RingManager::IeInit() {
  co_await WaitReady<TableManager>();
  InitStones();
  isInit = true;
}

void RingManager::InitStones() {
  stoneData.clear();
  const TableManager* tables = TableManager::Instance();
  const Entity_RingList* list = tables ? tables->entityRingList.get() : nullptr;
  for (int i = 0; i < Dev::GetEnumCount<Dev::RingStoneType>(); ++i) {
    StoneData stone;
    stone.ringStoneType = static_cast<Dev::RingStoneType>(i);
    if (list) {
      const auto& row = list->Row(i, static_cast<int>(ringType));
      stone.startValue = row.startValue;
      stone.levelUpValue = row.levelUpValue;
    }
    stone.value = stone.ringStoneType == Dev::RingStoneType::RecoveryStone
                      ? BigDouble(stone.startValue + stone.levelUpValue * static_cast<float>(stone.lv))
                      : BigDouble(GameMath::GetLevelScaledValue(stone.startValue, stone.levelUpValue, stone.lv)) * 100;
    stoneData.push_back(stone);
  }
}

BigDouble RingManager::GetStoneValue(Dev::RingStoneType type) const {
  for (const StoneData& s : stoneData)
    if (s.ringStoneType == type) return s.value;
  return BigDouble(-1);
}
