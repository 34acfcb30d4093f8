#include "foundation/DataSoManager.h"

#include "engine/base/Log.h"

namespace {
// The authored positions: six deck slots spread on the hero's side of the field (he stands at (0, 0, 0.7)),
// the same on every stage type. Slots nearer the camera (smaller z) stand nearer the hero, so the whole
// deck stays in the side view's frame, clear of the buttons on the left edge and of each other.
DataSoManager MakeHolder() {
  DataSoManager holder;
  const std::vector<engine::Vector3> slots = {{-1.0f, 0, 2.0f}, {-1.0f, 0, -0.4f}, {-1.8f, 0, 2.9f},
                                              {-1.7f, 0, 0.8f}, {-0.2f, 0, 3.4f},  {-2.3f, 0, 1.9f}};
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
