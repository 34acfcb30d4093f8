/*
 * Keeps artifact levels in the preference store and turns them into percentage bonuses. Init
 * derives the save key and loads the level, GetData applies the linear formula to the table row at
 * idx, and ValueOf finds a type's row and uses that same position in the player's list. The list
 * must therefore be in table row order.
 */
#include "foundation/tables/ArtifactValue.h"

#include <algorithm>

#include "engine/base/TextFormat.h"
#include "foundation/Dev.h"
#include "foundation/EnumNames.h"
#include "foundation/ObscuredPrefsManager.h"

void ArtifactLevelRecord::Init(int index, const std::string& typeName, const char* keyPattern) {
  idx = index;
  statType = index;
  // The key holds the enum value's name, so renaming one detaches the level players have saved
  // under the old name. It has to be set before Load, which reads through it.
  lvkey = engine::Format(keyPattern, typeName);
  Load();
}

void ArtifactLevelRecord::SetLv(int level) {
  lv = level;
  Save();
}

void ArtifactLevelRecord::Load() { lv = std::max(0, ObscuredPrefsManager::Get<int>(lvkey, 0)); }

void ArtifactLevelRecord::Save() { ObscuredPrefsManager::Set<int>(lvkey, lv); }

void ArtifactData::Init(int index) {
  ArtifactLevelRecord::Init(index, EnumToString(static_cast<Dev::ArtifactsType>(index)), "Artifacts_{0}_Lv");
}

void TranscendentArtifactData::Init(int index) {
  ArtifactLevelRecord::Init(index, EnumToString(static_cast<Dev::TranscendentArtifactsType>(index)),
                            "TranscendentArtfacts_{0}_Lv");
}

float ArtifactData::GetData(const Entity_Artifacts& table) const {
  const auto& row = table.Row(0, idx);
  return row.levelUpValue * static_cast<float>(lv) + row.startValue;
}

float TranscendentArtifactData::GetData(const Entity_TranscendentArtifacts& table) const {
  const auto& row = table.Row(0, idx);
  return row.levelUpValue * static_cast<float>(lv) + row.startValue;
}

template <class Table, class Data>
static float ValueOf(int type, const Table* table, const std::vector<Data>* datas) {
  if (!table || table->sheets.empty() || !datas) return 0;
  const int pos = table->sheets[0].FindIndex(type);
  // A row the player's list does not reach yet counts as no bonus rather than a read past its end.
  if (pos < 0 || static_cast<size_t>(pos) >= datas->size()) return 0;
  // With startValue 0.1, levelUpValue 0.02 and level 5, GetData gives 0.2 and the result is 20. At
  // level 0 the startValue still counts, giving 10.
  return (*datas)[static_cast<size_t>(pos)].GetData(*table) * 100.0f;
}

float GetArtifactData::GetArtifactValue(int type, const Entity_Artifacts* table, const std::vector<ArtifactData>* datas) {
  return ValueOf(type, table, datas);
}

float GetTArtifactData::GetTArtifactValue(int type, const Entity_TranscendentArtifacts* table,
                                          const std::vector<TranscendentArtifactData>* datas) {
  return ValueOf(type, table, datas);
}
