/*
 * Keeps a row of tiles under a hero who walks towards larger x. Awake records the loaded layout
 * once; DataInit shifts it to the hero, and Init applies it and restarts IeScroll. ScrollOnce
 * depends on children being ordered from rearmost to foremost, and rotates the list with each move
 * to keep it so. The loaded copies stay unchanged, since scrolling alters both the order and the
 * positions.
 */
#include "stages/ScrollingGround.h"

#include <algorithm>

#include "combat/Player_Normal.h"
#include "combat/PlayerSystem.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "stages/StageFlowManager.h"

namespace {
engine::Vector3 HeroPosition() {
  const PlayerSystem* players = PlayerSystem::Instance();
  const Player_Normal* hero = players ? players->player.get() : nullptr;
  // Without a hero the layout is placed as if the hero stood at the origin.
  return hero ? hero->transform().position() : engine::Vector3::zero();
}

Player* Hero() {
  const PlayerSystem* players = PlayerSystem::Instance();
  return players ? players->player.get() : nullptr;
}
}  // namespace

void ScrollingGround::Awake() {
  if (StageFlowManager* flow = StageFlowManager::Instance()) {
    flow->OnStageTransition().RemoveListener(_transitionStage);
    _transitionStage = flow->OnStageTransition().AddListener(this, &ScrollingGround::StageTransition);
  }
  // The layout as loaded, kept for every later placement: a ground back from its pool has scrolled.
  loadedOrder = children;
  loadedOffsets.clear();
  for (const auto& tile : children)
    if (tile) loadedOffsets[TileKey(tile)] = tile->position() - transform().position();
  DataInit();
}

void ScrollingGround::DataInit() {
  originalOrder = loadedOrder;
  originPosMap.clear();
  // A tile loaded 10 from the ground, with the ground at 0 and the hero at 35, goes to 45.
  const engine::Vector3 origin = HeroPosition() + transform().position();
  for (const auto& tile : originalOrder)
    if (auto it = loadedOffsets.find(TileKey(tile)); tile && it != loadedOffsets.end())
      originPosMap[TileKey(tile)] = origin + it->second;
}

void ScrollingGround::Init() {
  DataInit();
  // Undoes the rotations of the last run; otherwise the first element might not be the rearmost
  // tile.
  children = originalOrder;
  for (const auto& tile : children) {
    if (!tile) continue;
    auto it = originPosMap.find(TileKey(tile));
    if (it == originPosMap.end()) {
      engine::Log::Warning("Origin position not found for " + tile->gameObject()->name());
      continue;
    }
    tile->SetPosition(it->second);
  }
  if (gameObject()->activeInHierarchy()) {
    // Stops the earlier loop, as two running at once could move two tiles in a frame.
    StopCoroutine("IeScroll");
    StartCoroutine(IeScroll(), "IeScroll");
  }
}

void ScrollingGround::StageTransition(const StageData&) {
  if (Pooling* p = pooling.get()) p->SetPooling();
  else engine::GameObject::Destroy(gameObject());
}

float ScrollingGround::TileWidth(const engine::Transform& tile) {
  const auto* box = tile.gameObject()->GetComponent<engine::BoxCollider>();
  // The absolute scale keeps the width positive for a mirrored tile.
  return box ? box->size().x * std::abs(tile.lossyScale().x) : 0;
}

bool ScrollingGround::ScrollOnce(float heroX) {
  if (children.size() < 2 || !children.front() || !children.back()) return false;
  engine::Transform& first = *children.front();
  engine::Transform& last = *children.back();
  if (!first.gameObject()->GetComponent<engine::BoxCollider>() || !last.gameObject()->GetComponent<engine::BoxCollider>())
    return false;
  const float firstWidth = TileWidth(first);
  // With width 20, centre 0 and offset 20, the front edge is at 10, so the tile moves once the
  // hero is past 30.
  if (first.position().x + firstWidth / 2 >= heroX - scrollTriggerOffset) return false;
  engine::Vector3 p = first.position();
  // Centre to centre is half of each width: a last tile at 40 and both widths 20 give 60, edge to
  // edge with no gap.
  p.x = last.position().x + TileWidth(last) / 2 + firstWidth / 2;
  first.SetPosition(p);
  std::rotate(children.begin(), children.begin() + 1, children.end());
  return true;
}

engine::Routine ScrollingGround::IeScroll() {
  // Replaces the field's value at each start, so one set beforehand does not last.
  scrollTriggerOffset = 20;
  co_await engine::WaitUntil([] { return PlayerSystem::Instance() && Hero(); });
  co_await engine::WaitUntil([] {
    Player* hero = Hero();
    return hero && hero->animator3D;
  });
  co_await engine::WaitUntil([] { return Dev::IsPlay; });
  // Waits only for the first step; afterwards the loop checks every frame, whatever the hero's
  // state, until the routine is stopped.
  co_await engine::WaitUntil([] {
    Player* hero = Hero();
    return hero && hero->state == PlayerState::Moving;
  });
  while (true) {
    ScrollOnce(HeroPosition().x);
    co_await engine::WaitForNextFrame{};
  }
}
