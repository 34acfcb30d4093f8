/*
 * Checks the shared wait objects and the component that hosts routines. The first tests need no
 * runtime: they compare lengths and, for sharing, the addresses of the returned references. The
 * RoutineHost tests step a runtime by 0.05 s a tick and count resumptions, so their expectations
 * are exact numbers of ticks.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "foundation/CachedYields.h"
#include "foundation/CoroutineRunner.h"

using namespace engine;

TEST(CachedYieldsRounding, RoundsToTwentiethsWithTiesToEvenAndSharesOneObjectPerLength) {
  struct Case {
    float seconds;
    float expected;
  } cases[] = {
      {0.1f, 0.1f},  {0.125f, 0.1f}, {0.126f, 0.15f}, {0.01f, 0.0f}, {0.0f, 0.0f},   {-0.01f, 0.0f},
      {0.375f, 0.4f}, {0.625f, 0.6f}, {1.0f, 1.0f},   {60.0f, 60.0f}, {300.0f, 300.0f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(CachedYields::WaitForSeconds(c.seconds).seconds, c.expected) << c.seconds;
  // Equal lengths are not enough here: the addresses must match, which shows that rounding happens
  // before the cache lookup.
  EXPECT_EQ(&CachedYields::WaitForSeconds(0.125f), &CachedYields::WaitForSeconds(0.1f));
  EXPECT_EQ(&CachedYields::WaitForSeconds(0.01f), &CachedYields::WaitForSeconds(0.0f));
  EXPECT_EQ(&CachedYields::WaitForSeconds(-0.01f), &CachedYields::WaitForSeconds(0.0f)) << "-0 is the same entry";
  EXPECT_EQ(&CachedYields::WaitForSeconds(0.126f), &CachedYields::WaitForSeconds(0.15f));
  EXPECT_NE(&CachedYields::WaitForSeconds(0.15f), &CachedYields::WaitForSeconds(0.1f));
  EXPECT_FLOAT_EQ(CachedYields::WaitForSeconds(std::nanf("")).seconds, 0.0f) << "no NaN entry in the cache";
}

TEST(CachedYieldsNamed, EveryWaitTimeTypeGivesItsLengthAndOthersWarnAndGiveOneSecond) {
  const float expected[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 3.0f};
  for (int i = 0; i < 11; ++i)
    EXPECT_FLOAT_EQ(CachedYields::GetWaitForSeconds(static_cast<WaitTimeType>(i)).seconds, expected[i]) << i;
  EXPECT_EQ(&CachedYields::GetWaitForSeconds(WaitTimeType::ThreeSecond), &CachedYields::ThreeSeconds);

  // The named types run from 0 to 10, so 11 and -1 lie just outside either end. The capture is
  // made anew for both values, so one line is expected each time.
  for (int bad : {11, -1}) {
    LogCapture log;
    EXPECT_EQ(&CachedYields::GetWaitForSeconds(static_cast<WaitTimeType>(bad)), &CachedYields::OneSecond);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.lines()[0].text,
              "[CachedYields] Unhandled WaitTimeType: " + std::to_string(bad) + ". Returning OneSecond.");
  }
}

TEST(CachedYieldsRandom, DrawsOnlyTheFourShortWaitsAndEachOfThem) {
  std::set<const WaitForSeconds*> seen;
  // With four equally likely waits, the chance that 400 draws miss one of them is negligible. The
  // set holds addresses, so an equal length in another object would not match.
  for (int i = 0; i < 400; ++i) seen.insert(&CachedYields::GetRandomWait());
  EXPECT_EQ(seen, (std::set<const WaitForSeconds*>{&CachedYields::HalfOneTenthSecond, &CachedYields::OneTenthSecond,
                                                   &CachedYields::HalfPointTwoSecond, &CachedYields::PointTwoSecond}));
}

namespace {
struct Waiter : Component {
  int resumed = 0;
  // The coroutine keeps a reference, not a copy, so the wait must outlive the routine; the cached
  // objects do.
  Routine IeWait(const WaitForSeconds& wait) {
    co_await wait;
    ++resumed;
  }
};

class RoutineHost : public ::testing::Test {
 protected:
  void SetUp() override {
    // Empty builders are enough: the host test needs two scene names it can load, not their
    // content.
    SceneManager::RegisterBuilder("Loading", [](Scene&) {});
    SceneManager::RegisterBuilder("Game", [](Scene&) {});
  }
  Runtime rt{std::make_unique<FixedStepClock>(0.05)};
};

// The counter goes up after the last frame, so it also tells whether the routine ran to its end.
Routine IeCount(int* counter, int frames) {
  for (int i = 0; i < frames; ++i) co_await WaitForNextFrame{};
  ++*counter;
}
}  // namespace

TEST_F(RoutineHost, OneCachedWaitServesManyRoutinesAtOnce) {
  auto* a = GameObject::Create("a")->AddComponent<Waiter>();
  auto* b = GameObject::Create("b")->AddComponent<Waiter>();
  const WaitForSeconds& wait = CachedYields::WaitForSeconds(0.3f);
  a->StartCoroutine(a->IeWait(wait));
  rt.Tick();
  b->StartCoroutine(b->IeWait(wait));
  // The wait of 0.3 s is six ticks. Routine a has now had 1 + 5 = 6 and resumes; b has had 5, or
  // 0.25 s, and needs one more. Elapsed time must therefore be kept per routine and not in the
  // shared wait.
  rt.TickFrames(5);
  EXPECT_EQ(a->resumed, 1);
  EXPECT_EQ(b->resumed, 0) << "b started a frame later";
  rt.Tick();
  EXPECT_EQ(b->resumed, 1);
}

TEST_F(RoutineHost, HostSurvivesSceneLoadsAndIsRemadeWhenDestroyed) {
  // Nothing in the fixture creates the host, so asking for the instance has to make it.
  CoroutineRunner* host = CoroutineRunner::Instance();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->gameObject()->name(), "CoroutineRunner");
  EXPECT_EQ(CoroutineRunner::Instance(), host);

  int done = 0;
  host->RunCoroutine(IeCount(&done, 3));
  SceneManager::LoadScene("Loading");
  rt.Tick();
  SceneManager::LoadScene("Game");
  rt.TickFrames(3);
  EXPECT_EQ(done, 1) << "the routine outlived two scene loads";
  EXPECT_EQ(CoroutineRunner::Instance(), host);

  const ObjectId hostId = host->id();  // the new host may take the freed one's address
  GameObject::Destroy(host->gameObject());
  rt.Tick();
  CoroutineRunner* again = CoroutineRunner::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->id() == hostId);
}

TEST_F(RoutineHost, WaitAndCallbackResumeAfterTheRoutineEnds) {
  int done = 0, callbacks = 0, waited = 0, first = 0;
  CoroutineRunner* host = CoroutineRunner::Instance();
  host->RunCoroutineWithCallback(IeCount(&first, 2), [&] {
    EXPECT_EQ(first, 1) << "the callback comes after the routine";
    ++callbacks;
  });
  // A null callback is accepted, and the routine still runs to its end.
  host->RunCoroutineWithCallback(IeCount(&done, 1), nullptr);
  auto* waiter = GameObject::Create("w")->AddComponent<Waiter>();
  // The lambda captures nothing and takes pointers as parameters, because parameters are copied
  // into the coroutine frame, whereas captures would die with the temporary lambda at the first
  // suspension.
  waiter->StartCoroutine([](CoroutineRunner* h, int* d, int* w) -> Routine {
    co_await h->RunCoroutineAndWait(IeCount(d, 4));
    ++*w;
  }(host, &done, &waited));
  // Three ticks cover the two-frame routine and its callback but not the four-frame one that the
  // waiter awaits. After six, both users of done have finished, hence 2.
  rt.TickFrames(3);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(waited, 0);
  rt.TickFrames(3);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(waited, 1);
}
