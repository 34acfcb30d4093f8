#pragma once
// The subscriptions a cat view holds while it is enabled: made on enabling, removed on disabling, so an
// inactive view hears nothing. Each removal finds its event again through its owner (the bus, the cat
// manager), so a view that outlives them removes nothing and never touches a freed event.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/EventManager.h"
#include "foundation/GameEvent.h"
#include "pets/PetManager.h"

class PetListeners {
 public:
  // A bus event, for as long as owner lives and until Clear.
  template <class E, class F>
  void Bus(E EventManager::*event, engine::Object* owner, F fn) {
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    const EventSubscription sub = (bus->*event).AddListener(owner, std::move(fn));
    removers_.push_back([event, sub] {
      if (EventManager* live = EventManager::Instance()) (live->*event).RemoveListener(sub);
    });
  }
  // One of a cat's own events (PetItemInitEvent, MergeEvent).
  template <class F>
  void Cat(int species, int grade, std::unique_ptr<GameEvent<>> PetItem::*event, engine::Object* owner, F fn) {
    PetManager* pets = PetManager::Instance();
    PetItem* item = pets ? pets->FindPetItem(species, grade) : nullptr;
    if (!item || !(item->*event)) return;
    const EventSubscription sub = (item->*event)->AddListener(owner, std::move(fn));
    removers_.push_back([species, grade, event, sub] {
      PetManager* live = PetManager::Instance();
      if (PetItem* cat = live ? live->FindPetItem(species, grade) : nullptr; cat && cat->*event) (cat->*event)->RemoveListener(sub);
    });
  }
  void Clear() {
    for (auto& remove : removers_) remove();
    removers_.clear();
  }
  bool empty() const { return removers_.empty(); }

 private:
  std::vector<std::function<void()>> removers_;
};
