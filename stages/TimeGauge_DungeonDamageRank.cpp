/*
 * Shows the run's damage total and the leaderboard's first places beside the base countdown. The
 * total follows the DungeonCandyTotalDamage event, which the candy and gold gauges listen to as
 * well, while the board is written once per enable from LeaderData::DamageRankData.
 */
#include "stages/TimeGauge_DungeonDamageRank.h"

#include <algorithm>

#include "engine/base/TextFormat.h"
#include "foundation/EventManager.h"
#include "foundation/FormatHelper.h"
#include "server/DamageScoreUtil.h"
#include "server/LeaderData.h"
#include "ui/LocalizationManager.h"

namespace {
constexpr size_t kShown = 10;
}

void TimeGauge_DungeonDamageRank::OnEnable() {
  TimeGauge::OnEnable();
  // Reads the board as it is held now; a board loaded later shows only after another RankText
  // call.
  RankText();
  if (engine::Text* text = damageText.get()) text->SetText("");
  if (EventManager* bus = EventManager::Instance()) {
    bus->DungeonCandyTotalDamage.RemoveListener(_damage);
    _damage = bus->DungeonCandyTotalDamage.AddListener(this, [this](const engine::BigDouble& v) { Hud(v); });
  }
}

void TimeGauge_DungeonDamageRank::OnDisable() {
  TimeGauge::OnDisable();
  if (EventManager* bus = EventManager::Instance()) bus->DungeonCandyTotalDamage.RemoveListener(_damage);
  _damage = {};
}

void TimeGauge_DungeonDamageRank::Hud(const engine::BigDouble& total) {
  if (engine::Text* text = damageText.get()) text->SetText(FormatHelper::Format(total.Round(), 2, true));
}

void TimeGauge_DungeonDamageRank::RankText() {
  if (engine::Text* text = rankText.get()) text->SetText(RankLines(LeaderData::DamageRankData));
}

// Keeps the board's own order without sorting, so entry 0 must be the best: it is printed as place
// 1, and a board of 12 entries stops at place 10. Scores are held compressed and are expanded
// before formatting.
std::string TimeGauge_DungeonDamageRank::RankLines(const std::vector<RankData>& board) {
  if (board.empty()) return LocalizationManager::Text("Dungeon_NoRanking") + "\n";
  std::string lines;
  for (size_t i = 0; i < std::min(board.size(), kShown); ++i) {
    lines += engine::Format(LocalizationManager::Text("Dungeon_RankPlace"), i + 1) + "  " + board[i].DisplayName +
             "  " +
             FormatHelper::Format(DamageScoreUtil::Decompress(board[i].Score), 2, true) + "\n";
  }
  return lines;
}
