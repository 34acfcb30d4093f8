/*
 * Counts kills toward the boss threshold and redraws the stage bar and label at the end of each
 * frame. Awake starts IeInit, which caches the threshold and the stage rows; a stage transition or
 * Init restarts the drawing routine. MonsterDie only raises the count, and TimeImg picks it up on
 * the next pass.
 */
#include "combat/GameTimeSystem.h"

#include "combat/CombatConfig.h"
#include "foundation/Admin.h"
#include "foundation/CachedYields.h"
#include "foundation/Dev.h"
#include "foundation/tables/TableManager.h"
#include "stages/HUD_Stage.h"
#include "stages/StageFlowManager.h"
#include "stages/StageManager.h"
#include "stages/StageNameUtil.h"
#include "ui/AlarmPopup.h"

namespace {
bool Playing() { return Dev::IsPlay; }
}  // namespace

void GameTimeSystem::Awake() {
  Singleton<GameTimeSystem>::Awake();
  StartCoroutine(IeInit(), "IeInit");
}

engine::Routine GameTimeSystem::IeInit() {
  if (isInit) co_return;
  // Subscribed before the wait below, so a transition during start-up still starts the gauge.
  if (StageFlowManager* flow = StageFlowManager::Instance(); flow && !_stageTransition)
    _stageTransition = flow->OnStageTransition().AddListener(this, [this](const StageData&) { RestartTimeRoutine(); });
  co_await Admin::WaitFirstStart();
  _cachedBossSpawnRequiredCount = ConfigFloat("bossSpawnRequiredCount");
  if (const TableManager* tables = TableManager::Instance(); tables && tables->entityStage)
    if (const auto* sheet = tables->entityStage->SheetAt(0)) _table = sheet->list;
  isInit = true;
}

void GameTimeSystem::RestartTimeRoutine() {
  // Without the stop, each transition would add another loop redrawing the same bar.
  if (_gameTimeRoutine) StopCoroutine(_gameTimeRoutine);
  _gameTimeRoutine = StartCoroutine(IeGameTime(), "IeGameTime");
}

engine::Routine GameTimeSystem::IeGameTime() {
  co_await engine::WaitUntil(&Playing);
  co_await Admin::WaitFirstStart();
  shouldRunGameTime = true;
  while (true) {
    co_await CachedYields::EndOfFrame;
    // Lowering the flag ends the loop for good; RestartTimeRoutine is needed to draw again.
    if (!shouldRunGameTime) {
      AlarmPopup::Show("스테이지게이지 정지", AlarmPopupType::Temporary, 2);
      co_return;
    }
    TimeImg();
  }
}

void GameTimeSystem::MonsterDie() {
  // While the threshold is still 0, before IeInit caches it, kills are not counted.
  if (static_cast<float>(monsterSpawnCount) < _cachedBossSpawnRequiredCount) ++monsterSpawnCount;
}

void GameTimeSystem::TimeImg() {
  // 20 kills of 50 fill 0.4; a threshold of 0 gives an empty bar, not a division by zero.
  const float fill =
      _cachedBossSpawnRequiredCount > 0 ? static_cast<float>(monsterSpawnCount) / _cachedBossSpawnRequiredCount : 0;
  if (HUD_Stage* hud = HUD_Stage::Instance())
    if (engine::Image* bar = hud->stageBarImg.get()) bar->SetFillAmount(fill);
  Admin* admin = Admin::Instance();
  if (!admin) return;
  auto label = admin->tmpsDic.find(kStageLabel);
  if (label == admin->tmpsDic.end() || !label->second) return;
  StageManager* stages = StageManager::Instance();
  const int stage = stages ? stages->GetStage(Dev::StageType::Normal) : 1;
  if (stage < 0 || static_cast<size_t>(stage) >= _table.size()) return;
  const Entity_Stage::Param& row = _table[static_cast<size_t>(stage)];
  label->second->SetText(StageNameUtil::ShownName(row) + " / " + row.explain);
}
