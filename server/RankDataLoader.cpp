/*
 * Fills LeaderData from two title documents and three leaderboards, requested together and counted
 * off by a shared Batch. The callbacks hold the Batch by shared pointer, so it outlives the loader
 * that made it. LeaderData is written before the task is counted, so the batch completion sees the
 * finished values. A player without an own cat entry sets off a separate submit and refresh, which
 * the batch does not wait for.
 */
#include "server/RankDataLoader.h"

#include "engine/base/Log.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/EventManager.h"
#include "foundation/KeyUtil.h"
#include "pets/PetManager.h"
#include "platform/PlayFabClientAPI.h"
#include "server/LeaderData.h"
#include "server/Rank.h"
#include "ui/BlackoutPanel.h"

using namespace PlayFab;

namespace {
constexpr const char* kStageDocumentKey = "RankingTop100Combined";
constexpr const char* kCatDocumentKey = "PetSlotRankingTop100Combined";
constexpr int kTopCount = 100;

// Replaces the held document only when the new text reads; otherwise the old one stays.
void ApplyDocument(const std::string& key, const std::string& text) {
  bool read = false;
  if (key == kStageDocumentKey) {
    if (auto doc = RankingCombinedData::Parse(text)) LeaderData::RankingData = std::move(*doc), read = true;
  } else if (auto doc = PetSlotRankingCombinedData::Parse(text)) {
    LeaderData::CatPetSlotRankingData = std::move(*doc), read = true;
  }
  if (!read) engine::Log::Warning("랭킹 문서를 읽을 수 없습니다: " + key + " (이전 값을 유지합니다)");
}
}  // namespace

// Counts one answer. The fifth of 5 takes the completion out under the lock and calls it after the
// lock is released, since the completion may itself ask for completedTasks(), which locks the same
// mutex.
void RankDataLoader::Batch::CompleteTask() {
  std::function<void()> done;
  {
    std::lock_guard guard(lock);
    if (++completedTasks != expectedTasks) return;
    done = std::move(onAllComplete);
  }
  if (done) done();
}

int RankDataLoader::completedTasks() const {
  if (!batch_) return 0;
  std::lock_guard guard(batch_->lock);
  return batch_->completedTasks;
}

int RankDataLoader::expectedTasks() const { return batch_ ? batch_->expectedTasks : 0; }

void RankDataLoader::LoadTitleDocument(std::shared_ptr<Batch> batch, const std::string& key) {
  GetTitleDataRequest request;
  request.Keys = {key};
  PlayFabClientAPI::GetTitleData(
      request,
      [batch, key](const GetTitleDataResult& r) {
        // An answer without the key leaves the held document alone but still counts, or the batch
        // would never finish.
        if (auto it = r.Data.find(key); it != r.Data.end()) ApplyDocument(key, it->second);
        batch->CompleteTask();
      },
      [batch, key](const PlayFabError& e) {
        engine::Log::Error("랭킹 문서 조회 실패 (" + key + "): " + e.GenerateErrorReport());
        batch->CompleteTask();
      });
}

void RankDataLoader::Execute(std::function<void()> onComplete) {
  auto batch = std::make_shared<Batch>();
  batch->onAllComplete = std::move(onComplete);
  // Only the latest batch is remembered for the counters; an earlier one still running lives on in
  // its callbacks and calls its own completion.
  batch_ = batch;
  CoroutineRunner* runner = CoroutineRunner::Instance();

  LoadTitleDocument(batch, kStageDocumentKey);
  runner->RunCoroutine(Rank().IeGetLeaderboardWithMyRank(
      KeyUtil::StageRankKEY, kTopCount, [batch](std::vector<RankData> list, std::optional<RankData> mine) {
        // A failed fetch arrives as an empty list and replaces the held one, unlike the documents,
        // which keep their old value.
        LeaderData::StageRankData = std::move(list);
        LeaderData::MyStageRankData = std::move(mine);
        batch->CompleteTask();
      }));
  runner->RunCoroutine(Rank().IeGetLeaderboardWithMyRank(
      KeyUtil::DamageRankKEY, kTopCount, [batch](std::vector<RankData> list, std::optional<RankData> mine) {
        LeaderData::DamageRankData = std::move(list);
        LeaderData::MyDamageRankData = std::move(mine);
        batch->CompleteTask();
      }));
  LoadTitleDocument(batch, kCatDocumentKey);
  runner->RunCoroutine(Rank().IeGetLeaderboardWithMyRank(
      KeyUtil::CatLvRankKEY, kTopCount, [batch](std::vector<RankData> list, std::optional<RankData> mine) {
        // Noted before `mine` is moved away. None also covers a failed own-entry request and a
        // value of 0.
        bool placed = mine.has_value();
        LeaderData::CatRankData = std::move(list);
        LeaderData::MyCatRankData = std::move(mine);
        batch->CompleteTask();
        if (!placed) CoroutineRunner::Instance()->RunCoroutine(RankDataLoader().IeSubmitScore(RankType::Cat));
      }));
}

engine::Routine RankDataLoader::IeSubmitScore(RankType type) {
  if (type != RankType::Cat) co_return;
  // Waited for before the blackout goes up, so the screen is not covered while the pets are still
  // loading.
  auto petsReady = engine::WaitUntil([] {
    const PetManager* pets = PetManager::Instance();
    return pets && pets->isInit;
  });
  co_await petsReady;
  BlackoutPanel::Show(true);
  const PetManager* pets = PetManager::Instance();
  // A sum of 0 is submitted as well, but the fetch below then still reports no place.
  int score = pets ? pets->AllGetStatisticPetLv() : 0;
  co_await Rank().IeSubmitScore(KeyUtil::CatLvRankKEY, score, {});
  // This callback does not submit again when the place is still missing, so one Execute leads to
  // at most one re-submit.
  co_await Rank().IeGetLeaderboardWithMyRank(
      KeyUtil::CatLvRankKEY, kTopCount, [](std::vector<RankData> list, std::optional<RankData> mine) {
        if (PetManager* manager = PetManager::Instance()) manager->SavePetSlotsToServer();
        LeaderData::CatRankData = std::move(list);
        LeaderData::MyCatRankData = std::move(mine);
        // Raised after both cat values are stored, so listeners that redraw from LeaderData read
        // the new ones.
        if (EventManager* events = EventManager::Instance()) events->event_SlotUpgradeEvent.Invoke();
      });
  BlackoutPanel::Show(false);
}
