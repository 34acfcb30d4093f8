/*
 * Derives game time from one starting UTC reading plus the seconds counted since it was taken.
 * Awake starts IeInit, which asks for the time through GetAndVerifyServerTime, records the
 * starting point and raises ManagerReady. Every later reading goes through GetUtc and then
 * ToGameTime, and the day, expiry and alarm checks compare the resulting wall-clock ticks. A
 * failed request yields the device's time and still completes the start-up, so IsInitialized alone
 * does not prove a server time; IsServerTime does.
 */
#include "foundation/TimeManager.h"

#include <cmath>
#include <memory>

#include "engine/base/TextFormat.h"
#include "engine/core/Runtime.h"
#include "foundation/CachedYields.h"
#include "foundation/DebugUtil.h"
#include "foundation/ManagerReady.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/ServerClock.h"

// Sections: server time source · readings · start-up and fetch · midnight alarms

using engine::DateTime;
using engine::DateTimeZone;

namespace {
// The clock set from the back end's own answer, and the clock whose last get-time answer was the back end's.
engine::ObjectId serverClock, lastServerAnswerBy;

constexpr std::int64_t kOffsetTicks = TimeManager::KOREA_UTC_OFFSET * DateTime::kTicksPerHour;
constexpr std::string_view kStamp = "{0:yyyy-MM-dd HH:mm:ss}";

// A function-local static is built on first use, so the source can be set at any point of program
// start-up.
TimeManager::ServerTimeRequest& ServerTimeSource() {
  static TimeManager::ServerTimeRequest source;
  return source;
}

// Sets the fields as given and converts nothing: the ticks must already be those of the zone
// passed in.
DateTime WithTicks(std::int64_t ticks, DateTimeZone zone, int offsetMinutes = 0) {
  DateTime t;
  t.ticks = ticks;
  t.zone = zone;
  t.offsetMinutes = static_cast<std::int16_t>(offsetMinutes);
  return t;
}

// Now in game time, from the clock in the scene or, without one, the device's clock.
DateTime GameNow() {
  if (TimeManager* clock = TimeManager::Instance()) return clock->GetNow();
  return TimeManager::ToGameTime(TimeManager::DeviceUtcNow());
}

}  // namespace

// ---- server time source

void TimeManager::SetServerTimeSource(ServerTimeRequest request) { ServerTimeSource() = std::move(request); }

// Without a source the answer arrives before this call returns, so a caller must be ready for it
// by then.
void TimeManager::RequestServerTime(std::function<void(ServerTimeAnswer)> answer) {
  if (const ServerTimeRequest& source = ServerTimeSource()) source(std::move(answer));
  else answer({std::nullopt, "no back-end client"});
}

// ---- readings

double TimeManager::ClockSeconds() {
  // Only the difference between two readings has a meaning, not a reading by itself.
  if (engine::Runtime* runtime = engine::Runtime::current()) return runtime->clock().Seconds();
  using Seconds = std::chrono::duration<double>;
  return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

DateTime TimeManager::DeviceUtcNow() { return DateTime::FromSysTime(std::chrono::system_clock::now()); }

DateTime TimeManager::ToGameTime(const DateTime& utc) {
  // The ticks themselves are shifted, not just labelled. With an offset of 9 hours, 20:00 UTC
  // becomes 05:00 on the next day, so game-time ticks must not be compared with UTC ticks.
  return WithTicks(utc.UtcTicks() + kOffsetTicks, DateTimeZone::Offset, KOREA_UTC_OFFSET * 60);
}

std::int64_t TimeManager::StartOfDayTicks(const DateTime& time) {
  // Cuts off the part of the day already gone: 13:30 loses 13.5 hours of ticks and becomes 00:00
  // of the same date.
  return time.ticks - time.ticks % DateTime::kTicksPerDay;
}

DateTime TimeManager::GetUtc() const {
  if (!IsInitialized) return DeviceUtcNow();
  // Clamped at zero so that a reading is not earlier than the starting point.
  const double elapsed = std::max(0.0, ClockSeconds() - clockStartSeconds_);
  const auto elapsedTicks = static_cast<std::int64_t>(std::llround(elapsed * DateTime::kTicksPerSecond));
  return WithTicks(serverStartTimeUtc.UtcTicks() + elapsedTicks, DateTimeZone::Utc);
}

DateTime TimeManager::GetNow() const {
  if (!IsInitialized)
    DebugUtil::DebugText("TimeManager가 초기화되지 않았습니다. Fallback 시간 반환.", DebugUtil::LogType::Warning);
  return ToGameTime(GetUtc());
}

// Compares raw ticks, so the time passed in must already be in game time.
bool TimeManager::IsToday(const DateTime& time) const { return time.ticks >= StartOfDayTicks(GetNow()); }

bool TimeManager::IsNotExpired(const DateTime& expiry) const { return GetNow().ticks < expiry.ticks; }

TimeManager::TimeSpan TimeManager::GetRemainUntilExpire(const DateTime& expiry) const {
  const std::int64_t remain = expiry.ticks - GetNow().ticks;
  return TimeSpan(remain > 0 ? remain : 0);
}

TimeManager::TimeSpan TimeManager::GetRemainUntilMidnight() const {
  const DateTime now = GetNow();
  // Ranges from just above zero to a full day: at 23:59:59 one second remains, at exactly 00:00:00
  // a whole day.
  return TimeSpan(StartOfDayTicks(now) + DateTime::kTicksPerDay - now.ticks);
}

void TimeManager::PrintTimeInfo() const {
  if (!IsInitialized) {
    DebugUtil::DebugText("TimeManager가 초기화되지 않았습니다.");
    return;
  }
  const DateTime utc = GetUtc();
  DebugUtil::DebugText("=== 현재 시간 정보 ===");
  DebugUtil::DebugText(engine::Format("서버 기준 UTC: {0:yyyy-MM-dd HH:mm:ss}", utc));
  DebugUtil::DebugText(engine::Format("서버 기준 KST: {0:yyyy-MM-dd HH:mm:ss}", ToGameTime(utc)));
  const DateTime device = DeviceUtcNow();
  DebugUtil::DebugText(engine::Format("로컬 UTC: {0:yyyy-MM-dd HH:mm:ss}", device));
  DebugUtil::DebugText(engine::Format("로컬 시간: {0:yyyy-MM-dd HH:mm:ss}", device));
}

// ---- start-up and fetch

void TimeManager::Awake() {
  // The base step caches this object as the instance before the routine starts.
  Singleton<TimeManager>::Awake();
  StartCoroutine(IeInit(), "IeInit");
}

engine::Routine TimeManager::WaitForInitialization() {
  // Named, not a temporary of the co_await: g++ 12 mishandles capturing temporaries there.
  const auto ready = engine::WaitUntil([self = engine::Ref<TimeManager>(this)] {
    // Ends on success, on giving up or when the clock is destroyed, and at once if no start-up is
    // running. The caller must still check IsInitialized afterwards.
    const TimeManager* clock = self.get();
    return !clock || clock->IsInitialized || !clock->IsInitializing;
  });
  co_await ready;
}

engine::Routine TimeManager::IeInit() {
  if (IsInitialized || IsInitializing) co_return;
  IsInitializing = true;
  DebugUtil::DebugText("TimeManager 초기화 시작...");
  int attempts = 0;
  while (true) {
    DateTime result;
    // Writes into this routine's own frame, which stays alive while the fetch below is awaited.
    std::function<void(DateTime)> keep = [&result](DateTime time) { result = time; };
    co_await GetAndVerifyServerTime(keep);
    // Only a reading of zero ticks is retried. The device's time, passed on after an error, is not
    // zero and ends the loop too.
    if (result.ticks != 0) {
      serverStartTimeUtc = WithTicks(result.UtcTicks(), DateTimeZone::Utc);
      localStartTimeUtc = DeviceUtcNow();
      // Taken together with the server reading, as GetUtc counts the elapsed time from here.
      clockStartSeconds_ = ClockSeconds();
      IsInitialized = true;
      ManagerReady<TimeManager>().Raise(this);
      // Marks this clock only if its last answer came from the back end; otherwise any earlier
      // mark is cleared.
      serverClock = lastServerAnswerBy == id() ? id() : engine::ObjectId{};
      DebugUtil::DebugText("TimeManager 초기화 성공!");
      DebugUtil::DebugText(engine::Format("서버 UTC: {0:yyyy-MM-dd HH:mm:ss}", serverStartTimeUtc));
      DebugUtil::DebugText(engine::Format("한국시간: {0:yyyy-MM-dd HH:mm:ss} KST", GetNow()));
      break;
    }
    ++attempts;
    DebugUtil::DebugText(engine::Format("TimeManager 초기화 실패. 재시도 {0}/{1}", attempts, kInitAttempts),
                         DebugUtil::LogType::Warning);
    co_await CachedYields::OneSecond;
    if (attempts >= kInitAttempts) {
      DebugUtil::DebugText("TimeManager 초기화 최종 실패. Fallback 모드로 동작합니다.", DebugUtil::LogType::Error);
      break;
    }
  }
  // Reached from both exits of the loop, which releases those waiting in WaitForInitialization
  // even after a failure.
  IsInitializing = false;
}

engine::Routine TimeManager::GetAndVerifyServerTime(std::function<void(DateTime)> callback) {
  // The answer may come after this object is gone: it writes only to the shared state.
  struct Pending {
    bool done = false;
    bool fromServer = false;
    DateTime result;
  };
  auto pending = std::make_shared<Pending>();
  auto onAnswer = [pending](ServerTimeAnswer answer) {
    // The first answer counts; a repeated one is ignored.
    if (pending->done) return;
    if (answer.utc) {
      pending->result = *answer.utc;
      pending->fromServer = true;
      // Time-zone check: debug output only.
      const DateTime device = DeviceUtcNow();
      const double minutes =
          std::fabs(static_cast<double>(answer.utc->UtcTicks() - device.UtcTicks())) / DateTime::kTicksPerMinute;
      DebugUtil::DebugText("=== 서버 시간 검증 ===");
      DebugUtil::DebugText(engine::Format("서버 시간: {0:yyyy-MM-dd HH:mm:ss}", *answer.utc));
      DebugUtil::DebugText(engine::Format("로컬 UTC: {0:yyyy-MM-dd HH:mm:ss}", device));
      DebugUtil::DebugText(engine::Format("시간 차이: {0:F1}분", minutes));
      // A difference of 6 minutes logs the warning and one of 4 the confirmation; the server's
      // time is used either way.
      if (minutes > 5) {
        DebugUtil::DebugText("⚠️ 서버 시간이 UTC가 아닐 수 있습니다!", DebugUtil::LogType::Warning);
        DebugUtil::DebugText("또는 네트워크 지연이나 시계 동기화 문제일 수 있습니다.", DebugUtil::LogType::Warning);
      } else {
        DebugUtil::DebugText("✅ 서버 시간이 UTC로 확인되었습니다.");
      }
      DebugUtil::DebugText(engine::Format("서버→한국시간: {0:yyyy-MM-dd HH:mm:ss} KST", ToGameTime(*answer.utc)));
      DebugUtil::DebugText(engine::Format("사용자 로컬시간: {0:yyyy-MM-dd HH:mm:ss}", device));
    } else {
      DebugUtil::DebugText("PlayFab GetTime 실패: " + answer.error, DebugUtil::LogType::Error);
      pending->result = DeviceUtcNow();
    }
    // Set last, because the waiting routine reads the result as soon as this is true.
    pending->done = true;
  };
  RequestServerTime(onAnswer);
  // The source may have answered inside the call, and then there is nothing to wait for.
  if (!pending->done) {
    const auto answered = engine::WaitUntil([pending] { return pending->done; });
    co_await answered;
  }
  // A failure removes only this clock's own mark and leaves another clock's in place.
  if (pending->fromServer) lastServerAnswerBy = id();
  else if (lastServerAnswerBy == id()) lastServerAnswerBy = {};
  if (callback) callback(pending->result);
}

bool IsServerTime(const TimeManager* clock) {
  // Compared by object id, so a clock created later does not inherit the mark of an earlier one.
  return clock && clock->IsInitialized && clock->id() == serverClock;
}

// ---- midnight alarms

namespace {
std::string AlarmKey(std::string_view keyName) { return std::string(keyName) + "_Alarm"; }

// The stored trigger's wall-clock date and time, whatever zone it was written with; none when unreadable.
std::optional<DateTime> StoredTrigger(const std::string& key) {
  if (!ObscuredPrefsManager::HasKey(key)) return std::nullopt;
  std::optional<DateTime> t = engine::ParseDateTime(ObscuredPrefsManager::Get<std::string>(key, ""), "o");
  // Drops the zone but keeps the ticks, so the stored date is compared exactly as it was written.
  if (t) t->zone = DateTimeZone::Unspecified, t->offsetMinutes = 0;
  return t;
}
}  // namespace

// Returns true at most once per game day for a key while the stored trigger stays readable. The
// trigger is saved before returning: a first call at 09:00 gives true, a second at 18:00 false,
// and one at 00:01 the next day true.
bool MidnightAlarmChecker::CheckAndTriggerMidnightAlarm(std::string_view keyName) {
  const std::string key = AlarmKey(keyName);
  DateTime now = GameNow();
  if (std::optional<DateTime> last = StoredTrigger(key))
    if (TimeManager::StartOfDayTicks(*last) == TimeManager::StartOfDayTicks(now)) return false;
  now.zone = DateTimeZone::Unspecified;
  now.offsetMinutes = 0;
  ObscuredPrefsManager::Set<std::string>(key, engine::FormatDateTime(now, "o"));
  return true;
}

// Only looks and stores nothing, so repeated calls do not use up the alarm. A missing or
// unreadable trigger counts as passed.
bool MidnightAlarmChecker::IsMidnightAlarmTimePassed(std::string_view keyName) {
  const std::string key = AlarmKey(keyName);
  if (!ObscuredPrefsManager::HasKey(key)) return true;
  std::optional<DateTime> last = StoredTrigger(key);
  return !last || last->ticks < TimeManager::StartOfDayTicks(GameNow());
}
