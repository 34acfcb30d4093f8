/*
 * Loads and unloads scenes whose content comes from registered builder functions, and checks which
 * objects and which active scene remain. Requests are made between frames and take effect in the
 * next Tick, so each test asks, ticks and then looks objects up by name. A request for an
 * unregistered name is the exception: it fails at once.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {
class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    // An object created inside a builder belongs to the scene being built, which is why unloading
    // "Loading" later removes LoadingRoot.
    SceneManager::RegisterBuilder("Loading", [](Scene&) { GameObject::Create("LoadingRoot"); });
    SceneManager::RegisterBuilder("Game", [](Scene&) { GameObject::Create("GameRoot"); });
  }
  Runtime rt;
};
}  // namespace

TEST_F(Scenes, SingleLoadReplacesEveryOtherSceneButThePersistentOne) {
  GameObject* keep = GameObject::Create("keep");
  GameObject::DontDestroyOnLoad(keep);
  // Ref tests false once its object is destroyed, so it can be checked after the load where a raw
  // pointer would dangle.
  Ref<GameObject> gone = GameObject::Create("gone");
  SceneManager::LoadScene("Loading");
  rt.Tick();
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Loading");
  EXPECT_FALSE(gone);
  EXPECT_NE(GameObject::Find("keep"), nullptr);
  EXPECT_NE(GameObject::Find("LoadingRoot"), nullptr);
}

TEST_F(Scenes, HeldAdditiveLoadStopsAtNinetyPercentUntilAllowed) {
  SceneManager::LoadScene("Loading");
  rt.Tick();
  auto op = SceneManager::LoadSceneAsync("Game", LoadSceneMode::Additive);
  op->allowSceneActivation = false;
  rt.TickFrames(10);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(GameObject::Find("GameRoot"), nullptr);
  // The builder has not run while the load was held; lifting the hold lets the next Tick run it
  // and complete the operation.
  op->allowSceneActivation = true;
  rt.Tick();
  EXPECT_TRUE(op->isDone());
  EXPECT_NE(GameObject::Find("GameRoot"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Loading") << "additive loads keep the active scene";
  auto unload = SceneManager::UnloadSceneAsync("Loading");
  rt.Tick();
  EXPECT_TRUE(unload->succeeded());
  EXPECT_EQ(GameObject::Find("LoadingRoot"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Game");
}

TEST_F(Scenes, UnknownSceneFailsTheOperation) {
  LogCapture capture;
  auto op = SceneManager::LoadSceneAsync("Nowhere");
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->succeeded());
  EXPECT_TRUE(capture.Contains("Nowhere"));
}
