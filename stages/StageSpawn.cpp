#include "stages/StageSpawn.h"

#include "combat/GameTimeSystem.h"
#include "combat/PlayerSystem.h"
#include "combat/Player_Normal.h"
#include "engine/core/GameObject.h"
#include "foundation/Dev.h"
#include "foundation/ObjectCreator.h"
#include "stages/SpawnManager.h"
#include "stages/StageFlowManager.h"
#include "stages/TimeGauge.h"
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
  return "";
}

void StageSpawn::TimeGague(TimeGaugeType type) {
  const char* name = TimeGaugeTemplate(type);
  if (!*name) return;
  CanvasSystem* canvases = CanvasSystem::Instance();
  ObjectCreator::CreateUiWithAction<TimeGauge>(name, canvases ? canvases->StageGaugeTr.get() : nullptr, TimeGaugePos,
                                               engine::Vector3::one(), [type](TimeGauge* g) { g->Init(type); });
}
