/*
 * Adds up the play time in segments on the game clock and raises the play-time quest events at a
 * fixed interval. Awake loads the saved total, then IeStart waits for the tables and the clock
 * before it opens the first segment and starts two independent loops.
 */
#include "rewards/PlayTimeTracker.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "foundation/EventManager.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/TablesReady.h"
#include "foundation/TimeManager.h"

void PlayTimeTracker::Awake() {
  if (instance_ && instance_.get() != this) {
    engine::GameObject::Destroy(gameObject());
    return;
  }
  instance_ = this;
  engine::GameObject::DontDestroyOnLoad(gameObject());
  savedPlayTime = ObscuredPrefsManager::Get<float>(kKey, 0.0f);
  // A NaN or infinity would otherwise spread into each later sum and save.
  if (!std::isfinite(savedPlayTime) || savedPlayTime < 0) {
    engine::Log::Warning("TotalPlayTime 값이 올바르지 않아 0으로 읽습니다");
    savedPlayTime = 0;
  }
  StartCoroutine(IeStart(), "IeStart");
}

float PlayTimeTracker::SegmentSeconds() const {
  const TimeManager* clock = TimeManager::Instance();
  // Before IeStart has set the segment's start there is nothing to measure from.
  if (!started_ || !clock) return 0;
  const auto ticks = clock->GetNow().ticks - sessionStartTime.ticks;
  // 1e7 ticks make one second, so 600,000,000 ticks give 60.
  return static_cast<float>(static_cast<double>(ticks) / 1e7);
}

float PlayTimeTracker::GetTotalPlayTimeSeconds() const { return savedPlayTime + SegmentSeconds(); }

engine::Routine PlayTimeTracker::IeStart() {
  co_await WaitReady<TableManager>();
  co_await WaitReady<TimeManager>();
  sessionStartTime = TimeManager::Instance()->GetNow();
  started_ = true;
  StartCoroutine(IeAutosave(), "IeAutosave");
  StartCoroutine(IeMinuteTicks(), "IeMinuteTicks");
}

engine::Routine PlayTimeTracker::IeAutosave() {
  while (true) {
    co_await engine::WaitForSeconds(kInterval);
    const float elapsed = SegmentSeconds();
    // Nothing is booked and the segment's start stays, so the time is measured again at the next
    // round.
    if (elapsed <= 0) continue;
    savedPlayTime += elapsed;
    ObscuredPrefsManager::Set<float>(kKey, savedPlayTime);
    // The new segment starts here, or the seconds just saved would count twice.
    if (const TimeManager* clock = TimeManager::Instance()) sessionStartTime = clock->GetNow();
  }
}

engine::Routine PlayTimeTracker::IeMinuteTicks() {
  while (true) {
    co_await engine::WaitForSeconds(kInterval);
    if (EventManager* bus = EventManager::Instance()) {
      bus->DailyQuestEvent.Invoke(Dev::DailyQuestType::Daily_QuestPlay5Time);
      bus->DailyQuestEvent.Invoke(Dev::DailyQuestType::Daily_QuestPlay10Time);
    }
  }
}
