/*
 * Runs the game clock against a scripted back end: a test installs a server time source, creates a
 * TimeManager and then moves the inherited engine clock by hand or by frames. The source is static
 * state and has to be set before the clock is created, because creation already sends the first
 * request. SetUp and TearDown clear it so that an answer does not leak into the next test. The
 * alarm tests add stored text, which MidnightAlarmChecker compares with the current game day. Game
 * time is UTC plus nine hours, so expected readings lie nine hours ahead of the source's answers.
 */
#include "foundation/ServerClock.h"
#include "foundation/TimeManager.h"
#include "foundation/TimeUtil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

#include "engine/base/PlayerPrefs.h"
#include "foundation/ObscuredPrefsManager.h"
#include "tests/foundation/GameDeviceFixture.h"

using engine::DateTime;
using engine::DateTimeZone;
using namespace std::chrono_literals;

namespace {

DateTime Utc(int y, int mo, int d, int h, int mi, int s) {
  // The result is dereferenced unchecked, so the parts must form a real date.
  return *DateTime::FromParts(y, mo, d, h, mi, s, 0, DateTimeZone::Utc);
}
// No zone is given; the tests pass these as dates already in game time.
DateTime Wall(int y, int mo, int d, int h, int mi, int s) { return *DateTime::FromParts(y, mo, d, h, mi, s); }
std::string Stamp(const DateTime& t) { return engine::FormatDateTime(t, "yyyy-MM-dd HH:mm:ss"); }

class GameClock : public GameDeviceFixture {
 protected:
  void SetUp() override {
    GameDeviceFixture::SetUp();
    TimeManager::SetServerTimeSource(nullptr);  // no back end unless a test names one
  }
  void TearDown() override {
    TimeManager::SetServerTimeSource(nullptr);
    GameDeviceFixture::TearDown();
  }
  // The back end answers every request at once with this UTC time.
  void ServerSays(DateTime utc) {
    // The source outlives this call, so it holds its own copy of the time. That time is fixed: a
    // repeated request gets the same answer, however far the engine clock has moved.
    TimeManager::SetServerTimeSource([this, utc](auto answer) {
      ++requests_;
      answer({utc, ""});
    });
  }
  // An immediate answer sets the clock inside the creation call, before any frame passes.
  TimeManager* StartClock() {
    clock = engine::GameObject::Create("TimeManager")->AddComponent<TimeManager>();
    return clock;
  }

  // The TimeManager under test, null until StartClock. The inherited `clock_`, with the
  // underscore, is the engine clock that drives it.
  TimeManager* clock = nullptr;
  // Counts only requests that reach the source set by ServerSays; sources installed directly by a
  // test do not touch it.
  int requests_ = 0;
};

TEST_F(GameClock, GameDayAndMidnightAtUtcPlusNineAroundADateChange) {
  ServerSays(Utc(2026, 2, 28, 14, 59, 59));  // 23:59:59 in Korea, the last second of February
  StartClock();
  ASSERT_TRUE(clock->IsInitialized);

  EXPECT_EQ(Stamp(clock->GetNow()), "2026-02-28 23:59:59");
  EXPECT_EQ(clock->GetNow().zone, DateTimeZone::Offset);
  EXPECT_EQ(clock->GetNow().offsetMinutes, 540);
  EXPECT_EQ(Stamp(clock->GetUtc()), "2026-02-28 14:59:59");
  EXPECT_EQ(clock->GetRemainUntilMidnight(), TimeManager::TimeSpan(1s));
  EXPECT_TRUE(clock->IsToday(Wall(2026, 2, 28, 0, 0, 0)));
  // IsToday is not an equality of dates: noon on 1 March passes while it is still 28 February, and
  // only the earlier day fails.
  EXPECT_TRUE(clock->IsToday(Wall(2026, 3, 1, 12, 0, 0))) << "tomorrow counts too";
  EXPECT_FALSE(clock->IsToday(Wall(2026, 2, 27, 23, 59, 0)));

  // One second crosses both the day and the month, as 2026 has no 29 February. At exactly 00:00:00
  // the time left is a whole day, not zero.
  clock_->Advance(1.0);
  EXPECT_EQ(Stamp(clock->GetNow()), "2026-03-01 00:00:00");
  EXPECT_EQ(clock->GetRemainUntilMidnight(), TimeManager::TimeSpan(24h));
  EXPECT_FALSE(clock->IsToday(Wall(2026, 2, 28, 23, 59, 59))) << "yesterday now";
  EXPECT_TRUE(clock->IsToday(Wall(2026, 3, 1, 0, 0, 0)));
}

TEST_F(GameClock, ElapsedGameTimeIsTheEngineClocksNotTheDevicesWallClock) {
  ServerSays(Utc(2026, 5, 10, 3, 0, 0));
  StartClock();
  const DateTime start = clock->GetUtc();

  // A headless day: the engine clock moves a day while the wall clock moves by almost nothing.
  clock_->Advance(86400.0);
  // Compared to the exact tick, with no tolerance: even the few real milliseconds the test takes
  // would show if the device's clock leaked in.
  EXPECT_EQ(clock->GetUtc().ticks - start.ticks, 86400 * DateTime::kTicksPerSecond);
  EXPECT_EQ(Stamp(clock->GetNow()), "2026-05-11 12:00:00");

  // Frames advance it by their fixed step; without frames it stands still, whatever the device clock does.
  const DateTime before = clock->GetUtc();
  rt_->TickFrames(50);
  // The step is a floating-point number of seconds, so the product is rounded to whole ticks
  // before the comparison.
  EXPECT_EQ(clock->GetUtc().ticks - before.ticks, std::llround(50 * kStep * DateTime::kTicksPerSecond));
  EXPECT_EQ(clock->GetUtc(), clock->GetUtc());
}

TEST_F(GameClock, ExpiryIsNeverNegative) {
  ServerSays(Utc(2026, 1, 1, 0, 0, 0));
  StartClock();
  const DateTime now = clock->GetNow();
  DateTime past = now, future = now;
  // Changing the ticks of copies keeps the zone and offset of `now`, so the three values differ in
  // time alone.
  past.ticks -= DateTime::kTicksPerHour;
  future.ticks += 90 * DateTime::kTicksPerMinute;
  EXPECT_EQ(clock->GetRemainUntilExpire(past), TimeManager::TimeSpan(0));
  // The boundary belongs to the expired side: an expiry equal to now has zero time left and
  // IsNotExpired is false for it.
  EXPECT_EQ(clock->GetRemainUntilExpire(now), TimeManager::TimeSpan(0));
  EXPECT_EQ(clock->GetRemainUntilExpire(future), TimeManager::TimeSpan(90min));
  EXPECT_FALSE(clock->IsNotExpired(past));
  EXPECT_FALSE(clock->IsNotExpired(now));
  EXPECT_TRUE(clock->IsNotExpired(future));
}

TEST_F(GameClock, AnAnswerThatComesLaterIsWaitedFor) {
  std::function<void(TimeManager::ServerTimeAnswer)> pending;
  // Keeps the callback instead of calling it, which leaves the request open until the test answers
  // by hand.
  TimeManager::SetServerTimeSource([&](auto answer) { pending = answer; });
  StartClock();
  bool waited = false;
  struct Waiter : engine::Component {};
  auto* waiter = engine::GameObject::Create("waiter")->AddComponent<Waiter>();
  // The clock and the flag go in as parameters, which a coroutine copies into its own frame.
  // Captures would live in the temporary lambda, which is gone after this statement while the
  // coroutine is still suspended.
  waiter->StartCoroutine([](TimeManager* c, bool* done) -> engine::Routine {
    co_await c->WaitForInitialization();
    *done = true;
  }(clock, &waited));
  rt_->TickFrames(10);
  EXPECT_TRUE(clock->IsInitializing);
  EXPECT_FALSE(clock->IsInitialized);
  EXPECT_FALSE(waited);

  ASSERT_TRUE(pending);
  pending({Utc(2030, 12, 31, 15, 0, 0), ""});
  // The answer sets the clock, but the waiting coroutine needs frames to resume and set its flag.
  rt_->TickFrames(3);
  EXPECT_TRUE(clock->IsInitialized);
  EXPECT_TRUE(IsServerTime(clock));
  EXPECT_FALSE(clock->IsInitializing);
  EXPECT_TRUE(waited);
  EXPECT_EQ(Stamp(clock->GetNow()), "2031-01-01 00:00:00");
}

TEST_F(GameClock, ZeroAnswersAreTriedThreeTimesOneSecondApartThenTheClockFallsBack) {
  // An answer with no error text but an empty time. It counts as a failed try and is asked again,
  // unlike an error, which settles the clock at once.
  ServerSays(DateTime{});
  StartClock();
  // The first request goes out at creation. At 0.9 s it is still the only one, at 1.9 s the second
  // has gone, and by 6.9 s the third has, with no fourth.
  rt_->TickFor(0.9);
  EXPECT_EQ(requests_, 1);
  rt_->TickFor(1.0);
  EXPECT_EQ(requests_, 2);
  rt_->TickFor(5.0);
  EXPECT_EQ(requests_, 3);
  // Giving up leaves both flags false, yet GetNow still works. IsInitialized alone therefore does
  // not tell whether the clock can be read.
  EXPECT_FALSE(clock->IsInitialized);
  EXPECT_FALSE(clock->IsInitializing);
  const auto device = TimeManager::ToGameTime(TimeManager::DeviceUtcNow());
  // Ticked frames move the game clock but hardly any real time passes, so the seconds ticked after
  // the fallback put it ahead of the device. Ticking longer above needs a wider bound here.
  EXPECT_LT(std::llabs(clock->GetNow().ticks - device.ticks), 5 * DateTime::kTicksPerSecond)
      << "the fallback is the device's UTC plus 9 hours";
}

TEST_F(GameClock, WithoutABackEndTheClockIsSetAtOnceFromTheDevice) {
  engine::LogCapture log;
  StartClock();  // no source set: every request fails
  EXPECT_TRUE(clock->IsInitialized);
  // IsInitialized says that a time was set; IsServerTime says where it came from. Code that needs
  // the server's time has to ask the second.
  EXPECT_FALSE(IsServerTime(clock)) << "the device's time is not the server's";
  EXPECT_FALSE(clock->IsInitializing);
  const auto device = TimeManager::ToGameTime(TimeManager::DeviceUtcNow());
  EXPECT_LT(std::llabs(clock->GetNow().ticks - device.ticks), 5 * DateTime::kTicksPerSecond);
  EXPECT_TRUE(log.lines().empty()) << "diagnostics only, no warnings";

  // A second clock is created because the first has already settled and would not show the new
  // source's answer.
  TimeManager::SetServerTimeSource([](auto answer) { answer({std::nullopt, "unreachable"}); });
  auto* second = engine::GameObject::Create("second")->AddComponent<TimeManager>();
  EXPECT_TRUE(second->IsInitialized) << "a back-end error also sets the clock from the device";
}

TEST_F(GameClock, MidnightAlarmTriggersOncePerGameDayAndNamePerKey) {
  ServerSays(Utc(2026, 7, 1, 15, 0, 0));  // 00:00 on 2 July in Korea
  StartClock();
  EXPECT_TRUE(MidnightAlarmChecker::IsMidnightAlarmTimePassed("DailyBanner")) << "never triggered";
  // Checks and stores the trigger in one call, so it returns true once; IsMidnightAlarmTimePassed
  // only looks.
  EXPECT_TRUE(MidnightAlarmChecker::CheckAndTriggerMidnightAlarm("DailyBanner"));
  EXPECT_FALSE(MidnightAlarmChecker::IsMidnightAlarmTimePassed("DailyBanner"));
  // The key is the name plus "_Alarm", and the text is game time without a zone suffix.
  EXPECT_EQ(engine::PlayerPrefs::GetString("DailyBanner_Alarm"), "2026-07-02T00:00:00.0000000");
  // The steps add up: 1 + 6 + 16.9 = 23.9 hours, which ends at 23:54 on the same 2 July.
  for (double hours : {1.0, 6.0, 16.9}) {
    clock_->Advance(hours * 3600.0);
    EXPECT_FALSE(MidnightAlarmChecker::CheckAndTriggerMidnightAlarm("DailyBanner")) << "later that day";
  }
  EXPECT_TRUE(MidnightAlarmChecker::CheckAndTriggerMidnightAlarm("Attendance")) << "another name is its own";
  EXPECT_FALSE(MidnightAlarmChecker::CheckAndTriggerMidnightAlarm("Attendance"));

  // 0.11 hours is 6 minutes 36 seconds, so 23:54 becomes 00:00:36.
  clock_->Advance(0.11 * 3600.0);  // past 00:00 on 3 July
  EXPECT_EQ(Stamp(clock->GetNow()).substr(0, 10), "2026-07-03");
  EXPECT_TRUE(MidnightAlarmChecker::IsMidnightAlarmTimePassed("DailyBanner"));
  EXPECT_TRUE(MidnightAlarmChecker::CheckAndTriggerMidnightAlarm("DailyBanner"));
  EXPECT_FALSE(MidnightAlarmChecker::CheckAndTriggerMidnightAlarm("DailyBanner"));
  EXPECT_TRUE(ObscuredPrefsManager::GetAllKeysWithTypes().count("DailyBanner_Alarm")) << "through the save layer";
}

TEST_F(GameClock, StoredAlarmWithAZoneIsReadAsGameTime) {
  ServerSays(Utc(2026, 7, 1, 15, 30, 0));  // 00:30 on 2 July in Korea
  StartClock();
  // Written as game time though it says "Z": 2 July counts as the day of the trigger.
  ObscuredPrefsManager::Set<std::string>("Chat_Alarm", "2026-07-02T00:10:00.0000000Z");
  EXPECT_FALSE(MidnightAlarmChecker::IsMidnightAlarmTimePassed("Chat"));
  EXPECT_FALSE(MidnightAlarmChecker::CheckAndTriggerMidnightAlarm("Chat"));
  // Only 31 minutes before the current 00:30, but on the previous date. The change of day decides,
  // not the hours gone by.
  ObscuredPrefsManager::Set<std::string>("Chat_Alarm", "2026-07-01T23:59:00.0000000+09:00");
  EXPECT_TRUE(MidnightAlarmChecker::IsMidnightAlarmTimePassed("Chat"));
  ObscuredPrefsManager::Set<std::string>("Chat_Alarm", "not a time");
  EXPECT_TRUE(MidnightAlarmChecker::CheckAndTriggerMidnightAlarm("Chat")) << "an unreadable trigger counts as none";
}

}  // namespace

namespace {

// The stand-alone readings: the back end's time at UTC+9, as a date-time and as a quoted round-trip text;
// the device's time at UTC+9 when the back end fails.
TEST_F(GameClock, StandAloneKoreaTimeReadingsAndTheirFallback) {
  // 18:04:05 plus nine hours is 03:04:05 on the next day.
  ServerSays(Utc(2026, 1, 1, 18, 4, 5));
  auto* host = engine::GameObject::Create("Host")->AddComponent<TimeManager>();
  std::optional<DateTime> korea;
  std::string text;
  // The callbacks write to locals by reference, so both coroutines have to finish before the test
  // returns.
  host->StartCoroutine(TimeUtil::GetKoreaTimeFromPlayFab([&](DateTime t) { korea = t; }));
  host->StartCoroutine(TimeUtil::GetSafeKoreaTimeStringFromPlayFab([&](std::string s) { text = std::move(s); }));
  rt_->TickFrames(2);
  ASSERT_TRUE(korea);
  EXPECT_EQ(Stamp(*korea), "2026-01-02 03:04:05");
  EXPECT_EQ(korea->offsetMinutes, 540);
  // The quotation marks are part of the value.
  EXPECT_EQ(text, "\"2026-01-02T03:04:05.0000000+09:00\"");

  TimeManager::SetServerTimeSource([](auto answer) { answer({std::nullopt, "down"}); });
  const DateTime before = TimeManager::DeviceUtcNow();
  // Emptied so that the first round's results cannot satisfy the checks below.
  korea.reset();
  text.clear();
  host->StartCoroutine(TimeUtil::GetKoreaTimeFromPlayFab([&](DateTime t) { korea = t; }));
  host->StartCoroutine(TimeUtil::GetSafeKoreaTimeStringFromPlayFab([&](std::string s) { text = std::move(s); }));
  rt_->TickFrames(2);
  ASSERT_TRUE(korea);
  // UtcTicks puts both on one scale; `korea` carries a nine-hour offset and `before` does not.
  EXPECT_GE(korea->UtcTicks(), before.UtcTicks()) << "the device's clock";
  EXPECT_LT(korea->UtcTicks() - before.UtcTicks(), 60 * DateTime::kTicksPerSecond);
  EXPECT_EQ(korea->offsetMinutes, 540);
  // Guards the subtraction below: on a text shorter than seven characters the unsigned size would
  // wrap around.
  ASSERT_GE(text.size(), 10u);
  EXPECT_EQ(text.front(), '"');
  EXPECT_EQ(text.substr(text.size() - 7), "+09:00\"") << text;
}

}  // namespace
