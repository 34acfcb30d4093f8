// The development countdown: the year from an internet clock's Date header, the label once a second, the
// end shown at once when it has already passed, and a failed request logged.

#include <gtest/gtest.h>

#include <memory>

#include "../PopupTestScene.h"
#include "engine/base/HttpClient.h"
#include "engine/base/Log.h"
#include "platform/PlayFabSettings.h"
#include "tests/engine/base/LoopbackHttpServer.h"
#include "ui/dev/CountdownTimer.h"

namespace {

using engine::DateTime;

// Runs the countdown against a real HTTP client and a loopback server, with the device clock
// replaced by a value the test sets. On activation the timer asks the server for its Date header,
// takes the year from it and aims at 28 February, 00:00 UTC. The label then shows the time between
// the device clock and that target. The client's answers are delivered at the start of a frame, so
// the tests have to let time run before they look.
class CountdownTimerTest : public PopupScene {
 protected:
  void SetUp() override {
    PopupScene::SetUp();
    http_ = std::make_unique<engine::HttpClient>(rt_->mainThread(), engine::HttpDelivery::Deterministic);
    engine::HttpClient* http = http_.get();
    // The hook holds a plain pointer to the client, so no frame may run once http_ is reset.
    rt_->AddHook(engine::Phase::FrameStart, [http] { http->BeginFrame(); });
    PlayFab::PlayFabSettings::http = http;
  }
  void TearDown() override {
    // The shared setting is cleared before the client it points to is destroyed, and the client
    // goes before the scene whose main thread it was given.
    PlayFab::PlayFabSettings::http = nullptr;
    http_.reset();
    PopupScene::TearDown();
  }
  // A timer whose internet clock answers with that Date header (none: 404) and whose device reads `now`.
  CountdownTimer* Timer(const char* dateHeader, DateTime* now) {
    server_.Route("HEAD", "/", [dateHeader](const test::LoopbackHttpServer::Request&) {
      test::LoopbackHttpServer::Response r;
      if (dateHeader) r.headers.push_back({"Date", dateHeader});
      else r.status = 404;
      return r;
    });
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("Countdown", canvases->canvas.get());
    // Inactive until the address and the clock are set, because activation starts the request.
    go->SetActive(false);
    auto* timer = go->AddComponent<CountdownTimer>();
    timer->countdownText = go->AddComponent<engine::Text>();
    timer->timeSourceUrl = server_.Url("/");
    // Reads through the pointer at each call, so a test moves the device clock by assigning to its
    // own variable, which must outlive the timer's reads.
    timer->deviceUtcNow = [now] { return *now; };
    go->SetActive(true);
    return timer;
  }
  // Dereferences the result unchecked, so it takes real dates only.
  static DateTime Utc(int y, int mo, int d, int h, int mi, int s) {
    return *DateTime::FromParts(y, mo, d, h, mi, s, 0, engine::DateTimeZone::Utc);
  }

  std::unique_ptr<engine::HttpClient> http_;
  test::LoopbackHttpServer server_;
};

TEST_F(CountdownTimerTest, CountsDownToTheEndOfFebruaryOfTheInternetClocksYearOnceASecond) {
  // The device says 2027 but the header says 2026, so the target is 28 February 2026, long past on
  // this clock.
  DateTime now = Utc(2027, 2, 26, 22, 58, 30);
  CountdownTimer* timer = Timer("Tue, 30 Dec 2026 19:20:01 GMT", &now);  // the device's own year differs
  Seconds(0.1);
  EXPECT_EQ(timer->targetDateTime, Utc(2026, 2, 28, 0, 0, 0));
  EXPECT_EQ(timer->countdownText->text(), "00:00:00:00") << "already past: the end at once";

  // From 26 February 22:58:30, one day leads to the 27th at the same time, and 1 hour, 1 minute
  // and 30 seconds more reach midnight.
  now = Utc(2026, 2, 26, 22, 58, 30);
  timer = Timer("Mon, 26 Jan 2026 10:00:00 GMT", &now);
  Seconds(0.1);
  EXPECT_EQ(timer->countdownText->text(), "남은 개발시간 1일 1시간 1분 30초 남음");
  // Seconds() moves the runtime but not this clock, so both are advanced: the clock for the value,
  // the runtime for the next label update.
  now = Utc(2026, 2, 26, 22, 58, 31);
  Seconds(1);
  EXPECT_EQ(timer->countdownText->text(), "남은 개발시간 1일 1시간 1분 29초 남음");
}

TEST_F(CountdownTimerTest, AnInternetClockWithoutAnAnswerIsLoggedAndShowsNothing) {
  DateTime now = Utc(2026, 1, 1, 0, 0, 0);
  engine::LogCapture log;
  CountdownTimer* timer = Timer(nullptr, &now);
  // The server answers 404 without a Date header, so there is no year to count to and the label
  // stays empty.
  Seconds(0.1);
  EXPECT_TRUE(log.Contains("인터넷 시간을 가져오는 데 실패했습니다."));
  EXPECT_EQ(timer->countdownText->text(), "");
}

TEST(CountdownTimerDates, OnlyTheHttpDateFormReads) {
  struct Case {
    const char* text;
    // The refused forms are the older dashed date, an unknown month name, a day that February
    // lacks and an empty text.
    bool reads;
  } cases[] = {{"Sun, 06 Nov 1994 08:49:37 GMT", true},
               {"Sunday, 06-Nov-94 08:49:37 GMT", false},
               {"Sun, 06 Nox 1994 08:49:37 GMT", false},
               {"Sun, 31 Feb 1994 08:49:37 GMT", false},
               {"", false}};
  for (const Case& c : cases) EXPECT_EQ(CountdownTimer::ParseHttpDate(c.text).has_value(), c.reads) << c.text;
  EXPECT_EQ(*CountdownTimer::ParseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT"),
            *DateTime::FromParts(1994, 11, 6, 8, 49, 37, 0, engine::DateTimeZone::Utc));
}

}  // namespace
