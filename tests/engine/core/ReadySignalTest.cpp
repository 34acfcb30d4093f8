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

// A manager of a scene: becomes ready in a given frame, in Update or (after the routines) in LateUpdate.
// Its readiness goes with it when its scene goes: it never lowers the signal itself.
struct Keeper : Component {
  long readyFrame = -1;  // never when negative
  bool late = false;
  bool ready = false;
  void Become() {
    ready = true;
    keeperReady.Raise(this);
  }
  void Update() override {
    if (!late && static_cast<long>(Time::frameCount()) == readyFrame) Become();
  }
  void LateUpdate() override {
    if (late && static_cast<long>(Time::frameCount()) == readyFrame) Become();
  }
};
struct Host : Component {};

// The way waits looked for a manager before: find it and read its flag, every frame.
bool KeeperPolled() {
  const Keeper* keeper = FindObjectOfType<Keeper>();
  return keeper && keeper->ready;
}

Routine IePolled(std::vector<std::string>& log) {
  co_await WaitUntil(&KeeperPolled);
  log.push_back("polled@" + std::to_string(Time::frameCount()));
}
Routine IeSignalled(std::vector<std::string>& log) {
  co_await WaitForSignal{&keeperReady};
  log.push_back("signalled@" + std::to_string(Time::frameCount()));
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

  GameObject* hostObject = GameObject::Create("Host");
  GameObject::DontDestroyOnLoad(hostObject);
  Host* host = hostObject->AddComponent<Host>();
  std::vector<std::string> log;
  host->StartCoroutine(IePolled(log));
  host->StartCoroutine(IeSignalled(log));
  const long start = static_cast<long>(Time::frameCount());
  for (long frame = start; frame < start + 12; ++frame) {
    if (frame == c.sceneChangeFrame) SceneManager::LoadScene("Second");
    rt.Tick();
  }
  ASSERT_EQ(!log.empty(), c.resumes) << ::testing::PrintToString(log);
  if (log.empty()) return;
  const std::string frame = log[0].substr(log[0].find('@'));
  EXPECT_EQ(log, (std::vector<std::string>{"polled" + frame, "signalled" + frame}));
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
