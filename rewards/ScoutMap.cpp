/*
 * Spends one map's scout time and turns it into finds. Time passes in two ways: IeLive takes off a
 * second at a time while the game runs, and Init and ResumeCatchUp use Count to settle a whole
 * absence at once. Both draw through CollectRewards, which reads the finds from the save, adds to
 * them and writes them back. SaveTime then stores the time left together with the moment it was
 * true, and the next catch-up starts from that pair. A claim empties the finds before the map can
 * restart.
 */
#include "rewards/ScoutMap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "combat/StatData.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/DataSoManager.h"
#include "foundation/EventManager.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/ServerClock.h"
#include "foundation/TimeManager.h"
#include "foundation/tables/TableManager.h"
#include "rewards/ScoutManager.h"
#include "stages/StageManager.h"

std::string SKey::Time(int idx) { return "Scout_" + std::to_string(idx) + "_Time"; }
std::string SKey::LastSavedTime(int idx) { return "Scout_" + std::to_string(idx) + "_LastSavedTime"; }
std::string SKey::Rewards(int idx) { return "Scout_" + std::to_string(idx) + "_Rewards"; }

namespace {
const Entity_Scout::Param* Row(int idx) {
  // A null row is a normal answer: IsOpen takes it as closed and CollectRewards draws nothing.
  const TableManager* tables = TableManager::Instance();
  return tables && tables->entityScout ? tables->entityScout->TryRow(0, idx) : nullptr;
}

// 1, 2 or 3 by the thresholds of rows 0 and 1, which serve every map.
int ThresholdDraw() {
  const Entity_Scout::Param* first = Row(0);
  const Entity_Scout::Param* second = Row(1);
  // The second threshold is a running total, not a chance of its own. With 0.6 and 0.9, a draw of
  // 75 misses 60 but is under 90 and gives 2, so the chances are 60, 30 and 10 percent.
  const float r = engine::Random::Global().Range(0.0f, 1.0f) * 100;
  if (first && r < first->typeProbability * 100) return 1;
  if (second && r < second->typeProbability * 100) return 2;
  return 3;
}

engine::DateTime Now() {
  const TimeManager* clock = TimeManager::Instance();
  return clock ? clock->GetNow() : engine::DateTime{};
}

// Ticks on the Korean wall clock, whatever zone the time was written in (a plain one is Korean already).
std::int64_t KoreanTicks(const engine::DateTime& time) {
  // The stamps are saved without a zone, so both ends of a span must be on the same clock before
  // they are subtracted.
  if (time.zone == engine::DateTimeZone::Unspecified) return time.ticks;
  return time.UtcTicks() + TimeManager::KOREA_UTC_OFFSET * engine::DateTime::kTicksPerHour;
}

double SecondsBetween(const engine::DateTime& from, const engine::DateTime& to) {
  return static_cast<double>(KoreanTicks(to) - KoreanTicks(from)) / engine::DateTime::kTicksPerSecond;
}

// The expiry lies strictly between the two times.
bool Between(const engine::DateTime& expiry, const engine::DateTime& from, const engine::DateTime& to) {
  return KoreanTicks(expiry) > KoreanTicks(from) && KoreanTicks(expiry) < KoreanTicks(to);
}

// The general date-and-time form an older version wrote by locale: "12/31/2026 9:05:00 PM" (English) or
// "2026. 12. 31. 오후 9:05:00" (Korean).
std::optional<engine::DateTime> ParseLocaleForm(const std::string& text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char half[4] = {};
  // All seven parts must be read, or the text is tried as the Korean form.
  if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d %2s", &month, &day, &year, &hour, &minute, &second, half) == 7) {
    const bool pm = half[0] == 'P' || half[0] == 'p';
    // On a 12-hour clock 12 stands for 0, and the afternoon adds 12: 12:30 AM is 0:30, 12:30 PM is
    // 12:30 and 9:05 PM is 21:05.
    if (hour == 12) hour = 0;
    return engine::DateTime::FromParts(year, month, day, hour + (pm ? 12 : 0), minute, second);
  }
  char korean[8] = {};
  // The width counts bytes, not letters: the two Korean syllables take six bytes in UTF-8, and the
  // buffer has room for the closing zero.
  if (std::sscanf(text.c_str(), "%d. %d. %d. %6s %d:%d:%d", &year, &month, &day, korean, &hour, &minute, &second) == 7) {
    const bool pm = std::string(korean) == "오후";
    if (hour == 12) hour = 0;
    return engine::DateTime::FromParts(year, month, day, hour + (pm ? 12 : 0), minute, second);
  }
  return std::nullopt;
}

bool ServerTime() {
  const TimeManager* clock = TimeManager::Instance();
  return clock && IsServerTime(clock);
}
}  // namespace

// With 35 seconds left, 27 away give 2 draws and leave 8, while 100 away give 3 draws and leave 0.
ScoutMap::CatchUp ScoutMap::Count(float timeLeft, double spanSeconds) {
  // Written as a negation so that a NaN span also becomes 0.
  if (!(spanSeconds > 0)) spanSeconds = 0;  // a clock moved back draws nothing and keeps the time left
  CatchUp result;
  const double left = std::max(0.0f, timeLeft);
  // The smaller of the two counts is taken before the cast, so a very long absence is bounded by
  // the time left and can't overflow the int.
  result.draws = static_cast<int>(std::min(std::floor(spanSeconds / kRewardGetTime), std::floor(left / kRewardGetTime)));
  result.timeLeft = static_cast<float>(std::max(0.0, left - spanSeconds));
  return result;
}

bool ScoutMap::IsOpen() const {
  const Entity_Scout::Param* row = Row(idx);
  StageManager* stages = StageManager::Instance();
  // Reaching the opening stage is enough; the map doesn't wait for the one after it.
  return row && stages && stages->GetStage(Dev::StageType::Normal) >= row->openStageIndex;
}

float ScoutMap::GetCalculatedMaxTime() const {
  const ScoutManager* manager = ScoutManager::Instance();
  // The pass replaces the stat's time instead of adding to it. If the config table isn't there,
  // the stat's time serves even with a pass.
  if (manager && manager->hasPass) {
    const TableManager* tables = TableManager::Instance();
    if (tables && tables->entityGlobalConfig)
      return tables->entityGlobalConfig->keyValueManager.GetValue<float>("scout_timePass_01_ScoutTime");
  }
  DataSoManager* holder = DataSoManager::Load(DataSoManager::kPath);
  return holder ? holder->StatData->scoutTimeStruct.GetScoutTime() : 0;
}

float ScoutMap::MaxTime() {
  maxTime = GetCalculatedMaxTime();
  return maxTime;
}

std::optional<engine::DateTime> ScoutMap::LastSaved() const {
  const std::string text = ObscuredPrefsManager::Get(SKey::LastSavedTime(idx), "");
  if (text.empty()) return std::nullopt;
  if (auto time = engine::ParseDateTime(text, SKey::kTimeForm)) return time;
  if (auto time = engine::ParseDateTime(text, "o")) {  // an older save's round-trip form
    // With the zone dropped, KoreanTicks takes the written clock time as it stands instead of
    // shifting it.
    time->zone = engine::DateTimeZone::Unspecified;
    time->offsetMinutes = 0;
    return time;
  }
  return ParseLocaleForm(text);
}

void ScoutMap::LoadRewards() {
  savedRewards.clear();
  const std::string text = ObscuredPrefsManager::Get(SKey::Rewards(idx), "{}");
  // Exceptions are off, so broken text gives a discarded value that fails the object test below.
  // The map then holds no finds, but the saved text stays until the next write.
  const nlohmann::json finds = nlohmann::json::parse(text, nullptr, false);
  if (!finds.is_object()) {
    engine::Log::Error("[Scout] unreadable " + SKey::Rewards(idx));
    return;
  }
  for (const auto& [name, amount] : finds.items())
    if (auto type = Dev::Parse<Dev::RewardType>(name, true); type && amount.is_number_integer() && amount.get<int>() > 0)
      savedRewards[*type] += amount.get<int>();
}

void ScoutMap::SaveRewards() const {
  nlohmann::json finds = nlohmann::json::object();
  for (const auto& [type, amount] : savedRewards) finds[Dev::ToString(type)] = amount;
  ObscuredPrefsManager::Set(SKey::Rewards(idx), finds.dump());
}

void ScoutMap::SaveTime() {
  // The stamp and the time left belong together: with a new time and an old stamp, the next
  // catch-up would take off the same seconds again.
  ObscuredPrefsManager::Set(SKey::LastSavedTime(idx), engine::FormatDateTime(Now(), SKey::kTimeForm));
  ObscuredPrefsManager::Set(SKey::Time(idx), scoutTime);
}

void ScoutMap::SavePauseTime() {
  if (IsOpen()) SaveTime();
}

void ScoutMap::Init(int index) {
  idx = index;
  MaxTime();
  if (!IsOpen()) return;
  const float stored = ObscuredPrefsManager::Get<float>(SKey::Time(idx), 0.0f);
  // A negative or non-finite saved value counts as not running.
  scoutTime = std::isfinite(stored) && stored > 0 ? stored : 0;
  LoadRewards();
  if (!ServerTime()) return;  // no server time: no catch-up, nothing written
  const std::optional<engine::DateTime> last = LastSaved();
  // With no readable stamp there is no span to count, so the count begins from now with the time
  // left unchanged.
  if (!last) {
    SaveTime();
    return;
  }
  const engine::DateTime now = Now();
  const double span = SecondsBetween(*last, now);
  const float full = GetCalculatedMaxTime();
  const ScoutManager* manager = ScoutManager::Instance();
  // More time left than a scout without the pass can have means that it was started or lengthened
  // under one.
  if (!(manager && manager->hasPass) && full < scoutTime) {
    // The pass ended while away: only the time left at its expiry yields finds.
    float valid = std::min(scoutTime, full);
    if (const auto expiry = manager ? manager->PassExpireTime() : std::nullopt; expiry && Between(*expiry, *last, now))
      valid = std::clamp(scoutTime - static_cast<float>(SecondsBetween(*last, *expiry)), 0.0f, full);
    const int draws = Count(valid, span).draws;
    CollectRewards(draws);
    scoutTime = 0;
    maxTime = full;
    Complete.Invoke();
    SaveTime();
    return;
  }
  maxTime = full;
  const CatchUp caught = Count(scoutTime, span);
  CollectRewards(caught.draws);
  // Capped, as the full time may have become shorter since the save.
  scoutTime = std::min(caught.timeLeft, std::max(maxTime, 0.0f));
  if (scoutTime > 0) StartLive();
  else if (!savedRewards.empty())
    if (EventManager* bus = EventManager::Instance()) bus->RedDot.Invoke(RedDotType::Scout, true);
  SaveTime();
}

void ScoutMap::ResumeCatchUp() {
  if (!IsOpen()) return;
  if (const std::optional<engine::DateTime> last = LastSaved()) {
    const engine::DateTime now = Now();
    double span = SecondsBetween(*last, now);
    if (span > 0) {
      // Stopped before the count. If the absence uses up the time, the old routine would otherwise
      // wake, find nothing left and raise Complete again.
      StopLive();
      MaxTime();
      LoadRewards();
      if (scoutTime > 0) {
        const ScoutManager* manager = ScoutManager::Instance();
        if (const auto expiry = manager ? manager->PassExpireTime() : std::nullopt;
            expiry && Between(*expiry, *last, now))
          span = SecondsBetween(*last, *expiry);
        const CatchUp caught = Count(scoutTime, span);
        CollectRewards(caught.draws);
        scoutTime = caught.timeLeft;
      }
      if (scoutTime <= 0 && !savedRewards.empty()) Complete.Invoke();
      if (scoutTime > 0) StartLive();
    }
  }
  // Also reached when no stamp was readable or the clock went back, so the next span starts from
  // now.
  SavePauseTime();
  timeTextEvent.Invoke("", false);
}

void ScoutMap::CollectRewards(int draws) {
  const Entity_Scout::Param* row = Row(idx);
  if (!row || draws <= 0) return;
  std::vector<int> types = row->scoutRewards.RewardTypes;
  // The distinct types are needed just for their number; the picks below come from the full list.
  std::sort(types.begin(), types.end());
  types.erase(std::unique(types.begin(), types.end()), types.end());
  if (types.empty()) return;
  // The finds are read and written once for all the draws: a catch-up of hundreds costs one save.
  LoadRewards();
  const std::vector<int>& list = row->scoutRewards.RewardTypes;
  for (int draw = 0; draw < draws; ++draw) {
    // At most as many types as the map has, so a map of two never waits for a third.
    const size_t wanted = std::min(static_cast<size_t>(ThresholdDraw()), types.size());
    std::vector<int> picked;
    // Repeats are drawn again, which ends because no more types are wanted than the list has. A
    // type listed twice comes up twice as often.
    while (picked.size() < wanted) {
      const int type = list[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(list.size())))];
      if (std::find(picked.begin(), picked.end(), type) == picked.end()) picked.push_back(type);
    }
    std::string text;
    for (int type : picked) {
      // The amount is a separate draw on the same thresholds, so a picked type brings 1 to 3.
      const int amount = ThresholdDraw();
      const auto kind = static_cast<Dev::RewardType>(type);
      savedRewards[kind] += amount;
      text += "<sprite name=" + Dev::ToString(kind) + ">x" + std::to_string(amount);
    }
    timeTextEvent.Invoke(text, true);
  }
  // Just the finds are written here. Callers must follow with SaveTime, or the same span would be
  // drawn again at the next start.
  SaveRewards();
}

void ScoutMap::StartLive() {
  // Keeps a map to one live routine; two would take off two seconds for each one that passes.
  StopLive();
  CoroutineRunner* host = CoroutineRunner::Instance();
  if (!host) return;
  live_ = host->StartCoroutine(IeLive());
  live_running_ = true;
}

void ScoutMap::StopLive() {
  if (!live_running_) return;
  live_running_ = false;
  if (CoroutineRunner* host = CoroutineRunner::Instance()) host->StopCoroutine(live_);
}

engine::Routine ScoutMap::IeLive() {
  // The count toward the next find lives in this routine, so a restarted one begins again at 0.
  // With 25 seconds left, finds come after 10 and 20, and the last 5 bring none.
  int counter = 0;
  while (scoutTime > 0) {
    auto second = engine::WaitForSeconds(1);
    co_await second;
    // Tested again after the wait, so a scout ended by EndNow doesn't go below 0 or make one more
    // find.
    if (scoutTime <= 0) break;  // ended meanwhile (the pass ran out)
    scoutTime -= 1;
    ++counter;
    timeTextEvent.Invoke("", false);
    if (counter >= rewardGetTime) {
      counter = 0;
      CollectRewards();
      SaveTime();
    }
  }
  // Lowered before the events: a listener that restarts the map raises it again through StartLive,
  // and lowering it later would lose track of the new routine.
  live_running_ = false;
  SaveTime();
  timeTextEvent.Invoke("", false);
  if (EventManager* bus = EventManager::Instance()) bus->AchCheckEvent.Invoke(Dev::AchievementType::Ach_Scout_Count);
  Complete.Invoke();
}

void ScoutMap::EndNow() {
  if (!IsOpen()) return;
  scoutTime = 0;  // the live routine ends on its next tick
}

void ScoutMap::Restart() {
  // Waiting finds block a restart, so they must be claimed first.
  if (!IsOpen() || !savedRewards.empty()) return;
  if (scoutTime > 0) {
    // The live routine reads scoutTime on each tick, so a refill needs no new one.
    scoutTime = maxTime;
    SaveTime();
    Start.Invoke();
    return;
  }
  if (EventManager* bus = EventManager::Instance()) bus->AchCheckEvent.Invoke(Dev::AchievementType::Ach_Scout_Count);
  scoutTime = maxTime;
  SaveTime();
  if (scoutTime > 0) {
    timeTextEvent.Invoke("", false);
    StartLive();
  }
  Start.Invoke();
}

void ScoutMap::GetAllReward() {
  if (!IsOpen()) return;
  if (!savedRewards.empty() && scoutTime <= 0)
    if (EventManager* bus = EventManager::Instance()) bus->AchCheckEvent.Invoke(Dev::AchievementType::Ach_Scout_Count);
  savedRewards.clear();
  // The save is emptied along with the map, since CollectRewards reloads from it and would bring
  // claimed finds back. Both come before Restart, which refuses while finds wait.
  ObscuredPrefsManager::Set(SKey::Rewards(idx), "{}");
  Restart();
  timeTextEvent.Invoke("", false);
}
