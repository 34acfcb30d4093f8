/*
 * Exercises the event type that carries game messages: order of calls, nested raises, removal, and
 * what becomes of a subscription when its owner is destroyed. Listeners are components made in a
 * live runtime, and most tests let them append to one shared list whose contents give the exact
 * call order. That list is global and emptied before each test. The last test raises events
 * through the event manager, where each event is a member with its own listeners.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "foundation/EventManager.h"
#include "foundation/GameEvent.h"

using namespace engine;

namespace {
std::vector<std::string> calls;

// Counts its own calls in heard and appends its tag to the shared list, so a test can check both
// how often a component was reached and in which order.
struct Listener : Component {
  std::string tag;
  int heard = 0;
  explicit Listener(std::string t) : tag(std::move(t)) {}
  void OnGoods() {
    ++heard;
    calls.push_back(tag);
  }
};

class Events : public ::testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
  Listener* Make(const std::string& tag) { return GameObject::Create(tag)->AddComponent<Listener>(tag); }
  // Destroyed objects go away when this runtime ticks, so tests call Tick between Destroy and the
  // next raise to see the owner gone.
  Runtime rt{std::make_unique<FixedStepClock>(0.02)};
};
}  // namespace

TEST_F(Events, ListenersRunInSubscriptionOrderWithTheArguments) {
  GameEvent<std::string, int> ev;
  std::vector<std::string> seen;
  auto* a = Make("a");
  auto* b = Make("b");
  // b subscribes first although a was created first, so the order checked is that of subscribing.
  // The third listener has no owner, and so no component whose end would drop it.
  ev.AddListener(b, [&](std::string key, int n) { seen.push_back("b:" + key + std::to_string(n)); });
  ev.AddListener(a, [&](std::string key, int n) { seen.push_back("a:" + key + std::to_string(n)); });
  ev.AddListener(nullptr, [&](std::string key, int n) { seen.push_back("static:" + key + std::to_string(n)); });
  ev.Invoke("quest_monster", 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"b:quest_monster1", "a:quest_monster1", "static:quest_monster1"}));
}

TEST_F(Events, NestedRaisesRunDepthFirstAndTheOuterRaiseGoesOn) {
  GameEvent<> outer, inner;
  auto* a = Make("a");
  outer.AddListener(a, [&] { calls.push_back("outer1"); inner.Invoke(); });
  outer.AddListener(a, [&] { calls.push_back("outer2"); });
  inner.AddListener(a, [&] { calls.push_back("inner1"); });
  inner.AddListener(a, [&] { calls.push_back("inner2"); });
  outer.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"outer1", "inner1", "inner2", "outer2"}));
}

TEST_F(Events, RaisingAnEventFromItsOwnListenerNestsInTheSameEvent) {
  GameEvent<int> ev;
  ev.AddListener(Make("a"), [&](int depth) {
    calls.push_back("a" + std::to_string(depth));
    // The depth check ends the recursion: raise 1 runs inside a0 and reaches both listeners before
    // raise 0 goes on to b, giving a0, a1, b1, b0.
    if (depth == 0) ev.Invoke(1);
  });
  ev.AddListener(Make("b"), [&](int depth) { calls.push_back("b" + std::to_string(depth)); });
  ev.Invoke(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"a0", "a1", "b1", "b0"}));
}

// The listener touches its own component: if it ran after destruction, the sanitizer would catch it.
TEST_F(Events, ADestroyedListenerIsNeverCalledAndItsSubscriptionIsDropped) {
  GameEvent<> ev;
  auto* a = Make("a");
  auto* b = Make("b");
  ev.AddListener(a, &Listener::OnGoods);
  ev.AddListener(b, [b] { b->OnGoods(); });
  ev.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

  GameObject::Destroy(a->gameObject());
  rt.Tick();
  calls.clear();
  ev.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
  EXPECT_EQ(ev.listenerCount(), 1);
}

TEST_F(Events, SubscriptionsOfManyDestroyedOwnersDoNotPileUp) {
  GameEvent<> ev;
  for (int round = 0; round < 50; ++round) {
    std::vector<GameObject*> made;
    for (int i = 0; i < 20; ++i) {
      auto* l = Make("x");
      ev.AddListener(l, &Listener::OnGoods);
      made.push_back(l->gameObject());
    }
    for (GameObject* go : made) GameObject::Destroy(go);
    rt.Tick();
  }
  // All 1000 owners are gone and nothing has been raised yet, so the count must be 0 without a
  // raise to sweep the list.
  EXPECT_EQ(ev.listenerCount(), 0);
  ev.Invoke();
  EXPECT_TRUE(calls.empty());
}

TEST_F(Events, InactiveAndDisabledListenersKeepReceiving) {
  GameEvent<> ev;
  auto* a = Make("a");
  auto* b = Make("b");
  ev.AddListener(a, &Listener::OnGoods);
  ev.AddListener(b, &Listener::OnGoods);
  a->gameObject()->SetActive(false);  // back in its pool
  b->SetEnabled(false);
  ev.Invoke();
  EXPECT_EQ(a->heard, 1);
  EXPECT_EQ(b->heard, 1);
}

TEST_F(Events, AListenerAddedDuringARaiseWaitsForTheNextRaise) {
  GameEvent<> ev;
  auto* a = Make("a");
  auto* late = Make("late");
  // Keeps the second raise from subscribing late once more, which would leave an extra
  // subscription behind.
  bool added = false;
  ev.AddListener(a, [&] {
    calls.push_back("a");
    if (!added) {
      added = true;
      ev.AddListener(late, &Listener::OnGoods);
    }
  });
  ev.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  ev.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "late"}));
}

TEST_F(Events, ListenersRemovedDuringARaiseAreNotReachedAndSelfRemovalIsSafe) {
  GameEvent<> ev;
  auto* a = Make("a");
  auto* b = Make("b");
  auto* c = Make("c");
  // Declared first and captured by reference, because the handle exists only once AddListener has
  // returned; the listener reads it later, during the raise.
  EventSubscription self;
  self = ev.AddListener(a, [&] {
    calls.push_back("a");
    ev.RemoveListener(self);   // removes itself while running
    ev.RemoveListener(b);      // and a later one not reached yet
  });
  ev.AddListener(b, &Listener::OnGoods);
  ev.AddListener(c, &Listener::OnGoods);
  ev.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
  ev.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "c", "c"}));
  EXPECT_EQ(ev.listenerCount(), 1);
}

TEST_F(Events, AListenerWhoseObjectIsDestroyedDuringARaiseStopsOnceItIsGone) {
  GameEvent<> ev;
  auto* a = Make("a");
  // A Ref turns false once its object is gone. The first listener runs again after the tick, when
  // a raw pointer would dangle, and then skips the Destroy.
  Ref<Listener> b = Make("b");
  ev.AddListener(a, [&] {
    calls.push_back("a");
    if (b) GameObject::Destroy(b->gameObject());  // deferred to the end of the frame
  });
  ev.AddListener(b.get(), &Listener::OnGoods);
  ev.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"})) << "still alive within this frame";
  rt.Tick();
  ev.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));
}

TEST_F(Events, SubscribingTwiceRunsTwiceAndEachRemovalTakesOneAway) {
  GameEvent<> ev;
  auto* a = Make("a");
  ev.AddListener(a, &Listener::OnGoods);  // enabled twice without a disable
  ev.AddListener(a, &Listener::OnGoods);
  ev.Invoke();
  EXPECT_EQ(a->heard, 2);
  // Equal subscriptions are not merged, and a removal takes one: 2 calls, then 1 more, then none,
  // so heard stops at 3.
  ev.RemoveListener(a, &Listener::OnGoods);
  ev.Invoke();
  EXPECT_EQ(a->heard, 3);
  ev.RemoveListener(a, &Listener::OnGoods);
  ev.RemoveListener(a, &Listener::OnGoods);  // nothing left: no effect
  ev.Invoke();
  EXPECT_EQ(a->heard, 3);
}

TEST_F(Events, RemovalByMethodLeavesTheOwnersOtherSubscriptions) {
  GameEvent<> ev;
  auto* a = Make("a");
  ev.AddListener(a, &Listener::OnGoods);
  ev.AddListener(a, [&] { calls.push_back("lambda"); });
  // The method pointer selects which subscription goes, so the lambda of the same owner stays
  // until the removal by owner alone.
  ev.RemoveListener(a, &Listener::OnGoods);
  ev.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"lambda"}));
  ev.RemoveListener(a);  // the owner's most recent one
  ev.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"lambda"}));
  EXPECT_EQ(ev.listenerCount(), 0);
}

TEST_F(Events, TheBusCarriesTypedEventsToItsListeners) {
  EventManager* bus = GameObject::Create("EventManager")->AddComponent<EventManager>();
  ASSERT_EQ(EventManager::Instance(), bus);
  auto* a = Make("a");
  std::vector<std::pair<RedDotType, bool>> dots;
  bus->RedDot.AddListener(a, [&](RedDotType t, bool on) { dots.emplace_back(t, on); });
  PetSlotData got;
  bus->SetSlot.AddListener(a, [&](PetSlotData d) { got = d; });
  bus->RedDot.Invoke(RedDotType::Pet, true);
  bus->SetSlot.Invoke(PetSlotData(2, Dev::PetGradeType::S));
  // UnSetSlot carries the same PetSlotData type as SetSlot, so events are told apart by member and
  // not by argument type; got keeps the earlier value.
  bus->UnSetSlot.Invoke(PetSlotData(9, Dev::PetGradeType::E));  // another event: not heard
  EXPECT_EQ(dots, (std::vector<std::pair<RedDotType, bool>>{{RedDotType::Pet, true}}));
  EXPECT_EQ(got, PetSlotData(2, Dev::PetGradeType::S));
  bus->CloseUi.Invoke();  // no listener: nothing happens
}
