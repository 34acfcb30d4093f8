/*
 * Keeps one record per stage type over the obscured prefs store, plus the type and number being
 * played. Awake starts a routine that waits for the tables, builds the records, loads them, sets
 * the current stage from the Normal record and then announces the manager as ready. Reads go back
 * to the store each time and writes reach it only when they raise the value, so the store, not
 * memory, decides what the highest stage is. StageRow turns a stage number into a table row, and
 * the last lines let lower layers ask for the current type.
 */
#include "stages/StageManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "engine/core/Routine.h"
#include "foundation/ManagerReady.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/TablesReady.h"
#include "foundation/tables/TableManager.h"
#include "foundation/StageTransition.h"

// ---- StagesData

void StagesData::Init(Dev::StageType type) {
  stageType = type;
  key = "Stage_" + Dev::ToString(type);
  if (!ObscuredPrefsManager::HasKey(key)) {
    saveStage = 1;
    ObscuredPrefsManager::Set(key, ObscuredInt(1));
  } else {
    saveStage = ObscuredPrefsManager::Get(key, ObscuredInt(1));
  }
}

void StagesData::Load() { saveStage = ObscuredPrefsManager::Get(key, ObscuredInt(1)); }

// Compares with the store rather than with an earlier value in memory. With 7 saved, SaveStage(5)
// leaves 5 in saveStage but 7 in the store, and the next GetStage reads 7 back.
void StagesData::Save() {
  const int saved = ObscuredPrefsManager::Get(key, ObscuredInt(1));
  if (saveStage > saved) ObscuredPrefsManager::Set(key, ObscuredInt(saveStage));
}

int StagesData::GetStage() {
  Load();
  return saveStage;
}

void StagesData::SaveStage(int value) {
  saveStage = value;
  Save();
}

// ---- StageManager

void StageManager::Awake() {
  Singleton<StageManager>::Awake();
  StartCoroutine(IeInit(), "IeInit");
}

engine::Routine StageManager::IeInit() {
  currentStageType = Dev::StageType::Normal;
  // StageRow reads its rows through TableManager, so nothing is announced as ready before the
  // tables are.
  co_await WaitReady<TableManager>();
  Init();
  Load();
  Save();
  currentStage = GetStage(Dev::StageType::Normal);
  // Set before the event goes out, so a listener that checks isInit during Raise already sees
  // true.
  isInit = true;
  ManagerReady<StageManager>().Raise(this);
}

void StageManager::Init() {
  // Clearing first lets Init run again without doubling the records. It also ends the life of any
  // pointer Find has returned, so such a pointer must not be kept across an Init.
  stagesData.clear();
  for (int i = 0; i < Dev::GetEnumCount<Dev::StageType>(); ++i) {
    stagesData.emplace_back();
    stagesData.back().Init(static_cast<Dev::StageType>(i));
  }
}

void StageManager::Load() {
  for (StagesData& data : stagesData) data.Load();
}

void StageManager::Save() {
  for (StagesData& data : stagesData) data.Save();
}

StagesData* StageManager::Find(Dev::StageType type) {
  for (StagesData& data : stagesData)
    if (data.StageType() == type) return &data;
  return nullptr;
}

int StageManager::GetStage(Dev::StageType type) {
  const int value = static_cast<int>(type);
  // Checked before the lookup so that a bad value ends here and never becomes part of a store key.
  if (value < 0 || value >= Dev::GetEnumCount<Dev::StageType>()) {
    engine::Log::Error(engine::Format("[StageManager] 유효하지 않은 StageType: {0}", value));
    return 1;
  }
  if (StagesData* data = Find(type)) return data->GetStage();
  // Before the records exist the store still answers: the key and its default are fixed.
  return ObscuredPrefsManager::Get("Stage_" + Dev::ToString(type), ObscuredInt(1));
}

void StageManager::SetStage(Dev::StageType type, int value) {
  if (StagesData* data = Find(type)) data->SaveStage(value);
}

const Entity_Stage::Param* StageManager::StageRow(Dev::StageType type, int stage) {
  const TableManager* tables = TableManager::Instance();
  const Entity_Stage* table = tables ? tables->entityStage.get() : nullptr;
  const Entity_Stage::Sheet* sheet = table ? table->GetSheet(static_cast<int>(type)) : nullptr;
  if (!sheet || sheet->list.empty()) return nullptr;
  const int last = static_cast<int>(sheet->list.size()) - 1;
  // Row 0 is passed over when the sheet has more than one row: with 5 rows, stage 0 reads row 1
  // and stage 9 reads row 4. With a single row, last is 0, and the inner min lowers the bottom
  // bound to 0 so that it does not exceed the top one.
  const int row = std::clamp(stage, std::min(1, last), last);
  // The set remembers each type and stage pair already reported, so a row read over and over warns
  // once. The emplace runs only for a corrected stage, which keeps valid stages out of the set.
  if (row != stage && _loggedRows.emplace(static_cast<int>(type), stage).second)
    engine::Log::Warning(engine::Format("[StageManager] {0} has no stage {1}; reading row {2}", Dev::ToString(type),
                                        stage, row));
  return &sheet->list[static_cast<size_t>(row)];
}

// ---- what the layers below ask of the stages: the current stage's type (no menu opens in a dungeon)
namespace {
// Static initialisation installs the function; the comma then yields true for the constant. The
// instance is looked up at each call, so Normal is the answer while no manager exists.
[[maybe_unused]] const bool kServesBelow = (StageTransition::currentType = [] {
  const StageManager* stages = StageManager::Instance();
  return stages ? stages->currentStageType : Dev::StageType::Normal;
}, true);
}  // namespace
