#pragma once
// A stage's ground: a row of tiles under the hero that leapfrog ahead as the hero passes them. Laid out as
// loaded, shifted to where the hero stands, at each placement (also when it comes back from its pool);
// once the hero first moves, the rearmost tile moves in front of the foremost as soon as its front edge is
// scrollTriggerOffset behind the hero (one tile a frame at most). Tiles without a box collider never move.
// Each transition sends the ground back to its pool.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "foundation/GameEvent.h"
#include "foundation/Pooling.h"
#include "foundation/StageData.h"

class ScrollingGround : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Transform>> children;  // element 0 the rearmost tile, the last the foremost
  std::vector<engine::Ref<engine::Transform>> originalOrder;  // the order of the last placement
  std::map<uint64_t, engine::Vector3> originPosMap;  // by tile (TileKey): where the last placement put it
  float scrollTriggerOffset = 8;
  engine::Ref<Pooling> pooling;

  void Awake() override;  // hears the transitions, records the tiles as loaded
  void DataInit();        // the tiles' order and places as loaded, shifted by the hero's position
  void Init();            // lays the tiles out and starts scrolling
  void StageTransition(const StageData& data);
  bool ScrollOnce(float heroX);  // the leapfrog step at that hero position; true when a tile moved

  static float TileWidth(const engine::Transform& tile);  // the box collider's world width, 0 without one
  static uint64_t TileKey(const engine::Ref<engine::Transform>& tile) {
    return uint64_t{tile.id().index} << 32 | tile.id().generation;
  }

 private:
  engine::Routine IeScroll();
  EventSubscription _transitionStage;
  std::vector<engine::Ref<engine::Transform>> loadedOrder;  // children as loaded, element 0 the rearmost
  std::map<uint64_t, engine::Vector3> loadedOffsets;       // by tile: its place as loaded, from the ground's own
};
