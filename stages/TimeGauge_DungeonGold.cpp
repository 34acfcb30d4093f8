/*
 * Shows the number of monsters still to beat under the base countdown. LateUpdate recomputes it
 * from the SpawnManager each frame and writes the text only when it changes; damage events write
 * to the same text through Hud. MonsterTotal is virtual, so a derived gauge can supply another
 * total.
 */
#include "stages/TimeGauge_DungeonGold.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "foundation/EventManager.h"
#include "foundation/tables/TableLanguage.h"
#include "stages/SpawnManager.h"
#include "stages/StageManager.h"

void TimeGauge_DungeonGold::OnEnable() {
  TimeGauge::OnEnable();
  // MonstersLeft never goes below 0, so -1 matches no real count and the first LateUpdate after an
  // enable writes the line.
  _shownLeft = -1;
  if (EventManager* bus = EventManager::Instance()) {
    bus->DungeonCandyTotalDamage.RemoveListener(_damage);
    _damage = bus->DungeonCandyTotalDamage.AddListener(this, [this](const engine::BigDouble& v) { TotalDamage(v); });
  }
}

void TimeGauge_DungeonGold::OnDisable() {
  TimeGauge::OnDisable();
  if (EventManager* bus = EventManager::Instance()) bus->DungeonCandyTotalDamage.RemoveListener(_damage);
  _damage = {};
}

void TimeGauge_DungeonGold::TotalDamage(const engine::BigDouble& amount) {
  if (gameObject()->activeInHierarchy()) Hud(amount);
}

void TimeGauge_DungeonGold::Hud(const engine::BigDouble& amount) {
  if (engine::Text* text = damageText.get()) text->SetText(Dev::GetGoldUnitTextSummary(amount.Round()));
}

std::string TimeGauge_DungeonGold::LeftLine(int left, bool english) {
  return (english ? "Monsters left " : "남은 몬스터 ") + std::to_string(left);
}

int TimeGauge_DungeonGold::MonsterTotal() const {
  StageManager* stages = StageManager::Instance();
  const Entity_Stage::Param* row = stages ? stages->CurrentRow(Dev::StageType::DungeonGold) : nullptr;
  return row ? row->bossCount : 0;
}

// Spawned monsters leave the total but count again while alive: 30 in all, 12 spawned and 5 of
// them alive give 30 - 12 + 5 = 23. Empty references and dying monsters are not counted, and a
// spawn count above the total cannot make the result negative.
int TimeGauge_DungeonGold::MonstersLeft(int total) {
  const SpawnManager* spawns = SpawnManager::Instance();
  if (!spawns) return 0;
  int alive = 0;
  for (const engine::Ref<Monster>& m : spawns->monsters)
    if (m && !m->isDie) ++alive;
  return std::max(0, total - spawns->mobSpawnCount + alive);
}

void TimeGauge_DungeonGold::LateUpdate() {
  const int left = MonstersLeft(MonsterTotal());
  if (left == _shownLeft) return;
  _shownLeft = left;
  if (engine::Text* text = damageText.get()) text->SetText(LeftLine(left, TableLanguage::IsEnglish()));
}
