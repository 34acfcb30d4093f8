/*
 * Checks how a singleton lookup finds, remembers and lets go of its instance while objects and
 * scenes come and go. Each test opens a scene through the fixture, adds a probe component and
 * compares what Instance() returns with the object it made. Two probes cover the two ways of being
 * found: one keeps the base class's creation step, the other replaces it and depends on the
 * search. Scene loads and destruction are each followed by a tick before the result is read.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "foundation/Singleton.h"

using namespace engine;

namespace {
struct SceneManagerProbe : Singleton<SceneManagerProbe> {};

// A manager with its own creation step, which does not cache itself: only the search finds it.
struct OwnAwakeProbe : Singleton<OwnAwakeProbe> {
  int awakes = 0;
  void Awake() override { ++awakes; }
};

// GoogleTest builds a new fixture for each test, so the runtime is new each time and already
// exists when SetUp registers the builders.
class SingletonLookup : public ::testing::Test {
 protected:
  // Runs before each test, which also puts the empty "Game" builder back after a test has
  // registered its own.
  void SetUp() override {
    SceneManager::RegisterBuilder("Login", [](Scene&) {});
    SceneManager::RegisterBuilder("Game", [](Scene&) {});
  }
  // The load is followed by one frame, so callers can use the new scene as soon as this returns.
  void Open(const char* scene) {
    SceneManager::LoadScene(scene);
    rt.Tick();
  }
  Runtime rt{std::make_unique<FixedStepClock>(0.02)};
};
}  // namespace

TEST_F(SingletonLookup, CachedWhileAliveAndSearchedAgainOnceDestroyed) {
  Open("Game");
  GameObject* first = GameObject::Create("first");
  auto* a = first->AddComponent<SceneManagerProbe>();
  EXPECT_EQ(SceneManagerProbe::Instance(), a);
  EXPECT_EQ(SceneManagerProbe::Instance(), a);

  GameObject::Destroy(first);
  rt.Tick();
  EXPECT_EQ(SceneManagerProbe::Instance(), nullptr) << "outside Login a missing manager stays missing";
  EXPECT_EQ(FindObjectOfType<SceneManagerProbe>(), nullptr) << "and none is created";

  auto* b = GameObject::Create("second")->AddComponent<SceneManagerProbe>();
  EXPECT_EQ(SceneManagerProbe::Instance(), b);
}

TEST_F(SingletonLookup, SceneChangeMakesTheNextCallFindTheNewScenesObject) {
  // Takes the place of the empty builder, so each load of "Game" brings its own manager.
  SceneManager::RegisterBuilder("Game", [](Scene&) { GameObject::Create("mgr")->AddComponent<OwnAwakeProbe>(); });
  Open("Game");
  OwnAwakeProbe* before = OwnAwakeProbe::Instance();
  ASSERT_NE(before, nullptr) << "found by the search though its creation step did not cache it";
  const ObjectId beforeId = before->id();  // the new scene's object may take the freed one's address
  Open("Game");
  OwnAwakeProbe* after = OwnAwakeProbe::Instance();
  ASSERT_NE(after, nullptr);
  EXPECT_FALSE(after->id() == beforeId);
  // The count belongs to the object, so 1 means the second scene's manager was created once, not
  // that the first one was carried over.
  EXPECT_EQ(after->awakes, 1);
}

TEST_F(SingletonLookup, InactiveObjectsAreNotFound) {
  Open("Game");
  GameObject* go = GameObject::Create("hidden");
  go->SetActive(false);
  go->AddComponent<OwnAwakeProbe>();
  // This miss must not be remembered: the same call has to succeed once the object is active.
  EXPECT_EQ(OwnAwakeProbe::Instance(), nullptr);
  go->SetActive(true);
  EXPECT_NE(OwnAwakeProbe::Instance(), nullptr);
}

TEST_F(SingletonLookup, LoginCreatesExactlyOne) {
  Open("Login");
  OwnAwakeProbe* made = OwnAwakeProbe::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(OwnAwakeProbe::Instance(), made);
  EXPECT_EQ(FindObjectsOfType<OwnAwakeProbe>().size(), 1u);
  EXPECT_EQ(made->awakes, 1) << "its own creation step ran once";
  EXPECT_EQ(made->gameObject()->scene()->name(), "Login");
}

TEST_F(SingletonLookup, NewestInstanceWinsThroughTheCreationStep) {
  Open("Game");
  auto* a = GameObject::Create("a")->AddComponent<SceneManagerProbe>();
  EXPECT_EQ(SceneManagerProbe::Instance(), a);
  // No tick runs between the two lookups, so the newer instance has to take over during
  // AddComponent itself.
  auto* b = GameObject::Create("b")->AddComponent<SceneManagerProbe>();
  EXPECT_EQ(SceneManagerProbe::Instance(), b);
}

TEST_F(SingletonLookup, PauseAndResumeReapplyTheOrientationSettings) {
  Open("Game");
  GameObject::Create("m")->AddComponent<SceneManagerProbe>();
  for (bool paused : {true, false}) {
    // Every setting starts each pass at the opposite of what is expected. Without this reset the
    // resume pass would succeed on what the pause pass left behind.
    Screen::SetOrientation(ScreenOrientation::Portrait);
    Screen::autorotateToPortrait = Screen::autorotateToPortraitUpsideDown = true;
    Screen::autorotateToLandscapeLeft = Screen::autorotateToLandscapeRight = false;
    rt.SetPaused(paused);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::AutoRotation);
    EXPECT_FALSE(Screen::autorotateToPortrait);
    EXPECT_FALSE(Screen::autorotateToPortraitUpsideDown);
    EXPECT_TRUE(Screen::autorotateToLandscapeLeft);
    EXPECT_TRUE(Screen::autorotateToLandscapeRight);
  }
}
