#pragma once
// The class dungeon's boss: the hit points of the class stage's row, standing where it spawned and never
// striking. The gauge shows its hit points as they were before each surviving hit; the killing hit clears
// the dungeon. feedFx flashes the model's hit effect on every hit.

#include "foundation/GameEvent.h"
#include "stages/Monster_Dungeon.h"

class Monster_DungeonClass : public Monster_Dungeon {
 public:
  static constexpr const char* kModel = "ClassBoss_01";
  static constexpr engine::Vector3 kLocalPosition{20, 0, 0};

  FeedAtkEvent feedFx;  // every hit

  void Init(Dev::MonsterType monsterType, Dev::StageType stageType) override;
  engine::Routine IeSet3D() override;
  void GetMonsterHpBarUi() override;  // the gauge's bar, not a floating one
  engine::BigDouble GetHp() override;
  engine::Routine FeedAtk(AttackData data) override;
  void OnHitEffect() override;
  engine::Routine IE_Die() override;
  void SetFeedFx();   // hooks feedFx to the model's hit flash, when it has one
  void StageClear();  // clears the dungeon through its spawner

 private:
  engine::Routine FeedAtk_Derived(AttackData data);
};

