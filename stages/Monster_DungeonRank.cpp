/*
 * Turns the damage of one run into a leaderboard score. StageMove is the end of the run: it reads
 * the total, hands the submission to the shared routine host and destroys the boss. The submission
 * and the read-back therefore live on that host and not on the boss, whose own routines stop with
 * it. ScoreOf keeps the value within what the board call takes.
 */
#include "stages/Monster_DungeonRank.h"

#include <cstdint>
#include <limits>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/EventManager.h"
#include "foundation/FormatHelper.h"
#include "foundation/KeyUtil.h"
#include "server/DamageScoreUtil.h"
#include "server/LeaderData.h"
#include "server/Rank.h"
#include "ui/AlarmPopup.h"
#include "ui/FxUtility.h"
#include "ui/PowerSavingMode.h"

namespace {
constexpr int kBoardSize = 100;
}

void Monster_DungeonRank::Init(Dev::MonsterType type, Dev::StageType stage) {
  Monster_DungeonCandy::Init(type, stage);  // the total starts at zero, HP unlimited
  if (engine::SphereCollider* collider = _sphereCollider.get()) collider->SetEnabled(true);
}

// Infinity minus any finite damage is still infinity, so no such hit can bring the boss to zero.
engine::BigDouble Monster_DungeonRank::GetHp() { return engine::BigDouble::PositiveInfinity(); }

engine::Routine Monster_DungeonRank::IeSet3D() {
  engine::Routine wear = IeWearModel(kModel, nullptr);
  co_await wear;
}

void Monster_DungeonRank::OnHitEffect() {
  if (PowerSavingMode::PowerSaving()) return;
  const bool tall = engine::Random::Global().Range(0.0f, 100.0f) > 50;
  // Sets a fixed scale instead of multiplying the present one, so quick hits do not add up. The
  // tween then restarts from this shape and eases back to one.
  transform().SetLocalScale(tall ? engine::Vector3{0.9f, 1.2f, 1} : engine::Vector3{1.2f, 0.9f, 1});
  if (_tweenSize) _tweenSize.ChangeStartValue(transform().localScale()).ChangeEndValue(engine::Vector3::one()).Restart();
  if (!_3dAnimator) return;
  if (engine::SpriteRenderer* renderer = MeshRenderer.get())
    FxUtility::ApplyAlphaEffect(renderer, "FeedAtk", 1, 0.1f, 0.004f, 0.25f);
}

void Monster_DungeonRank::StageMove(const StageData&) {
  // Comes first because the total belongs to this object, which Pooling destroys at the end.
  RankScore();
  SetHpBarPooling();
  RemoveFromLiveList();
  Pooling();
}

void Monster_DungeonRank::Pooling() {
  StopAllCoroutines();
  engine::GameObject::Destroy(gameObject());
}

int Monster_DungeonRank::ScoreOf(const engine::BigDouble& total) {
  // NaN needs its own check, since comparing it with 0 is false and would let it through to
  // Compress.
  if (total.IsNaN() || total.IsInfinity() || total <= engine::BigDouble(0)) return 0;
  const std::int64_t packed = DamageScoreUtil::Compress(total);
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  // Compared in 64 bits, before the narrowing cast: a packed 3,000,000,000 becomes 2,147,483,647
  // instead of wrapping.
  if (packed > kMax) {
    engine::Log::Warning("랭킹 점수가 int 범위를 초과하여 클램핑됨: " + std::to_string(packed) + " → " +
                         std::to_string(kMax));
    return static_cast<int>(kMax);
  }
  return static_cast<int>(packed);
}

// A run without damage is not skipped: it goes on to Rank with score 0.
void Monster_DungeonRank::RankScore() {
  const int score = ScoreOf(TotalDamage());
  // The headless run's line for this run: the ranking dungeon pays nothing, its result is the score.
  engine::Log::Info(engine::Format("[Dungeon] DungeonDamageRank total {0}: score {1} submitted",
                                   FormatHelper::Format(TotalDamage(), 2, true), score));
  if (CoroutineRunner* host = CoroutineRunner::Instance()) host->RunCoroutine(Rank(score));
}

// Ends as soon as the submission is handed over; the answer arrives later through the callbacks,
// which capture nothing of the boss. The leading :: picks the global class, which this method's
// name hides.
engine::Routine Monster_DungeonRank::Rank(int score) {
  CoroutineRunner* host = CoroutineRunner::Instance();
  if (!host) co_return;
  // The Rank routines keep nothing in their object: a temporary serves both, and the read-back runs
  // after the submission has answered, on whatever stage is then on screen.
  host->RunCoroutine(::Rank().IeSubmitScore(KeyUtil::DamageRankKEY, score, [] {
    // Looked up again, because the host may be gone by the time the answer comes.
    CoroutineRunner* runner = CoroutineRunner::Instance();
    if (!runner) return;
    runner->RunCoroutine(::Rank().IeGetLeaderboardWithMyRank(
        KeyUtil::DamageRankKEY, kBoardSize, [](std::vector<RankData> list, std::optional<RankData> mine) {
          LeaderData::DamageRankData = std::move(list);
          LeaderData::MyDamageRankData = std::move(mine);
          AlarmPopup::Show("공격력 랭킹 갱신", AlarmPopupType::Temporary, 2);
          // Raised after both LeaderData fields are filled, so its listeners read the new board.
          if (EventManager* bus = EventManager::Instance()) bus->event_SlotUpgradeEvent.Invoke();
        }));
  }));
}
