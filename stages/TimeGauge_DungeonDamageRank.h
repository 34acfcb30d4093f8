#pragma once
// The damage-rank dungeon's time gauge: the base's 30-second countdown, the run's damage total and the
// damage leaderboard's top ten as loaded when the gauge appears.

#include <vector>

#include "engine/ui/Text.h"
#include "server/RankData.h"
#include "stages/TimeGauge.h"

class TimeGauge_DungeonDamageRank : public TimeGauge {
 public:
  engine::Ref<engine::Text> damageText;  // the run's total
  engine::Ref<engine::Text> rankText;    // the board's top ten

  void OnEnable() override;
  void OnDisable() override;
  void RankText();                            // the held board into rankText
  void Hud(const engine::BigDouble& total);  // the total into damageText

  // "1등  name  1.5e7\n" per entry, at most ten; "랭킹 데이터가 없습니다.\n" for an empty board.
  static std::string RankLines(const std::vector<RankData>& board);

 private:
  EventSubscription _damage;
};
