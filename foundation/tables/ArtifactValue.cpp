#include "foundation/tables/ArtifactValue.h"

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
  return (*datas)[static_cast<size_t>(pos)].GetData(*table) * 100.0f;
}

float GetArtifactData::GetArtifactValue(int type, const Entity_Artifacts* table, const std::vector<ArtifactData>* datas) {
  return ValueOf(type, table, datas);
}

float GetTArtifactData::GetTArtifactValue(int type, const Entity_TranscendentArtifacts* table,
                                          const std::vector<TranscendentArtifactData>* datas) {
  return ValueOf(type, table, datas);
}
