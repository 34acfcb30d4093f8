/*
 * Keeps one notifier slot per badge kind, polls the slots and raises events when a kind's answer
 * or the combined state changes. IeInit registers the static kinds and starts the IeCheckRedDots
 * loop, which calls CheckAllRedDots at each interval. Queries go through Live, which drops a slot
 * whose owner is gone, and then Ask, which turns an exception into a logged failure. The last
 * answer stored in each slot decides whether listeners hear of a poll.
 */
#include "ui/RedDotManager.h"

#include <exception>

#include "engine/base/Log.h"
#include "foundation/Admin.h"
#include "foundation/ManagerReady.h"
#include "foundation/Pooling.h"

namespace {
const engine::ReadySignal kNeverReady;  // no passes in this program: the registry never starts
bool Known(RedDotType type) {
  const int value = static_cast<int>(type);
  // None marks the end of the range: the values below it are valid slot indices, while None itself
  // is rejected.
  return value >= 0 && value < static_cast<int>(RedDotType::None);
}
}  // namespace

bool RedDotManager::State(RedDotType type) { return Pooling::redDotState && Pooling::redDotState(type); }

bool RedDotManager::StaticRedDotNotifierWrapper::HasRedDot() { return State(_type); }

void RedDotManager::Awake() {
  Singleton<RedDotManager>::Awake();
  StartCoroutine(IeInit(), "IeInit");
}

engine::Routine RedDotManager::IeInit() {
  co_await Admin::WaitFirstStart();
  // The pointer is read once, on arrival here; a signal assigned later is not picked up by this
  // run.
  co_await engine::WaitForSignal{RedDotManager::passesReady ? RedDotManager::passesReady : &kNeverReady};
  for (RedDotType type : kStaticTypes) {
    // The slots hold raw pointers, so _wrappers must own these objects; through unique_ptr their
    // addresses survive growth of the vector.
    _wrappers.push_back(std::make_unique<StaticRedDotNotifierWrapper>(type));
    RegisterRedDotNotifier(_wrappers.back().get());
    // Set after registration, because RegisterFor resets the whole slot and would wipe the flag.
    _redDotNotifiers[static_cast<size_t>(type)].isStatic = true;
  }
  if (_poll) StopCoroutine(_poll);
  _poll = StartCoroutine(IeCheckRedDots(), "IeCheckRedDots");
  IsInit = true;
  ManagerReady<RedDotManager>().Raise(this);
}

engine::Routine RedDotManager::IeCheckRedDots() {
  co_await engine::WaitForSeconds(3);
  co_await Admin::WaitFirstStart();
  while (true) {
    CheckAllRedDots();
    co_await engine::WaitForSeconds(_redDotCheckInterval);
  }
}

RedDotManager::Entry* RedDotManager::Live(RedDotType type) {
  if (!Known(type)) return nullptr;
  Entry& entry = _redDotNotifiers[static_cast<size_t>(type)];
  if (!entry.notifier) return nullptr;
  // An empty owner id means the lifetime is not tracked; such a notifier must be unregistered
  // before it is destroyed.
  if (entry.owner && !engine::ObjectTable::Resolve(entry.owner)) {
    entry = Entry{};  // its object is gone: never ask it again
    return nullptr;
  }
  return &entry;
}

const RedDotManager::Entry* RedDotManager::Live(RedDotType type) const {
  return const_cast<RedDotManager*>(this)->Live(type);
}

// The return value says whether the notifier answered at all; the badge state goes into answer,
// which stays untouched when the notifier throws.
bool RedDotManager::Ask(Entry& entry, RedDotType type, bool& answer) {
  try {
    answer = entry.notifier->HasRedDot();
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error("<color=red>RedDot " + EnumToString(type) + ": " + e.what() + "</color>");
  } catch (...) {
    engine::Log::Error("<color=red>RedDot " + EnumToString(type) + ": unknown error</color>");
  }
  return false;
}

void RedDotManager::RegisterRedDotNotifier(IRedDotNotifier* notifier) {
  const auto* object = dynamic_cast<const engine::Object*>(notifier);
  RegisterFor(notifier, object ? object->id() : engine::ObjectId{});
}

void RedDotManager::RegisterRedDotNotifier(IRedDotNotifier* notifier, const engine::Object& owner) {
  RegisterFor(notifier, owner.id());
}

// Replaces any earlier notifier of the same kind. The first state is announced even when it is
// false, and a notifier that throws here is recorded as false. The combined state waits for the
// next CheckAllRedDots.
void RedDotManager::RegisterFor(IRedDotNotifier* notifier, engine::ObjectId owner) {
  if (!notifier) return;
  const RedDotType type = notifier->GetRedDotType();
  if (!Known(type)) return;
  Entry& entry = _redDotNotifiers[static_cast<size_t>(type)];
  entry = Entry{};
  entry.notifier = notifier;
  entry.owner = owner;
  bool state = false;
  Ask(entry, type, state);
  entry.hasLast = true;
  entry.last = state;
  OnRedDotTypeStateChanged.Invoke(type, state);
}

void RedDotManager::UnregisterRedDotNotifier(RedDotType type) {
  if (!Known(type) || !_redDotNotifiers[static_cast<size_t>(type)].notifier) return;
  _redDotNotifiers[static_cast<size_t>(type)] = Entry{};
  // The slot is already empty, so the combined state is worked out without it. The check skips
  // empty slots, hence the separate "off" event for this kind below.
  CheckAllRedDots();
  OnRedDotTypeStateChanged.Invoke(type, false);
}

bool RedDotManager::HasNotifier(RedDotType type) const { return Live(type) != nullptr; }

bool RedDotManager::CheckSpecificRedDot(RedDotType type) const {
  auto* entry = const_cast<Entry*>(Live(type));
  bool answer = false;
  // Asks afresh without touching the stored last answer, so the next poll still notices the change
  // and raises its event.
  return entry && Ask(*entry, type, answer) && answer;
}

bool RedDotManager::CheckNotifierRedDot(RedDotType type) const {
  const Entry* entry = Live(type);
  // Kinds registered from kStaticTypes answer false here, whatever their badge shows.
  return entry && !entry->isStatic && CheckSpecificRedDot(type);
}

void RedDotManager::CheckAllRedDots() {
  bool any = false;
  for (size_t i = 0; i < kKinds; ++i) {
    const auto type = static_cast<RedDotType>(i);
    Entry* entry = Live(type);
    if (!entry) continue;
    bool answer = false;
    if (!Ask(*entry, type, answer)) {  // logged; its last state stands
      // A failing notifier counts with its last known state, so one exception does not switch the
      // combined badge off.
      any = any || (entry->hasLast && entry->last);
      continue;
    }
    if (!entry->hasLast) {
      entry->hasLast = true;
      entry->last = answer;
    } else if (entry->last != answer) {
      // Stored before the event, so a listener that triggers another check does not raise the same
      // change again.
      entry->last = answer;
      OnRedDotTypeStateChanged.Invoke(type, answer);
    }
    any = any || answer;
  }
  // If one kind turns off while another turns on in the same pass, two kind events are raised but
  // no global one, as the combined state stays true.
  if (any != _currentGlobalRedDotState) {
    _currentGlobalRedDotState = any;
    OnGlobalRedDotStateChanged.Invoke(any);
  }
}
