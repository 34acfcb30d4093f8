/*
 * Supplies what the spawners share: stopping at a stage transition, clearing the counters, waiting
 * for play, creating the time gauge and finding a spawn point on screen. The subscription lives
 * from OnEnable to OnDisable. A derived spawner calls the base Init before starting its own
 * routine, because that Init stops every routine running on the component.
 */
#include "stages/StageSpawn.h"

#include <algorithm>

#include "engine/camera/Camera.h"

#include "combat/GameTimeSystem.h"
#include "combat/PlayerSystem.h"
#include "combat/Player_Normal.h"
#include "engine/core/GameObject.h"
#include "foundation/Dev.h"
#include "foundation/ObjectCreator.h"
#include "stages/SpawnManager.h"
#include "stages/StageFlowManager.h"
#include "stages/TimeGauge.h"
#include "ui/CameraSystem.h"
#include "ui/CanvasSystem.h"

void StageSpawn::OnEnable() {
  StageFlowManager* flow = StageFlowManager::Instance();
  if (!flow) return;
  flow->OnStageTransition().RemoveListener(_stageTransition);
  _stageTransition = flow->OnStageTransition().AddListener(this, [this](const StageData& d) { SetStage(d); });
}

void StageSpawn::OnDisable() {
  if (StageFlowManager* flow = StageFlowManager::Instance()) flow->OnStageTransition().RemoveListener(_stageTransition);
  _stageTransition = {};
}

void StageSpawn::Init() {
  StopAllCoroutines();
  if (SpawnManager* spawns = SpawnManager::Instance()) spawns->mobSpawnCount = 0;
  if (GameTimeSystem* gauge = GameTimeSystem::Instance()) gauge->monsterSpawnCount = 0;
}

void StageSpawn::SetStage(const StageData&) { Stop(); }

void StageSpawn::Stop() { StopAllCoroutines(); }

// Derived spawners can await this first and then add their own gauge and monsters. The extra frame
// puts their work after the one in which play was seen to start.
engine::Routine StageSpawn::IeSpawnMonster() {
  co_await engine::WaitUntil([] { return Dev::IsPlay; });
  co_await engine::WaitForNextFrame{};
}

void StageSpawn::StageEnd() {
  if (PlayerSystem* players = PlayerSystem::Instance())
    if (Player_Normal* hero = players->player.get()) hero->AllStop();
}

const char* StageSpawn::TimeGaugeTemplate(TimeGaugeType type) {
  switch (type) {
    case TimeGaugeType::BossTime: return "TimeGauge";
    case TimeGaugeType::DungeonCandy: return "TimeGauge_DungeonCandy";
    case TimeGaugeType::DungeonRouletteCoin: return "TimeGauge_DungeonRouletteCoin";
    case TimeGaugeType::DungeonGold: return "TimeGauge_DungeonGold";
    case TimeGaugeType::DungeonDamageRank: return "TimeGauge_DungeonDamageRank";
    case TimeGaugeType::DungeonClass: return "TimeGauge_DungeonRouletteCoin";  // the class dungeon shares it
    case TimeGaugeType::DungeonDefence: return "TimeGauge_DungeonDefence";
    case TimeGaugeType::None: return "";
  }
  // Reached only by a value outside the enumerators; the empty name makes TimeGague do nothing.
  return "";
}

engine::Vector3 StageSpawn::FieldSpawnPoint(const engine::Vector3& hero, float across) {
  // The nearest allowed point, and also the answer whenever the camera cannot give a usable one.
  engine::Vector3 p{hero.x + kSpawnAheadMin, 0, hero.z + across};
  const CameraSystem* cameras = CameraSystem::Instance();
  const engine::Camera* camera = cameras && cameras->mainCamera ? cameras->mainCamera.get() : engine::Camera::main();
  if (!camera) return p;
  // Along a line of the ground parallel to the screen, the picture moves evenly with x.
  const engine::Vector3 a = camera->WorldToScreenPoint(p);
  const engine::Vector3 b = camera->WorldToScreenPoint(p + engine::Vector3{1, 0, 0});
  // Screen pixels per world unit of x at this depth, measured between two points one unit apart.
  const float perUnit = b.x - a.x;
  // A point behind the camera has no meaningful screen position, and a step near zero or negative
  // would blow up or reverse the division below.
  if (a.z <= 0 || b.z <= 0 || perUnit <= 1e-3f) return p;
  const float edge = kFieldRight * static_cast<float>(camera->pixelWidth);
  // On a screen 1000 pixels wide the edge is at 840. With a.x at 540 and 100 pixels per unit, the
  // point moves 3 - 0.9 = 2.1 units right. With a.x at 800 the shift would be -0.5, and max keeps
  // the nearest allowed point.
  p.x = std::max(p.x, p.x + (edge - a.x) / perUnit - kSpawnInset);
  return p;
}

void StageSpawn::TimeGague(TimeGaugeType type) {
  const char* name = TimeGaugeTemplate(type);
  if (!*name) return;
  CanvasSystem* canvases = CanvasSystem::Instance();
  ObjectCreator::CreateUiWithAction<TimeGauge>(name, canvases ? canvases->StageGaugeTr.get() : nullptr, TimeGaugePos,
                                               engine::Vector3::one(), [type](TimeGauge* g) { g->Init(type); });
}
