#pragma once
// The monster of the normal stages, ordinary or boss: its model by the stage row, its hit squash and
// flash, its damage intake and what its death pays (experience, gold, a lucky-box draw, the counters, the
// stage gauge; a boss also records the stage and asks for the next one).
//
// Sections: set-up · hits · death and rewards

#include <memory>
#include <string>

#include "combat/Monster.h"

class Monster_Normal : public Monster {
 public:
  std::string _stringBuilder;  // the reused text of damage numbers and labels
  FeedAtkEvent feedFx;         // the hit flash (a boss model's feed effect listens)

  static constexpr float kDeathWaitFallback = 3;  // seconds the death waits for a model without a clip length

  // ---- set-up
  void Init(Dev::MonsterType monsterType, Dev::StageType stageType) override;
  engine::Routine IeSet3D() override;

  // ---- hits
  bool PreDie(const AttackData& data) override;
  engine::Routine FeedAtk(AttackData data) override;
  void OnHitEffect() override;

  // ---- death and rewards
  engine::Routine IE_Die() override;
  void GetRewards();
  void FxDie();
  void DieAddEvent();
  void StageRecord();
  void SlotUpgradeCheck();

 private:
  engine::Routine FeedAtk_Derived(AttackData data);
  engine::Routine IeDeath(AttackData data);  // the death sequence of the killing hit
};
