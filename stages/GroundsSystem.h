#pragma once
// Loads the ground of each new stage under itself: the key held in the stage's table row (the gold
// dungeon's sheet for the defence dungeon, "DamageRankMap01" for the damage-rank dungeon), through the
// pools or straight from the asset system by the stage type. The old ground returns to its pool itself.

#include <string>

#include "foundation/GameEvent.h"
#include "foundation/Singleton.h"
#include "foundation/StageData.h"

class GroundsSystem : public Singleton<GroundsSystem> {
 public:
  static constexpr const char* kDamageRankMap = "DamageRankMap01";

  void Awake() override;  // hears the transitions
  void StageTransition(const StageData& data);

  // The ground key of the current stage of that type and whether it comes through the pools.
  struct GroundChoice {
    std::string key;
    bool pooled = false;
  };
  static GroundChoice Choose(Dev::StageType type);

 private:
  engine::Routine IeMapSpawn(std::string mapName);
  engine::Routine IeMoveStage(std::string key);
  EventSubscription _stageTransition;
};
