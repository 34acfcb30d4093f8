/*
 * Runs the stage ranking's start-up: wait for the managers, register with Admin, submit the score,
 * then fetch the list. The two exchanges are chained by callbacks on the shared CoroutineRunner,
 * and their result lands in LeaderData, from which SetRankText reads the player's place.
 */
#include "server/PlayFabLeaderboard.h"

#include "engine/core/GameObject.h"
#include "foundation/Admin.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/EventManager.h"
#include "foundation/KeyUtil.h"
#include "foundation/ManagerReady.h"
#include "foundation/TimeManager.h"
#include "pets/PetManager.h"
#include "server/LeaderData.h"
#include "server/Rank.h"
#include "server/RankDataLoader.h"
#include "server/RankUtil.h"
#include "stages/StageManager.h"

namespace {
constexpr int kTopCount = 100;

// The saved normal stage, the value of the stage ranking.
int NormalStage() {
  const StageManager* stages = StageManager::Instance();
  return stages ? stages->currentStage : 0;
}
}  // namespace

void PlayFabLeaderboard::Awake() { StartCoroutine(IeStart(), "IeStart"); }

void PlayFabLeaderboard::OnDestroy() {
  // Admin's pointer is cleared only while it still names this board, so a board destroyed late
  // does not unregister its successor.
  if (Admin* admin = Admin::Instance(); admin && admin->playFabLeaderboard.get() == this) admin->playFabLeaderboard = nullptr;
}

void PlayFabLeaderboard::SetRankText(RankType type) {
  if (type != RankType::Stage) return;
  engine::Text* label = rankTmp.get();
  if (!label) return;
  const auto& mine = LeaderData::MyStageRankData;
  label->SetText(mine ? "STAGE\n" + RankUtil::GetOrdinal(mine->Idx) : std::string("STAGE\n-"));
}

engine::Routine PlayFabLeaderboard::IeStart() {
  co_await Admin::WaitFirstStart();
  co_await WaitReady<StageManager>();
  co_await WaitReady<PetManager>();
  if (Admin* admin = Admin::Instance()) admin->playFabLeaderboard = this;

  // The exchanges run on the shared host and reach this component only through its handle.
  engine::Ref<PlayFabLeaderboard> self(this);
  // The lists are stored even when the board is gone by then; only the label and the button need a
  // living component.
  auto onLoaded = [self](std::vector<RankData> list, std::optional<RankData> mine) {
    LeaderData::StageRankData = std::move(list);
    LeaderData::MyStageRankData = std::move(mine);
    PlayFabLeaderboard* board = self.get();
    if (!board) return;
    board->SetRankText(RankType::Stage);
    if (engine::Button* opener = board->rankMEnuOpener.get(); opener && !opener->enabled()) opener->SetEnabled(true);
  };
  // The fetch starts from the submit's callback, so the list is not requested before the score has
  // been sent.
  auto onSubmitted = [onLoaded] {
    CoroutineRunner::Instance()->RunCoroutine(Rank().IeGetLeaderboardWithMyRank(KeyUtil::StageRankKEY, kTopCount, onLoaded));
  };
  CoroutineRunner::Instance()->RunCoroutine(Rank().IeSubmitScore(KeyUtil::StageRankKEY, NormalStage(), onSubmitted));

  bool newDay = MidnightAlarmChecker::CheckAndTriggerMidnightAlarm(kRankAlarmKey);
  // Invoked with false as well, so listeners also hear that no new day has begun.
  if (EventManager* events = EventManager::Instance()) events->RedDot.Invoke(RedDotType::Rank, newDay);

  RankDataLoader().Execute({});
  // Means that the start-up steps were launched, not that a ranking has arrived.
  isInit = true;
}
