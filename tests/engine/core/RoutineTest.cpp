/*
 * Runs coroutines on a host component under a clock that advances 0.1 s per Tick, so each wait can
 * be counted in frames. The helper routines report through a log, counter or flag owned by the
 * test, which starts them, ticks and compares. StartCoroutine itself runs a routine up to its
 * first wait, so a counter in a looping routine stands at 1 before the first Tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {
struct Host : Component {};

class Routines : public ::testing::Test {
 protected:
  Runtime rt{std::make_unique<FixedStepClock>(0.1)};
  // Members are initialised in declaration order, so rt has to stay above host: the object is
  // created in that Runtime.
  Host* host = GameObject::Create("host")->AddComponent<Host>();
  std::vector<std::string> log;
};

Routine IeSteps(std::vector<std::string>& log) {
  log.push_back("start");
  co_await WaitForNextFrame{};
  log.push_back("frame");
  co_await WaitForSeconds(0.25f);
  log.push_back("seconds");
}

// Only depth 0 waits and returns 1; every level above adds 1 on the way back, so depth 3 gives 1 +
// 1 + 1 + 1 = 4.
Task<int> IeValue(std::vector<std::string>& log, int depth) {
  if (depth == 0) {
    co_await WaitForNextFrame{};
    log.push_back("leaf");
    co_return 1;
  }
  int below = co_await IeValue(log, depth - 1);
  co_return below + 1;
}

Routine IeOuter(std::vector<std::string>& log, int* result) {
  *result = co_await IeValue(log, 3);
  log.push_back("outer resumed in frame " + std::to_string(Time::frameCount()));
}

Routine IeForever(int* ticks) {
  for (;;) {
    ++*ticks;
    co_await WaitForNextFrame{};
  }
}

// No level waits for a frame, so the whole chain has finished by the time StartCoroutine returns.
Routine IeDeep(int depth, int* reached) {
  if (depth == 0) {
    *reached = 1;
    co_return;
  }
  co_await IeDeep(depth - 1, reached);
}

Routine IeStopSelf(Host* host, int* after) {
  co_await WaitForNextFrame{};
  host->StopAllCoroutines();
  ++*after;  // runs on to the next wait, then the frame is freed
  co_await WaitForNextFrame{};
  ++*after;
}

Routine IeTimed(float seconds, bool realtime, bool* done) {
  if (realtime)
    co_await WaitForSecondsRealtime(seconds);
  else
    co_await WaitForSeconds(seconds);
  *done = true;
}
}  // namespace

TEST_F(Routines, RunsToFirstWaitInsideStartThenResumesAcrossFrames) {
  host->StartCoroutine(IeSteps(log));
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  rt.Tick();
  EXPECT_EQ(log.back(), "frame");
  rt.TickFrames(2);  // 0.2 s of the 0.25 s wait
  EXPECT_EQ(log.back(), "frame");
  // The wait began in the first frame, so this is the third frame after it: 0.3 s, past the 0.25 s
  // asked for.
  rt.Tick();
  EXPECT_EQ(log.back(), "seconds");
  EXPECT_EQ(host->routineCount(), 0u);
}

TEST_F(Routines, NestedTasksReturnValuesAndResumeTheCallerInTheSameFrame) {
  int result = 0;
  host->StartCoroutine(IeOuter(log, &result));
  rt.Tick();
  EXPECT_EQ(result, 4);
  EXPECT_EQ(log, (std::vector<std::string>{"leaf", "outer resumed in frame 1"}));
}

TEST_F(Routines, LongChainsOfNestedRoutinesDoNotGrowTheStack) {
  int reached = 0;
  host->StartCoroutine(IeDeep(200000, &reached));
  EXPECT_EQ(reached, 1);
}

TEST_F(Routines, ZeroSecondWaitStillYieldsOneFrame) {
  bool done = false;
  host->StartCoroutine(IeTimed(0, false, &done));
  EXPECT_FALSE(done);
  rt.Tick();
  EXPECT_TRUE(done);
}

TEST_F(Routines, TimeScaleZeroFreezesScaledWaitsButNotUnscaledOnes) {
  bool scaled = false, unscaled = false;
  host->StartCoroutine(IeTimed(0.3f, false, &scaled));
  host->StartCoroutine(IeTimed(0.3f, true, &unscaled));
  Time::SetTimeScale(0);
  rt.TickFrames(10);
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(unscaled);
  Time::SetTimeScale(1);
  // No scaled time passed during the freeze, so the whole 0.3 s is still due and takes three
  // frames.
  rt.TickFrames(3);
  EXPECT_TRUE(scaled);
}

TEST_F(Routines, DeactivatingTheOwnerMidWaitKillsAndFreesTheFrame) {
  int ticks = 0;
  Coroutine c = host->StartCoroutine(IeForever(&ticks));
  rt.Tick();
  EXPECT_TRUE(c.IsRunning());
  host->gameObject()->SetActive(false);
  EXPECT_FALSE(c.IsRunning());
  EXPECT_EQ(rt.scheduler().RunningCount(), 0u);
  rt.TickFrames(3);
  // One count inside StartCoroutine and one in the first Tick; the three frames after deactivation
  // add none.
  EXPECT_EQ(ticks, 2);
}

TEST_F(Routines, DisablingTheComponentKeepsItsRoutines) {
  int ticks = 0;
  host->StartCoroutine(IeForever(&ticks));
  host->SetEnabled(false);
  rt.TickFrames(2);
  // One count at the start plus one per frame: a disabled component still has its routines
  // resumed, unlike one on an inactive object.
  EXPECT_EQ(ticks, 3);
}

TEST_F(Routines, DestroyingTheOwnerKillsItsRoutines) {
  int ticks = 0;
  Coroutine c = host->StartCoroutine(IeForever(&ticks));
  GameObject::Destroy(host->gameObject());
  // Destroy is carried out during this Tick, after the routine has had one more turn, so the count
  // ends at 2 and not 1.
  rt.Tick();
  EXPECT_FALSE(c.IsRunning());
  rt.Tick();
  EXPECT_EQ(ticks, 2);
}

TEST_F(Routines, StoppingItselfWhileRunningIsSafe) {
  int after = 0;
  host->StartCoroutine(IeStopSelf(host, &after));
  rt.TickFrames(3);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(rt.scheduler().RunningCount(), 0u);
}

TEST_F(Routines, StopByNameAndByHandle) {
  int a = 0, b = 0;
  host->StartCoroutine(IeForever(&a), "a");
  Coroutine hb = host->StartCoroutine(IeForever(&b), "b");
  host->StopCoroutine("a");
  rt.Tick();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  host->StopCoroutine(hb);
  EXPECT_FALSE(hb.IsRunning());
}

TEST_F(Routines, WaitsForPredicatesOperationsAndOtherRoutines) {
  bool flag = false;
  auto op = std::make_shared<AsyncOperation>();
  std::vector<std::string> order;
  // The pointers are parameters because a coroutine copies its parameters into its frame, while a
  // lambda's captures stay in the lambda object and would have to outlive the routine there.
  auto ieUntil = [](bool* f, std::vector<std::string>* o) -> Routine {
    co_await WaitUntil([f] { return *f; });
    o->push_back("until");
  };
  auto ieOp = [](std::shared_ptr<AsyncOperation> op, std::vector<std::string>* o) -> Routine {
    auto done = co_await op;
    o->push_back(done->succeeded() ? "op ok" : "op failed");
  };
  Coroutine first = host->StartCoroutine(ieUntil(&flag, &order));
  host->StartCoroutine(ieOp(op, &order));
  auto ieAfter = [](Coroutine other, std::vector<std::string>* o) -> Routine {
    co_await other;
    o->push_back("after other");
  };
  // It waits on a routine that was started earlier and so finishes earlier in the same frame; all
  // three therefore resume in one Tick, in the order started.
  host->StartCoroutine(ieAfter(first, &order));
  rt.TickFrames(2);
  EXPECT_TRUE(order.empty());
  flag = true;
  op->Fail("boom");
  rt.Tick();
  EXPECT_EQ(order, (std::vector<std::string>{"until", "op failed", "after other"}));
}

TEST_F(Routines, InvokeRunsAfterItsDelayUnlessCancelled) {
  int calls = 0;
  host->Invoke([&] { ++calls; }, 0.2f);
  // Adds 10 rather than 1, so a failed cancel would show as 11 and could not be mistaken for the
  // other call.
  Coroutine cancelled = host->Invoke([&] { calls += 10; }, 0.2f);
  host->CancelInvoke(cancelled);
  rt.TickFrames(3);
  EXPECT_EQ(calls, 1);
}

TEST_F(Routines, FixedStepAndEndOfFrameWaits) {
  auto ie = [](std::vector<std::string>* o) -> Routine {
    co_await WaitForFixedUpdate{};
    o->push_back("fixed");
    co_await WaitForEndOfFrame{};
    o->push_back("end of frame " + std::to_string(Time::frameCount()));
  };
  host->StartCoroutine(ie(&log));
  rt.Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"fixed", "end of frame 1"}));
}

TEST_F(Routines, ExceptionInARoutineIsLoggedAndEndsIt) {
  LogCapture capture;
  auto ie = []() -> Routine {
    co_await WaitForNextFrame{};
    throw std::runtime_error("bad row");
  };
  // The name given here is what the log entry must contain, next to the exception's text; the
  // exception itself must not leave Tick.
  host->StartCoroutine(ie(), "IeParse");
  rt.Tick();
  EXPECT_TRUE(capture.Contains("IeParse"));
  EXPECT_TRUE(capture.Contains("bad row"));
  EXPECT_EQ(rt.scheduler().RunningCount(), 0u);
}
