#pragma once
// The in-memory list of every saved key touched in this run, with its value text and kind, in the order
// keys were first registered; the whole-save export walks it. It lives as a component on a scene object
// and is reached through a static reference taken when that object is created. Without one, the save
// layer still works but registers nothing in memory and exports nothing.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "foundation/PrefType.h"

// One monitored key: its value text at its last write or read, and its kind.
struct PrefEntry {
  std::string key;
  std::string value;
  PrefType type = PrefType::Int;
};

class ObscuredPrefsMonitor : public engine::Component {
 public:
  ~ObscuredPrefsMonitor() override;
  void Awake() override;  // takes the static reference and fills the list from the key registry

  static ObscuredPrefsMonitor* Instance();  // the live monitor, or null

  // Updates the key's entry in place (its position stays) or appends one; nothing without a monitor.
  static void Register(std::string_view key, std::string value, PrefType type);
  static void Remove(std::string_view key);                  // drops the key's entry, if any
  static const std::vector<PrefEntry>& GetMonitoredPrefs();  // read-only; empty without a monitor
  static const PrefEntry* Find(std::string_view key);        // the key's entry, or null
  // Registers every key of the registry the list lacks and the store holds, with its stored value.
  static void AutoRegisterFromKeyRegistry();

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  static inline ObscuredPrefsMonitor* instance_ = nullptr;

  std::vector<PrefEntry> monitoredPrefs;                                            // first-registration order
  std::unordered_map<std::string, size_t, Hash, std::equal_to<>> prefLookup;        // key -> index in the list
};
