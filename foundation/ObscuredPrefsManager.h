#pragma once
// The game's one save layer over the preference store: typed writes and reads of the eight kinds of
// PrefType, a registry of the kind of every key ever written or read (kept in the store under
// "AllSavedKeys" as compact JSON), and the monitor's list of touched keys from which the whole save is
// exported for the back end. Every write is committed at once. Writes are dropped while a restore runs and
// once account deletion has begun. Main thread only.
//
// The layer's state is built on its first use over the current store (PlayerPrefs::Use): the registry is
// loaded and the monitor filled from it. A new store (tests) builds it again.
//
// Text forms of values (monitor, export, restore): integers in decimal; floats as their shortest
// round-trip digits with "." whatever the device's culture ("0.1", "1E+15", "NaN", "Infinity");
// booleans "True"/"False"; text as stored.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/KeyUtil.h"
#include "foundation/PrefType.h"

// The value types the layer saves.
template <class T>
concept SavedValue = std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, bool> ||
                     std::is_same_v<T, std::string> || std::is_same_v<T, ObscuredInt> ||
                     std::is_same_v<T, ObscuredFloat> || std::is_same_v<T, ObscuredBool> ||
                     std::is_same_v<T, ObscuredString>;

// One member of the whole-save export: the key, its kind's name ("ObscuredInt") and its value text.
struct ExportedPref {
  std::string key;
  std::string type;
  std::string value;
};

class ObscuredPrefsManager {
 public:
  // Store key of the key registry; written straight to the store, never registered or exported.
  static inline const std::string& kAllKeyRegistry = KeyUtil::AllKeyRegistry;  // never registered itself

  // Raised by account deletion and never lowered in the run: no later write reaches the store.
  static inline bool IsDeletingAccount = false;

  // ---- values
  // Stores, commits and registers the key with the kind of T; nothing while a restore or deletion runs.
  template <SavedValue T>
  static void Set(std::string_view key, const T& value);
  static void Set(std::string_view key, const char* value) { Set<std::string>(key, std::string(value)); }
  // Floats written together in one committed transaction (all land or none), registered as Float.
  static void SetFloats(const std::vector<std::pair<std::string, float>>& values);
  // The stored value, or the default when the key is missing; a present key is registered as T's kind.
  template <SavedValue T>
  static T Get(std::string_view key, const T& defaultValue);
  static std::string Get(std::string_view key, const char* defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
  }
  static bool HasKey(std::string_view key);  // the store holds the key
  // Removes the key from the store, the registry and the monitor; not held back by restore or deletion.
  static void DeleteKey(std::string_view key);

  // ---- registry
  static void RegisterKeyType(std::string_view key, PrefType type);  // saves the registry when it changes
  static void SaveKeyTypeRegistry();                                  // the whole registry into the store
  static void LoadKeyTypeRegistry();  // replaces the registry from the store, then fills the monitor from it
  // The kind recorded for a value of type T.
  template <SavedValue T>
  static constexpr PrefType InferType(const T& = T{}) {
    if constexpr (std::is_same_v<T, ObscuredInt>) return PrefType::ObscuredInt;
    else if constexpr (std::is_same_v<T, ObscuredFloat>) return PrefType::ObscuredFloat;
    else if constexpr (std::is_same_v<T, ObscuredBool>) return PrefType::ObscuredBool;
    else if constexpr (std::is_same_v<T, ObscuredString>) return PrefType::ObscuredString;
    else if constexpr (std::is_same_v<T, int>) return PrefType::Int;
    else if constexpr (std::is_same_v<T, float>) return PrefType::Float;
    else if constexpr (std::is_same_v<T, bool>) return PrefType::Bool;
    else return PrefType::String;
  }
  static std::set<std::string> GetAllKeys();                     // every registered key
  static std::map<std::string, PrefType> GetAllKeysWithTypes();  // a copy of the registry
  static void AutoRegisterAllKeysFromLocal();  // the registry walk without a monitor check; unused by the game

  // ---- export
  // Every monitored key in the monitor's order, its value read again from the store by its kind.
  static std::vector<ExportedPref> GetAllPrefsForServerSave_FromMonitor();

  // ---- value text forms (see the top of this file)
  static std::string ToValueText(int value);
  static std::string ToValueText(float value);
  static std::string ToValueText(bool value);

 private:
  friend class ObscuredPrefsMonitor;
  friend class ObscuredPrefsRestorer;
  // Keys and their kinds in first-registration order, kept so across restarts: the monitor, the export and
  // the parted upload's cuts follow it. A changed kind keeps its key's place.
  class Registry {
   public:
    using Entry = std::pair<std::string, PrefType>;
    const PrefType* Find(std::string_view key) const;
    bool Set(std::string_view key, PrefType type);  // true when it changed anything; a new key goes last
    bool Erase(std::string_view key);               // true when the key was there
    void Clear();
    size_t size() const { return entries_.size(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

   private:
    std::vector<Entry> entries_;
    std::map<std::string, size_t, std::less<>> index_;  // key -> its entry
  };
  static Registry& RegistryRef();  // the registry as loaded (no load check)

  // Builds the layer's state over the current store if not yet built for it; true when it did so now.
  static bool EnsureLoaded();
  // The key's stored value as the text form of its kind (the kind's default when the key is missing).
  static std::string ReadValueText(std::string_view key, PrefType type);
  static const Registry& KeyTypeRegistry();
  static std::string SerializeKeyTypeRegistry(const Registry& registry);  // throws on a failure
  // Replaces the registry with one the caller has already committed to the store (a restore's batch).
  static void AdoptKeyTypeRegistry(Registry registry);
  static bool IsWriteBlocked();
  static void WriteInt(std::string_view key, PrefType type, int value);
  static void WriteFloat(std::string_view key, PrefType type, float value);
  static void WriteBool(std::string_view key, PrefType type, bool value);
  static void WriteString(std::string_view key, PrefType type, std::string_view value);
  static bool ReadInt(std::string_view key, PrefType type, int& value);  // false when the key is missing
  static bool ReadFloat(std::string_view key, PrefType type, float& value);
  static bool ReadBool(std::string_view key, PrefType type, bool& value);
  static bool ReadString(std::string_view key, PrefType type, std::string& value);
  static void Registered(std::string_view key, std::string text, PrefType type);
};

// ---- template bodies

template <SavedValue T>
void ObscuredPrefsManager::Set(std::string_view key, const T& value) {
  constexpr PrefType type = InferType<T>();
  if constexpr (std::is_same_v<T, int> || std::is_same_v<T, ObscuredInt>) WriteInt(key, type, value);
  else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, ObscuredFloat>) WriteFloat(key, type, value);
  else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, ObscuredBool>) WriteBool(key, type, value);
  else WriteString(key, type, static_cast<const std::string&>(value));
}

template <SavedValue T>
T ObscuredPrefsManager::Get(std::string_view key, const T& defaultValue) {
  constexpr PrefType type = InferType<T>();
  if constexpr (std::is_same_v<T, int> || std::is_same_v<T, ObscuredInt>) {
    int v = 0;
    return ReadInt(key, type, v) ? T(v) : defaultValue;
  } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, ObscuredFloat>) {
    float v = 0;
    return ReadFloat(key, type, v) ? T(v) : defaultValue;
  } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, ObscuredBool>) {
    bool v = false;
    return ReadBool(key, type, v) ? T(v) : defaultValue;
  } else {
    std::string v;
    return ReadString(key, type, v) ? T(std::move(v)) : defaultValue;
  }
}
