/*
 * Copies the current stage's values once at construction, so an object made before a stage change
 * keeps the old numbers. Both HP values are filled whatever the stage type; only the attack
 * depends on it.
 */
#include "combat/MonsterData.h"

#include "foundation/tables/TableManager.h"
#include "stages/StageManager.h"

MonsterData::MonsterData(Dev::StageType stageType) {
  const TableManager* tables = TableManager::Instance();
  const StageManager* stages = StageManager::Instance();
  if (!tables || !stages || !tables->entityStage) return;
  const Entity_Stage::Param* row = tables->entityStage->TryRow(0, stages->currentStage);
  if (!row) return;
  _hp = row->mobHp;
  _bossHp = row->bossHp;
  if (stageType == Dev::StageType::BossStage)
    _atk = row->bossAtk;
  else if (stageType == Dev::StageType::Normal)
    _atk = row->mobAtk;
  else
    _atk = 0;
}
