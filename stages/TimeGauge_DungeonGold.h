#pragma once
// The gold dungeon's time gauge: the base's countdown, with the monsters still to beat under it.

#include "engine/ui/Text.h"
#include "stages/TimeGauge.h"

class TimeGauge_DungeonGold : public TimeGauge {
 public:
  engine::Ref<engine::Text> damageText;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;  // the monsters left of the row's count

  void TotalDamage(const engine::BigDouble& amount);  // a dungeon's damage total, while shown
  void Hud(const engine::BigDouble& amount);
  // "남은 몬스터 4" (Korean) or "Monsters left 4".
  static std::string LeftLine(int left, bool english);
  // The run's count less the spawned, plus those still alive on the field.
  static int MonstersLeft(int total);
  virtual int MonsterTotal() const;  // the monsters of a run: the gold row's count

 private:
  EventSubscription _damage;
  int _shownLeft = -1;
};
