#pragma once
// The damage-rank dungeon's boss: the candy boss's unkillable, hit-counting body (the run's total raised as
// the dungeons' damage event, which the gauge shows) with its own model, squash and no blows. Leaving the
// dungeon packs the total into one score, submits it to the damage leaderboard, reads the board back and
// destroys the boss (it is never pooled).

#include "stages/Monster_DungeonCandy.h"

class Monster_DungeonRank : public Monster_DungeonCandy {
 public:
  static constexpr const char* kModel = "DungeonRankBoss";

  void Init(Dev::MonsterType monsterType, Dev::StageType stageType) override;
  engine::Routine IeSet3D() override;
  engine::BigDouble GetHp() override;  // unlimited
  void OnHitEffect() override;         // the squash and the flash
  void StageMove(const StageData& data) override;  // submits the score, then goes
  void Pooling() override;                          // destroyed, not pooled

  void RankScore();  // submits the packed total on the shared routine host
  // The packed leaderboard value of a total: 0 for nothing, NaN or infinity; clamped to the int range
  // (with a warning) beyond it.
  static int ScoreOf(const engine::BigDouble& total);
  // Submits a score to "DamageRank", then reads the board's top 100 and the own entry into LeaderData,
  // shows "공격력 랭킹 갱신" and raises SlotUpgradeEvent.
  static engine::Routine Rank(int score);
};
