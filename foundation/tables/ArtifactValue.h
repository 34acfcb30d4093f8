#pragma once
// Artifact bonuses as percentages, from the artifact tables and the player's artifact levels.

#include <vector>

#include "foundation/tables/GrowthTables.h"

// One artifact the player holds: its row position in the artifact table, its type and level.
struct ArtifactData {
  int idx = 0;
  int statType = 0;  // ArtifactsType
  int lv = 0;
  float GetData(const Entity_Artifacts& table) const;  // levelUpValue x lv + startValue of row idx
};

// The same for a transcendent artifact.
struct TranscendentArtifactData {
  int idx = 0;
  int statType = 0;  // TranscendentArtifactsType
  int lv = 0;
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
