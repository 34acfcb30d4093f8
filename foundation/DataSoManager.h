#pragma once
// The game's data holder, built into the application at "Data/DataSO": the user record, the hero's stat
// record, the cats' field positions per stage type and the render-quality presets.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/Dev.h"
#include "foundation/OwnedRecord.h"
#include "foundation/UserData.h"

class StatData;  // the hero's stat record, defined with the damage pipeline (combat/StatData.h)

// One stage type's field positions, one per deck slot.
struct Pet_Stage_Positions {
  std::string stageName;                               // a label for the reader of the data
  Dev::StageType stageType = Dev::StageType::Normal;
  std::vector<engine::Vector3> petPositions;           // index = deck slot
};

class DataSoManager {
 public:
  static constexpr std::string_view kPath = "Data/DataSO";
  static DataSoManager* Load(std::string_view path);  // the holder at that path; none for any other path

  ::UserData UserData;  // the quality and frame choices of this run
  OwnedRecord<::StatData> StatData;  // the hero's combined stat parts, the one instance the whole game uses
  // Recomputes that record from its sources (its Init); filled with the record's factory, nothing until then.
  static inline void (*initStatData)(::StatData& record) = nullptr;
  std::vector<Pet_Stage_Positions> PetStagePositions;
  // The render-quality presets by name, entry 0 = Low, 1 = Middle, 2 = High (the quality setting picks one).
  std::vector<std::string> renderQualityAssets = {"Low", "Middle", "High"};

  // The petNum-th position of the first entry of that stage type; zero when no entry has the type. A slot
  // beyond the entry's positions is an authoring error: logged once per call, zero.
  engine::Vector3 GetPos(Dev::StageType stageType, int petNum) const;
};
