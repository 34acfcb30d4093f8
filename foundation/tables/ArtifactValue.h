#pragma once
// Artifact bonuses as percentages, from the artifact tables and the player's artifact levels.

#include <string>
#include <vector>

#include "foundation/tables/GrowthTables.h"

// The saved level of one artifact of either kind: its row position (= its type), type, level and save key.
struct ArtifactLevelRecord {
  ArtifactLevelRecord() = default;
  ArtifactLevelRecord(int index, int type, int level) : idx(index), statType(type), lv(level) {}  // unsaved
  int idx = 0;
  int statType = 0;  // the artifact's type value
  int lv = 0;
  std::string lvkey;
  int Lv() const { return lv; }
  void SetLv(int level);  // stores and saves at once
  void Load();            // the saved level; a missing key or one below 0 reads as 0
  void Save();

 protected:
  void Init(int index, const std::string& typeName, const char* keyPattern);  // keyPattern holds "{0}"
};

// One artifact the player holds ("Artifacts_{0}_Lv").
struct ArtifactData : ArtifactLevelRecord {
  using ArtifactLevelRecord::ArtifactLevelRecord;
  void Init(int index);  // index = ArtifactsType; key and saved level
  float GetData(const Entity_Artifacts& table) const;  // levelUpValue x lv + startValue of row idx
};

// The same for a transcendent artifact ("TranscendentArtfacts_{0}_Lv").
struct TranscendentArtifactData : ArtifactLevelRecord {
  using ArtifactLevelRecord::ArtifactLevelRecord;
  void Init(int index);  // index = TranscendentArtifactsType
  float GetData(const Entity_TranscendentArtifacts& table) const;
};

namespace GetArtifactData {
// The bonus of an artifact type times 100; 0 without a table, a sheet, a row of that type or the
// player's artifact list (null while the upgrade manager is absent).
float GetArtifactValue(int type, const Entity_Artifacts* table, const std::vector<ArtifactData>* datas);
}  // namespace GetArtifactData

namespace GetTArtifactData {
// The same for transcendent artifacts.
float GetTArtifactValue(int type, const Entity_TranscendentArtifacts* table,
                        const std::vector<TranscendentArtifactData>* datas);
}  // namespace GetTArtifactData
