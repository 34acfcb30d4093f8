/*
 * Records component callbacks as text and compares their exact order across creation, activation,
 * ticks and destruction. Probes append to one shared list, which the fixture empties before each
 * test and tests empty again between phases. Creating or activating an object triggers callbacks
 * at once, while Start, the updates and destruction wait for a tick. Further tests cover object
 * lookups, the compile-time record of overridden callbacks, and type searches that must not
 * remember an earlier miss.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {
// Global because components have no link to the fixture; without the clear in SetUp, entries would
// leak from one test into the next.
std::vector<std::string> events;

// The tag identifies which object made an entry, so the order between several objects can be
// checked too.
struct Probe : Component {
  std::string tag;
  explicit Probe(std::string t) : tag(std::move(t)) {}
  void Awake() override { events.push_back(tag + ".Awake"); }
  void OnEnable() override { events.push_back(tag + ".OnEnable"); }
  void Start() override { events.push_back(tag + ".Start"); }
  void Update() override { events.push_back(tag + ".Update"); }
  void FixedUpdate() override { events.push_back(tag + ".FixedUpdate"); }
  void LateUpdate() override { events.push_back(tag + ".LateUpdate"); }
  void OnDisable() override { events.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { events.push_back(tag + ".OnDestroy"); }
};

// Creates another object from inside its Update.
struct Spawner : Component {
  // Limits the spawner to one child; otherwise every frame would add another and change the
  // expected list.
  bool spawned = false;
  void Update() override {
    events.push_back("spawner.Update");
    if (!spawned) {
      spawned = true;
      // Awake and OnEnable of the new probe run inside this call, so they are logged directly
      // after the spawner's own entry.
      GameObject::Create("child")->AddComponent<Probe>("late");
    }
  }
};

// Counts calls and logs nothing, so it can be used without altering an expected event order.
struct OnlyUpdate : Component {
  int updates = 0;
  void Update() override { ++updates; }
};

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { events.clear(); }
  // The clock advances 0.02 s per frame, so one FixedUpdate entry is expected in every tick.
  // Another step size would change the event lists and the frame counts used for delays.
  Runtime rt{std::make_unique<FixedStepClock>(0.02)};  // one fixed step per frame
};
}  // namespace

TEST_F(Lifecycle, AwakeAndOnEnableRunInsideCreationThenStartBeforeFirstUpdate) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Probe>("a");
  EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  events.clear();
  rt.Tick();
  EXPECT_EQ(events, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, ObjectsCreatedInACallbackJoinTheNextFrame) {
  GameObject::Create("s")->AddComponent<Spawner>();
  rt.Tick();
  EXPECT_EQ(events, (std::vector<std::string>{"spawner.Update", "late.Awake", "late.OnEnable"}));
  events.clear();
  rt.Tick();
  // The late object now gets Start before its first FixedUpdate. In the Update phase the spawner
  // still comes first, as it was created earlier.
  EXPECT_EQ(events, (std::vector<std::string>{"late.Start", "late.FixedUpdate", "spawner.Update", "late.Update",
                                              "late.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectDefersAwakeUntilActivated) {
  GameObject* parent = GameObject::Create("p");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("c", &parent->transform());
  child->AddComponent<Probe>("c");
  EXPECT_TRUE(events.empty());
  // The child was never switched off itself; its parent's state alone makes it inactive in the
  // hierarchy.
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  events.clear();
  parent->SetActive(false);
  EXPECT_EQ(events, (std::vector<std::string>{"c.OnDisable"}));
  events.clear();
  // The parent was switched off again before any tick, so the child was awake and enabled for a
  // while but never received Start.
  rt.Tick();
  EXPECT_TRUE(events.empty()) << "an inactive object gets no callbacks";
}

TEST_F(Lifecycle, DestroyIsDeferredAndHandlesReadNullAfter) {
  GameObject* go = GameObject::Create("a");
  Probe* p = go->AddComponent<Probe>("a");
  GameObject::Create("kid", &go->transform())->AddComponent<Probe>("kid");
  // These handles can be tested after the object is gone, which the raw pointers cannot: they
  // dangle once the tick has destroyed it.
  Ref<GameObject> goRef = go;
  Ref<Probe> probeRef = p;
  rt.Tick();
  // Drops the creation and first-frame entries, Start included, so that only the final frame is
  // compared.
  events.clear();
  GameObject::Destroy(go);
  EXPECT_TRUE(goRef) << "still alive until the end of the frame";
  rt.Tick();
  EXPECT_FALSE(goRef);
  EXPECT_FALSE(probeRef);
  // Still updated during its last frame, then disabled and destroyed, children first.
  std::vector<std::string> expect{"a.FixedUpdate", "kid.FixedUpdate", "a.Update", "kid.Update", "a.LateUpdate",
                                  "kid.LateUpdate", "kid.OnDisable", "kid.OnDestroy", "a.OnDisable", "a.OnDestroy"};
  EXPECT_EQ(events, expect);
}

TEST_F(Lifecycle, DestroyAfterDelayAndDestroyOfAComponent) {
  GameObject* go = GameObject::Create("a");
  Ref<Probe> probe = go->AddComponent<Probe>("a");
  Ref<OnlyUpdate> other = go->AddComponent<OnlyUpdate>();
  // Destroying one component leaves its object and the other component alive.
  GameObject::Destroy(probe.get());
  rt.Tick();
  EXPECT_FALSE(probe);
  EXPECT_TRUE(other);
  Ref<GameObject> ref = go;
  GameObject::Destroy(go, 0.1f);
  // The delay of 0.1 s equals five frames of 0.02 s. The checks fall after four frames (0.08 s)
  // and six (0.12 s), avoiding the fifth, where float rounding could decide the outcome.
  rt.TickFrames(4);
  EXPECT_TRUE(ref);
  rt.TickFrames(2);
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DisabledComponentIsSkippedAndReenabledOnce) {
  auto* c = GameObject::Create("a")->AddComponent<OnlyUpdate>();
  rt.Tick();
  c->SetEnabled(false);
  rt.TickFrames(3);
  EXPECT_EQ(c->updates, 1);
  c->SetEnabled(true);
  // Enabling twice must not register the component twice: the count goes from 1 to 2, not to 3.
  c->SetEnabled(true);
  rt.Tick();
  EXPECT_EQ(c->updates, 2);
}

TEST_F(Lifecycle, LookupsOnSelfChildrenAndParents) {
  GameObject* root = GameObject::Create("root");
  GameObject* mid = GameObject::Create("mid", &root->transform());
  GameObject* leaf = GameObject::Create("leaf", &mid->transform());
  auto* hidden = leaf->AddComponent<OnlyUpdate>();
  mid->SetActive(false);
  // Lookups skip inactive objects by default. The component sits below the inactive middle object,
  // so it is found only when true is passed.
  EXPECT_EQ(root->GetComponentInChildren<OnlyUpdate>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<OnlyUpdate>(true), hidden);
  EXPECT_EQ(FindObjectOfType<OnlyUpdate>(), nullptr);
  EXPECT_EQ(FindObjectOfType<OnlyUpdate>(true), hidden);
  mid->SetActive(true);
  // The search upwards starts at the object itself, so it returns the leaf's own transform and not
  // its parent's.
  EXPECT_EQ(leaf->GetComponentInParent<Transform>(), &leaf->transform());
  EXPECT_EQ(GameObject::Find("leaf"), leaf);
  // The path is relative to the transform searched from, so the root's own name is not part of it.
  EXPECT_EQ(root->transform().Find("mid/leaf"), &leaf->transform());
}

TEST_F(Lifecycle, OnlyClassesThatOverrideUpdateAreCalled) {
  static_assert(CallbackMaskOf<OnlyUpdate>() == Component::kUpdate);
  // Probe also overrides Awake, Start and others, yet the mask holds just the three per-frame
  // callbacks.
  static_assert(CallbackMaskOf<Probe>() == (Component::kUpdate | Component::kFixedUpdate | Component::kLateUpdate));
  static_assert(CallbackMaskOf<Transform>() == 0);
}

namespace {
// An empty type used by this search test alone, so no instance exists when the test begins.
struct Sought : Component {};
// Looks for a Sought when enabled, before its children are activated.
struct SeekerOnEnable : Component {
  // Separates a search that found nothing from an OnEnable that never ran, since both leave the
  // pointer null.
  bool searched = false;
  Sought* seen = nullptr;
  void OnEnable() override {
    searched = true;
    seen = FindObjectOfType<Sought>();
  }
};
}  // namespace

// A search that found nothing must not hide what arrives afterwards, by any route.
TEST_F(Lifecycle, ASearchThatMissedFindsWhatArrivesLater) {
  GameObject* holder = GameObject::Create("holder");
  // Both kinds of search must miss first, or the later hits would not show that a miss is
  // forgotten.
  ASSERT_EQ(FindObjectOfType<Sought>(), nullptr);
  ASSERT_EQ(FindObjectOfType<Sought>(true), nullptr);
  auto* attached = holder->AddComponent<Sought>();  // joins an active object: no hierarchy change
  EXPECT_EQ(FindObjectOfType<Sought>(), attached);
  GameObject::Destroy(holder);
  // The tick completes the deferred destruction, so the next scenario again starts with no
  // instance.
  rt.Tick();
  ASSERT_EQ(FindObjectOfType<Sought>(), nullptr);

  GameObject* off = GameObject::Create("off");
  off->SetActive(false);
  auto* hidden = off->AddComponent<Sought>();
  EXPECT_EQ(FindObjectOfType<Sought>(), nullptr);
  EXPECT_EQ(FindObjectOfType<Sought>(true), hidden);
  // Here the component already exists and only becomes active, so no new component announces the
  // change.
  off->SetActive(true);
  EXPECT_EQ(FindObjectOfType<Sought>(), hidden);
  GameObject::Destroy(off);
  rt.Tick();

  GameObject* shelf = GameObject::Create("shelf");
  shelf->SetActive(false);
  GameObject* item = GameObject::Create("item", &shelf->transform());
  auto* moved = item->AddComponent<Sought>();
  EXPECT_EQ(FindObjectOfType<Sought>(), nullptr);
  // Leaving the inactive shelf makes the item active without any SetActive call, so reparenting
  // must refresh the search as well.
  item->transform().SetParent(nullptr, true);
  EXPECT_EQ(FindObjectOfType<Sought>(), moved);
  GameObject::Destroy(item);
  GameObject::Destroy(shelf);
  rt.Tick();

  // The parent searches while it is being activated, before its child is: it misses, the next search finds.
  GameObject* parent = GameObject::Create("parent");
  // Switched off before the components are added, so that OnEnable waits and the search happens in
  // the middle of the activation.
  parent->SetActive(false);
  auto* seeker = parent->AddComponent<SeekerOnEnable>();
  auto* child = GameObject::Create("child", &parent->transform())->AddComponent<Sought>();
  parent->SetActive(true);
  EXPECT_TRUE(seeker->searched);
  EXPECT_EQ(seeker->seen, nullptr);
  // The miss made during activation must not hide the child that became active just after it.
  EXPECT_EQ(FindObjectOfType<Sought>(), child);
}
