/*
 * Builds the class slots from the class-dungeon sheet and sums their values per stat. Awake starts
 * a coroutine that waits for the tables, loads the slots and totals, and only then reports ready,
 * so whoever waits for that finds both filled. The totals are a snapshot: after a slot's data
 * changes they must be summed again.
 */
#include "growth/ClassManager.h"

#include <algorithm>
#include <set>

#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "engine/core/Routine.h"
#include "foundation/ManagerReady.h"
#include "foundation/TablesReady.h"
#include "foundation/tables/TableManager.h"
#include "growth/ClassHandleGrade.h"

namespace {
const Entity_Stage::Sheet* ClassSheet() {
  const TableManager* tables = TableManager::Instance();
  const Entity_Stage* stages = tables ? tables->entityStage.get() : nullptr;
  return stages ? stages->GetSheet(static_cast<int>(Dev::StageType::DungeonClass)) : nullptr;
}
}  // namespace

void ClassManager::Awake() {
  ClassHandleGrade::HandleGradeNum = 0;
  StartCoroutine(IeInit(), "IeInit");
}

engine::Routine ClassManager::IeInit() {
  co_await WaitReady<TableManager>();
  InitDatas();
  // Raised before the signal, so a listener that checks the flag already sees it true.
  isInit = true;
  ManagerReady<ClassManager>().Raise(this);
}

void ClassManager::InitDatas() {
  // Replaces the whole list, so a repeated call reloads the slots from storage and pointers to the
  // old elements become invalid.
  classData.assign(static_cast<size_t>(ClassStageCount()), ClassData{});
  for (size_t i = 0; i < classData.size(); ++i) classData[i].Init(static_cast<int>(i));
  GetTotalStatTypeCounts();
}

const std::map<Dev::ClassStatType, float>& ClassManager::GetTotalStatTypeCounts() {
  // Summing starts from an empty map, so a stat that no slot holds any more drops out. Two slots
  // with the same stat at 2.5 and 3 give one entry of 5.5.
  std::map<Dev::ClassStatType, float> totals;
  for (const ClassData& slot : classData)
    for (const auto& [stat, value] : slot.GetStatTypeCounts()) totals[stat] += value;
  totalStatTypeCounts = std::move(totals);
  return totalStatTypeCounts;
}

int ClassManager::ClassStageCount() {
  const Entity_Stage::Sheet* sheet = ClassSheet();
  return sheet ? static_cast<int>(sheet->list.size()) : 0;
}

const Entity_Stage::Param* ClassManager::ClassRow(int row) {
  const Entity_Stage::Sheet* sheet = ClassSheet();
  if (!sheet || sheet->list.empty()) return nullptr;
  // With 10 rows, row 10 reads row 9 and row -1 reads row 0. The empty test must come first: the
  // upper bound would be -1, below the lower one, which std::clamp does not allow.
  const int nearest = std::clamp(row, 0, static_cast<int>(sheet->list.size()) - 1);
  static std::set<int> logged;
  if (nearest != row && logged.insert(row).second)
    engine::Log::Warning(engine::Format("[ClassManager] 클래스 던전에 {0}번째 행이 없습니다; {1}행을 읽습니다", row, nearest));
  return &sheet->list[static_cast<size_t>(nearest)];
}

int ClassManager::OptionDiceSlotCount() {
  const TableManager* tables = TableManager::Instance();
  // Missing tables read as 0 and so take the same fallback as a bad value.
  const int value =
      tables && tables->entityGlobalConfig ? tables->entityGlobalConfig->keyValueManager.GetValue<int>(kSlotCountKey) : 0;
  if (value > 0) return value;
  static bool logged = false;
  if (!logged) {
    logged = true;
    engine::Log::Error(engine::Format("테이블 에러: {0} = {1}; 1로 읽습니다", kSlotCountKey, value));
  }
  return 1;
}
