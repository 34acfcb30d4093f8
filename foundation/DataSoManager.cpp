#include "foundation/DataSoManager.h"

#include "engine/base/Log.h"

namespace {
// The authored positions: six deck slots in two rows behind the hero, the same on every stage type, close
// enough that the whole deck stays in the side view's frame between the hero and the left edge.
DataSoManager MakeHolder() {
  DataSoManager holder;
  const std::vector<engine::Vector3> slots = {{-1.2f, 0, 0.9f},  {-1.2f, 0, -0.9f}, {-2.1f, 0, 1.5f},
                                              {-2.1f, 0, -1.5f}, {-2.9f, 0, 0.5f},  {-2.9f, 0, -0.5f}};
  for (int i = 0; i < Dev::GetEnumCount<Dev::StageType>(); ++i) {
    const auto type = static_cast<Dev::StageType>(i);
    holder.PetStagePositions.push_back({Dev::ToString(type), type, slots});
  }
  return holder;
}
}  // namespace

DataSoManager* DataSoManager::Load(std::string_view path) {
  static DataSoManager holder = MakeHolder();
  return path == kPath ? &holder : nullptr;
}

engine::Vector3 DataSoManager::GetPos(Dev::StageType stageType, int petNum) const {
  for (const Pet_Stage_Positions& entry : PetStagePositions) {
    if (entry.stageType != stageType) continue;
    if (petNum < 0 || petNum >= static_cast<int>(entry.petPositions.size())) {
      engine::Log::Error("DataSoManager.GetPos: no position " + std::to_string(petNum) + " for " +
                         Dev::ToString(stageType));
      return {};
    }
    return entry.petPositions[static_cast<size_t>(petNum)];
  }
  return {};
}
