#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ReadySignal.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
ReadySignal keeperReady;
ReadySignal otherReady;

// A manager of a scene: becomes ready in a given frame, in Update or (after the routines) in LateUpdate.
// Its readiness goes with it when its scene goes: it never lowers the signal itself.
template <ReadySignal* Signal>
struct KeeperOf : Component {
  long readyFrame = -1;  // never when negative
  bool late = false;
  bool ready = false;
  void Become() {
    ready = true;
    Signal->Raise(this);
  }
  void Update() override {
    if (!late && static_cast<long>(Time::frameCount()) == readyFrame) Become();
  }
  void LateUpdate() override {
    if (late && static_cast<long>(Time::frameCount()) == readyFrame) Become();
  }
};
using Keeper = KeeperOf<&keeperReady>;
using OtherKeeper = KeeperOf<&otherReady>;
struct Host : Component {};

// The way waits looked for a manager before: find it and read its flag, every frame.
template <class K>
bool Polled() {
  const K* keeper = FindObjectOfType<K>();
  return keeper && keeper->ready;
}
bool KeeperPolled() { return Polled<Keeper>(); }
bool BothPolled() { return Polled<Keeper>() && Polled<OtherKeeper>(); }

Routine IePolled(std::vector<std::string>& log) {
  co_await WaitUntil(&KeeperPolled);
  log.push_back("polled@" + std::to_string(Time::frameCount()));
}
Routine IeSignalled(std::vector<std::string>& log) {
  co_await WaitForSignal{&keeperReady};
  log.push_back("signalled@" + std::to_string(Time::frameCount()));
}
Routine IeBothPolled(std::vector<std::string>& log) {
  co_await WaitUntil(&BothPolled);
  log.push_back("polled@" + std::to_string(Time::frameCount()));
}
Routine IeBothSignalled(std::vector<std::string>& log) {
  co_await WaitForSignals{&keeperReady, &otherReady};
  log.push_back("signalled@" + std::to_string(Time::frameCount()));
}

// Runs `ticks` frames, asking for the second scene in `sceneChangeFrame`; then checks that the polled wait
// and the signalled one (started in that order) resumed in the same frame in that order, or neither did.
void ExpectResumedTogether(Runtime& rt, long sceneChangeFrame, bool resumes, std::vector<std::string>& log,
                           Routine polled, Routine signalled) {
  GameObject* hostObject = GameObject::Create("Host");
  GameObject::DontDestroyOnLoad(hostObject);
  Host* host = hostObject->AddComponent<Host>();
  host->StartCoroutine(std::move(polled));
  host->StartCoroutine(std::move(signalled));
  const long start = static_cast<long>(Time::frameCount());
  for (long frame = start; frame < start + 12; ++frame) {
    if (frame == sceneChangeFrame) SceneManager::LoadScene("Second");
    rt.Tick();
  }
  ASSERT_EQ(!log.empty(), resumes) << ::testing::PrintToString(log);
  if (log.empty()) return;
  const std::string frame = log[0].substr(log[0].find('@'));
  EXPECT_EQ(log, (std::vector<std::string>{"polled" + frame, "signalled" + frame}));
}

struct Case {
  const char* name;
  long readyFrame;       // the first scene's keeper; negative: never
  bool late;             // ready after the routines of its frame
  long sceneChangeFrame; // the frame asking for the second scene; negative: none
  long secondReady;      // the second scene's keeper; negative: never
  bool resumes;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SignalledWait : public ::testing::TestWithParam<Case> {};
}  // namespace

// Each case runs a polled and a signalled wait side by side, started in that order: they must resume in the
// same frame, in that order, or stay waiting together.
TEST_P(SignalledWait, ResumesInTheFrameAPolledWaitWould) {
  const Case c = GetParam();
  keeperReady.Lower(nullptr);
  Runtime rt{std::make_unique<FixedStepClock>(0.02)};
  SceneManager::RegisterBuilder("First", [c](Scene&) {
    Keeper* keeper = GameObject::Create("Keeper")->AddComponent<Keeper>();
    keeper->readyFrame = c.readyFrame;
    keeper->late = c.late;
  });
  SceneManager::RegisterBuilder("Second", [c](Scene&) {
    GameObject::Create("Keeper")->AddComponent<Keeper>()->readyFrame = c.secondReady;
  });
  SceneManager::LoadScene("First");
  rt.Tick();
  if (c.readyFrame == 0) FindObjectOfType<Keeper>()->Become();  // ready before anyone waits

  std::vector<std::string> log;
  ExpectResumedTogether(rt, c.sceneChangeFrame, c.resumes, log, IePolled(log), IeSignalled(log));
}

INSTANTIATE_TEST_SUITE_P(
    Waits, SignalledWait,
    ::testing::Values(Case{"ReadyBefore", 0, false, -1, -1, true}, Case{"ReadyLater", 5, false, -1, -1, true},
                      Case{"ReadyLaterAfterTheRoutines", 5, true, -1, -1, true},
                      Case{"NeverReady", -1, false, -1, -1, false},
                      Case{"SceneChangedBeforeReady", -1, false, 3, 7, true},
                      Case{"ReadyJustBeforeTheSceneGoes", 4, true, 4, -1, false},
                      Case{"SceneChangedToOneNeverReady", -1, false, 3, -1, false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

namespace {
struct Ready {
  long frame;  // 0: before anyone waits; negative: never
  bool late;   // after the routines of its frame
};
struct PairCase {
  const char* name;
  Ready first, other;              // the first scene's two managers
  long sceneChangeFrame;           // the frame asking for the second scene; negative: none
  Ready secondFirst, secondOther;  // the second scene's two managers
  bool resumes;
};
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

template <class K>
void AddKeeper(Ready ready) {
  K* keeper = GameObject::Create("Keeper")->AddComponent<K>();
  keeper->readyFrame = ready.frame;
  keeper->late = ready.late;
}

class SignalledPairWait : public ::testing::TestWithParam<PairCase> {};
}  // namespace

// A wait on two signals at once resumes with a polled `a && b`: in the frame the later one is raised, in
// the routine order, never a frame after it.
TEST_P(SignalledPairWait, ResumesInTheFrameAPolledConjunctionWould) {
  const PairCase c = GetParam();
  keeperReady.Lower(nullptr);
  otherReady.Lower(nullptr);
  Runtime rt{std::make_unique<FixedStepClock>(0.02)};
  SceneManager::RegisterBuilder("First", [c](Scene&) {
    AddKeeper<Keeper>(c.first);
    AddKeeper<OtherKeeper>(c.other);
  });
  SceneManager::RegisterBuilder("Second", [c](Scene&) {
    AddKeeper<Keeper>(c.secondFirst);
    AddKeeper<OtherKeeper>(c.secondOther);
  });
  SceneManager::LoadScene("First");
  rt.Tick();
  if (c.first.frame == 0) FindObjectOfType<Keeper>()->Become();
  if (c.other.frame == 0) FindObjectOfType<OtherKeeper>()->Become();
  std::vector<std::string> log;
  ExpectResumedTogether(rt, c.sceneChangeFrame, c.resumes, log, IeBothPolled(log), IeBothSignalled(log));
}

constexpr Ready kBefore{0, false}, kNever{-1, false};
INSTANTIATE_TEST_SUITE_P(
    Waits, SignalledPairWait,
    ::testing::Values(PairCase{"BothBefore", kBefore, kBefore, -1, kNever, kNever, true},
                      PairCase{"OneBeforeTheOtherLater", kBefore, {6, false}, -1, kNever, kNever, true},
                      PairCase{"OneThenTheOtherInLaterFrames", {3, false}, {7, false}, -1, kNever, kNever, true},
                      PairCase{"TheOtherFirst", {8, false}, {4, false}, -1, kNever, kNever, true},
                      PairCase{"BothInOneFrame", {5, false}, {5, false}, -1, kNever, kNever, true},
                      PairCase{"TheLaterOneAfterTheRoutines", {3, false}, {6, true}, -1, kNever, kNever, true},
                      PairCase{"OneNever", {3, false}, kNever, -1, kNever, kNever, false},
                      PairCase{"OneReadyThenItsSceneGoes", {2, false}, kNever, 4, kNever, {6, false}, false},
                      PairCase{"BothReadyAgainInTheNextScene", {2, false}, kNever, 4, {7, false}, {5, true}, true},
                      PairCase{"TheLastOneJustBeforeTheSceneGoes", {2, false}, {4, true}, 4, kNever, kNever, false}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });
