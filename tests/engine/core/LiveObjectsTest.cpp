#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LiveObjects.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {
struct Screen : Component {};
struct SpecialScreen : Screen {};
struct Other : Component {};

std::vector<std::string> Names(const std::vector<Screen*>& found) {
  std::vector<std::string> out;
  for (const Screen* s : found) out.push_back(s->name() + (dynamic_cast<const SpecialScreen*>(s) ? "*" : ""));
  return out;
}

// The filed search must answer as the walk of the scenes does, in the same order.
void ExpectSameAsTheWalk() {
  for (bool inactive : {false, true}) {
    EXPECT_EQ(Names(FindLiveObjectsOfType<Screen>(inactive)), Names(FindObjectsOfType<Screen>(inactive)))
        << (inactive ? "with inactive" : "active only");
    EXPECT_EQ(FindLiveObjectOfType<Screen>(inactive), FindObjectOfType<Screen>(inactive));
  }
}
}  // namespace

TEST(LiveObjects, FindsWhatTheSceneWalkFindsInItsOrder) {
  Runtime rt;
  SceneManager::RegisterBuilder("Game", [](Scene&) {});
  SceneManager::LoadScene("Game");
  rt.Tick();
  GameObject* canvas = GameObject::Create("canvas");
  // Created out of scene order: a later root, a child placed before an earlier sibling, a derived class.
  GameObject* late = GameObject::Create("late");
  late->AddComponent<Screen>();
  GameObject* b = GameObject::Create("b", &canvas->transform());
  b->AddComponent<SpecialScreen>();
  GameObject* a = GameObject::Create("a", &canvas->transform());
  a->AddComponent<Screen>();
  a->transform().SetSiblingIndex(0);
  GameObject::Create("deep", &a->transform())->AddComponent<Screen>();
  b->AddComponent<Screen>();  // two on one object: in the order attached
  GameObject::Create("other")->AddComponent<Other>();
  ExpectSameAsTheWalk();
  EXPECT_EQ(Names(FindLiveObjectsOfType<Screen>()), (std::vector<std::string>{"a", "deep", "b*", "b", "late"}));

  GameObject* kept = GameObject::Create("kept");
  kept->AddComponent<Screen>();
  GameObject::DontDestroyOnLoad(kept);
  a->SetActive(false);  // hides "deep" too
  ExpectSameAsTheWalk();

  GameObject::Destroy(b);
  GameObject::Destroy(late->GetComponent<Screen>());
  rt.Tick();
  ExpectSameAsTheWalk();

  SceneManager::LoadScene("Game");  // only the persistent one stays
  rt.Tick();
  ExpectSameAsTheWalk();
  EXPECT_EQ(Names(FindLiveObjectsOfType<Screen>()), std::vector<std::string>{"kept"});
}
