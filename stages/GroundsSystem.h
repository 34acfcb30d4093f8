#pragma once
// Loads the ground of each new stage under itself: the key held in the stage's table row (the gold
// dungeon's sheet for the defence dungeon, "DamageRankMap01" for the damage-rank dungeon), through the
// pools or straight from the asset system by the stage type. The old ground returns to its pool itself.
// The new ground and the sky behind it show the pictures of its region (the region table, loaded once).

#include <memory>
#include <string>

#include "foundation/GameEvent.h"
#include "foundation/Singleton.h"
#include "foundation/StageData.h"
#include "foundation/tables/RegionTables.h"

namespace engine {
class GameObject;
}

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

  // Puts the pictures of the ground's region (the first region's without a region table) on its tiles
  // and on the sky under the main camera.
  void ShowPictures(engine::GameObject& ground, const std::string& key);
  std::shared_ptr<Entity_Region> regions;  // the region table, once loaded

 private:
  engine::Routine IeLoadRegions();  // then shows the pictures on the ground already shown
  engine::Ref<engine::GameObject> _shownGround;
  std::string _shownKey;
  engine::Routine IeMapSpawn(std::string mapName);
  engine::Routine IeMoveStage(std::string key);
  EventSubscription _stageTransition;
};
