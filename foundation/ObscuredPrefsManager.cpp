/*
 * Writes and reads saved preferences through PlayerPrefs while keeping a record of which keys
 * exist and of what kind. A successful write or read passes its key, value text and kind to
 * ObscuredPrefsMonitor and to an ordered registry, which is itself saved as JSON under
 * kAllKeyRegistry whenever it changes. The registry belongs to one PlayerPrefs generation, and
 * EnsureLoaded reloads it, and refills the monitor from it, when the generation moves on. The
 * server export then walks the monitor's keys and reads their current values from the store.
 */
#include "foundation/ObscuredPrefsManager.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <exception>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/base/PreferenceStore.h"
#include "engine/base/TextFormat.h"
// The save layer and its key monitor call each other: every write registers with the monitor, and the whole
// save is exported from what the monitor holds.
#include "foundation/ObscuredPrefsMonitor.h"
#include "foundation/ObscuredPrefsRestorer.h"

// Sections: kinds, state, text forms, writes, reads, registry, export.

using engine::Format;
namespace Log = engine::Log;
using engine::PlayerPrefs;

// --- kinds ----------------------------------------------------------------------------------------------

namespace {
// Indexed by the number of the PrefType, so the order must match the enum. The same names are
// written to the export and accepted by ParsePrefType.
constexpr std::string_view kTypeNames[kPrefTypeCount] = {
    "Int", "Float", "Bool", "String", "ObscuredInt", "ObscuredFloat", "ObscuredBool", "ObscuredString",
};

// The casts matter: tolower is undefined for negative char values, which bytes of non-ASCII text
// can be.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The result is a view into the caller's text and lives only as long as that text.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}
}  // namespace

std::string_view PrefTypeName(PrefType type) {
  // A PrefType read from a saved registry can hold a number outside the known kinds, so the range
  // is checked before indexing; such a kind gives an empty name.
  const int n = static_cast<int>(type);
  return IsKnownPrefType(n) ? kTypeNames[n] : std::string_view{};
}

// Accepts a kind's name in any case, or else an integer. " obscuredint " gives 4 and "+7" gives 7.
// A number is not checked against the known kinds, so "99" gives 99 and the caller must test it.
std::optional<int> ParsePrefType(std::string_view text) {
  text = Trim(text);
  for (int n = 0; n < kPrefTypeCount; ++n)
    if (EqualsIgnoreCase(text, kTypeNames[n])) return n;
  std::string_view digits = text;
  // from_chars does not accept a leading plus, so it is removed first.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // The end check rejects text with a number only at its start: "12a" stops after 12. A number too
  // large for int sets the error.
  if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return number;
}

// --- state ----------------------------------------------------------------------------------------------

ObscuredPrefsManager::Registry& ObscuredPrefsManager::RegistryRef() {
  // Built on first use, so code running during static initialization can reach the registry too.
  static Registry registry;
  return registry;
}

namespace {
std::uint64_t loadedGeneration = 0;  // PlayerPrefs generation the registry was loaded from; 0 never

// A plain kind and its Obscured partner are read from the store the same way; the difference is
// only in the recorded kind.
bool IsPrimitiveInt(PrefType t) { return t == PrefType::Int || t == PrefType::ObscuredInt; }
bool IsPrimitiveFloat(PrefType t) { return t == PrefType::Float || t == PrefType::ObscuredFloat; }
bool IsPrimitiveBool(PrefType t) { return t == PrefType::Bool || t == PrefType::ObscuredBool; }
}  // namespace

// Returns true when it had to load. If the registry came from generation 3 and the store is now at
// 4, the old entries are dropped and read anew; generation 0 never counts as loaded.
bool ObscuredPrefsManager::EnsureLoaded() {
  const std::uint64_t generation = PlayerPrefs::Generation();
  if (loadedGeneration == generation && generation != 0) return false;
  PlayerPrefs::Store();  // no store set: a wiring fault, reported by the throw
  // Recorded before loading, because the load calls the monitor, and a call back into this class
  // would otherwise start loading again without end. It follows the store check, so a throw there
  // leaves the next call to try afresh.
  loadedGeneration = generation;
  RegistryRef().Clear();
  LoadKeyTypeRegistry();
  return true;
}

const ObscuredPrefsManager::Registry& ObscuredPrefsManager::KeyTypeRegistry() {
  // The reference is to the live registry, which later registrations change; copy it before a loop
  // that may register keys.
  EnsureLoaded();
  return RegistryRef();
}

// Replaces the registry in memory only: nothing is saved here, and a later change of generation
// loads the stored one over it.
void ObscuredPrefsManager::AdoptKeyTypeRegistry(Registry registry) { RegistryRef() = std::move(registry); }

// Consulted by the Write methods and SetFloats; reads and DeleteKey do not ask it.
bool ObscuredPrefsManager::IsWriteBlocked() { return ObscuredPrefsRestorer::isRestorer || IsDeletingAccount; }

// --- text forms -----------------------------------------------------------------------------------------

std::string ObscuredPrefsManager::ToValueText(int value) { return std::to_string(value); }

std::string ObscuredPrefsManager::ToValueText(float value) {
  std::string out;
  engine::AppendGeneral(out, value, true);
  return out;
}

std::string ObscuredPrefsManager::ToValueText(bool value) { return value ? "True" : "False"; }

// Whatever is not an int, float or bool kind is read as a string, unknown numbers included, so
// callers filter those first. A missing int gives "0" and a missing bool "False".
std::string ObscuredPrefsManager::ReadValueText(std::string_view key, PrefType type) {
  const engine::PreferenceStore& store = PlayerPrefs::Store();
  if (IsPrimitiveInt(type)) return ToValueText(store.GetInt(key, 0));
  if (IsPrimitiveFloat(type)) return ToValueText(store.GetFloat(key, 0.0f));
  if (IsPrimitiveBool(type)) return ToValueText(store.GetBool(key, false));
  return store.GetString(key);
}

// --- writes ---------------------------------------------------------------------------------------------

void ObscuredPrefsManager::Registered(std::string_view key, std::string text, PrefType type) {
  // The monitor receives the new text each time, while the registry is saved only if the key is
  // new or its kind changed. Repeated writes to one key therefore do not rewrite the JSON.
  ObscuredPrefsMonitor::Register(key, std::move(text), type);
  RegisterKeyType(key, type);
}

// A refused write (the store logged it) registers nothing: the export would carry a value never stored.
void ObscuredPrefsManager::WriteInt(std::string_view key, PrefType type, int value) {
  if (IsWriteBlocked()) return;
  EnsureLoaded();
  // Save runs only after the store took the value, and a failure of either skips the registration.
  // The other Write methods follow the same steps.
  if (!PlayerPrefs::SetInt(key, value) || !PlayerPrefs::Save()) return;
  Registered(key, ToValueText(value), type);
}

void ObscuredPrefsManager::WriteFloat(std::string_view key, PrefType type, float value) {
  if (IsWriteBlocked()) return;
  EnsureLoaded();
  if (!PlayerPrefs::SetFloat(key, value) || !PlayerPrefs::Save()) return;
  Registered(key, ToValueText(value), type);
}

void ObscuredPrefsManager::WriteBool(std::string_view key, PrefType type, bool value) {
  if (IsWriteBlocked()) return;
  EnsureLoaded();
  if (!PlayerPrefs::SetBool(key, value) || !PlayerPrefs::Save()) return;
  Registered(key, ToValueText(value), type);
}

void ObscuredPrefsManager::WriteString(std::string_view key, PrefType type, std::string_view value) {
  if (IsWriteBlocked()) return;
  EnsureLoaded();
  if (!PlayerPrefs::SetString(key, value) || !PlayerPrefs::Save()) return;
  Registered(key, std::string(value), type);
}

void ObscuredPrefsManager::SetFloats(const std::vector<std::pair<std::string, float>>& values) {
  if (IsWriteBlocked() || values.empty()) return;
  EnsureLoaded();
  // The values go to the store as one batch and are registered only once it is accepted, so a
  // refused batch leaves both monitor and registry as they were.
  engine::PreferenceBatch batch;
  for (const auto& [key, value] : values) batch.SetFloat(key, value);
  if (!PlayerPrefs::Store().Apply(batch)) return;
  for (const auto& [key, value] : values) Registered(key, ToValueText(value), PrefType::Float);
}

// --- reads ----------------------------------------------------------------------------------------------

bool ObscuredPrefsManager::ReadInt(std::string_view key, PrefType type, int& value) {
  // A missing key returns false and leaves value untouched, so the caller's default survives. A
  // successful read also registers the key, which brings a stored but unlisted key into the
  // export. It records the kind asked for: a key listed as Int and read as ObscuredInt changes
  // from 0 to 4 in the registry. The other Read methods work alike.
  EnsureLoaded();
  if (!PlayerPrefs::HasKey(key)) return false;
  value = PlayerPrefs::GetInt(key, 0);
  Registered(key, ToValueText(value), type);
  return true;
}

bool ObscuredPrefsManager::ReadFloat(std::string_view key, PrefType type, float& value) {
  EnsureLoaded();
  if (!PlayerPrefs::HasKey(key)) return false;
  value = PlayerPrefs::GetFloat(key, 0.0f);
  Registered(key, ToValueText(value), type);
  return true;
}

bool ObscuredPrefsManager::ReadBool(std::string_view key, PrefType type, bool& value) {
  EnsureLoaded();
  if (!PlayerPrefs::HasKey(key)) return false;
  value = PlayerPrefs::GetBool(key, false);
  Registered(key, ToValueText(value), type);
  return true;
}

bool ObscuredPrefsManager::ReadString(std::string_view key, PrefType type, std::string& value) {
  EnsureLoaded();
  if (!PlayerPrefs::HasKey(key)) return false;
  value = PlayerPrefs::GetString(key, "");
  Registered(key, value, type);
  return true;
}

// Asks the store, not the registry, so a key that was never registered is found as well.
bool ObscuredPrefsManager::HasKey(std::string_view key) { return PlayerPrefs::HasKey(key); }

void ObscuredPrefsManager::DeleteKey(std::string_view key) {
  EnsureLoaded();
  PlayerPrefs::DeleteKey(key);
  // The key leaves the store, the registry and the monitor together; left in the monitor, it would
  // still be exported, with a default value. The JSON is rewritten only if the key was listed.
  if (RegistryRef().Erase(key)) SaveKeyTypeRegistry();
  ObscuredPrefsMonitor::Remove(key);
}

// --- registry -------------------------------------------------------------------------------------------

const PrefType* ObscuredPrefsManager::Registry::Find(std::string_view key) const {
  // The pointer leads into entries_, so adding, erasing or clearing entries can invalidate it.
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}

// Returns true only when something changed, which is what tells RegisterKeyType to save. A changed
// kind keeps its place in the order.
bool ObscuredPrefsManager::Registry::Set(std::string_view key, PrefType type) {
  if (auto it = index_.find(key); it != index_.end()) {
    PrefType& kind = entries_[it->second].second;
    if (kind == type) return false;
    kind = type;
    return true;
  }
  // The index holds the key's position in entries_, so the size must be taken before the entry is
  // appended.
  index_.emplace(std::string(key), entries_.size());
  entries_.emplace_back(std::string(key), type);
  return true;
}

bool ObscuredPrefsManager::Registry::Erase(std::string_view key) {
  auto it = index_.find(key);
  if (it == index_.end()) return false;
  const size_t at = it->second;
  index_.erase(it);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
  // Entries behind the removed one move down by one and their positions must follow. With A, B, C
  // at 0, 1, 2, erasing A leaves B at 0 and C at 1; a stale position would return another key's
  // kind.
  for (auto& [name, position] : index_)
    if (position > at) --position;
  return true;
}

void ObscuredPrefsManager::Registry::Clear() {
  entries_.clear();
  index_.clear();
}

void ObscuredPrefsManager::RegisterKeyType(std::string_view key, PrefType type) {
  EnsureLoaded();
  if (RegistryRef().Set(key, type)) SaveKeyTypeRegistry();
}

// Gives compact JSON with kinds as numbers, such as {"Gold":4,"Name":3} for an ObscuredInt and a
// String.
std::string ObscuredPrefsManager::SerializeKeyTypeRegistry(const Registry& registry) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();  // in the registry's order
  for (const auto& [key, type] : registry) object[key] = static_cast<int>(type);
  // A key that is not UTF-8 is written with a replacement character rather than failing every later save.
  return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void ObscuredPrefsManager::SaveKeyTypeRegistry() {
  EnsureLoaded();
  try {
    const std::string text = SerializeKeyTypeRegistry(RegistryRef());
    // Written straight to PlayerPrefs, since WriteString would register the registry's own key
    // among the keys it lists. On failure the error is logged and the entries stay in memory; the
    // next change writes the whole registry again.
    if (!PlayerPrefs::SetString(kAllKeyRegistry, text)) throw std::runtime_error("the store refused the write");
    PlayerPrefs::Save();
  } catch (const std::exception& e) {
    Log::Error(std::string("[ObscuredPrefsManager] 키 레지스트리 저장 실패: ") + e.what());
  }
}

void ObscuredPrefsManager::LoadKeyTypeRegistry() {
  Registry& registry = RegistryRef();
  registry.Clear();
  if (PlayerPrefs::HasKey(kAllKeyRegistry)) {
    const std::string text = PlayerPrefs::GetString(kAllKeyRegistry, "");
    // Empty text or "null" is an empty registry, as a fresh install has.
    const std::string_view trimmed = Trim(text);
    if (!trimmed.empty() && trimmed != "null") {
      try {
        const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text);  // keeps the stored order
        if (!parsed.is_object()) throw std::runtime_error("not a JSON object");
        // Filled apart and moved over only when every entry has passed, so a bad entry halfway
        // through cannot leave a partly loaded registry.
        Registry loaded;
        for (const auto& [key, number] : parsed.items()) {
          if (!number.is_number_integer()) throw std::runtime_error("kind of \"" + key + "\" is not an integer");
          const auto n = number.get<long long>();
          // Checked while still a long long, because narrowing first could turn a huge number into
          // a valid kind.
          if (n < INT_MIN || n > INT_MAX) throw std::runtime_error("kind of \"" + key + "\" is out of range");
          if (key == kAllKeyRegistry) continue;
          // Numbers outside the known kinds are kept, so the next save writes them back unchanged;
          // the monitor refill and the export skip them.
          loaded.Set(key, static_cast<PrefType>(n));
        }
        registry = std::move(loaded);
      } catch (const std::exception& e) {
        // The stored values stay; the registry starts empty and is rewritten at the next registration.
        registry.Clear();
        Log::Error(std::string("[ObscuredPrefsManager] 키 레지스트리 로드 실패: ") + e.what());
      }
    }
  }
  // Runs after an empty or failed load as well, so the monitor is brought in line with whatever
  // the registry now holds.
  ObscuredPrefsMonitor::AutoRegisterFromKeyRegistry();
}

std::set<std::string> ObscuredPrefsManager::GetAllKeys() {
  std::set<std::string> keys;
  // The set sorts the keys, so the registry's own order is lost here.
  for (const auto& [key, type] : KeyTypeRegistry()) keys.insert(key);
  return keys;
}

std::map<std::string, PrefType> ObscuredPrefsManager::GetAllKeysWithTypes() {
  const Registry& registry = KeyTypeRegistry();
  // Sorted by key, and may contain kinds outside the known range.
  return {registry.begin(), registry.end()};
}

void ObscuredPrefsManager::AutoRegisterAllKeysFromLocal() {
  // A copy, because registering with the monitor may lead back into this class and change the live
  // registry during the loop.
  const Registry copy = KeyTypeRegistry();
  for (const auto& [key, type] : copy) {
    const int number = static_cast<int>(type);
    // The try sits inside the loop, so one key that fails is logged and the rest are still
    // registered.
    try {
      if (!PlayerPrefs::HasKey(key)) continue;
      if (!IsKnownPrefType(number)) {
        Log::Warning(Format("[ObscuredPrefsManager] 알 수 없는 타입: {0}", number));
        continue;
      }
      // Only the monitor is told, as the registry already lists the key with this kind.
      ObscuredPrefsMonitor::Register(key, ReadValueText(key, type), type);
    } catch (const std::exception& e) {
      Log::Error(Format("[ObscuredPrefsManager] 키 복원 실패: key={0}, type={1}, err={2}", key, number, e.what()));
    }
  }
}

// --- export ---------------------------------------------------------------------------------------------

std::vector<ExportedPref> ObscuredPrefsManager::GetAllPrefsForServerSave_FromMonitor() {
  // Must come before the monitor is read, since loading is what refills it after a change of
  // generation.
  EnsureLoaded();
  const std::vector<PrefEntry>& entries = ObscuredPrefsMonitor::GetMonitoredPrefs();
  std::vector<ExportedPref> out;
  out.reserve(entries.size());
  for (const PrefEntry& entry : entries) {
    const int number = static_cast<int>(entry.type);
    // An unknown kind has no name to export, so its key is left out.
    if (!IsKnownPrefType(number)) continue;
    try {
      // The value is read from the store again instead of taken from the monitor's entry. A key
      // Gold holding 150 is exported as "Gold", "ObscuredInt", "150".
      out.push_back({entry.key, std::string(PrefTypeName(entry.type)), ReadValueText(entry.key, entry.type)});
    } catch (const std::exception& e) {
      Log::Error(Format("[ObscuredPrefsManager] 저장 실패: key={0}, type={1}, err={2}", entry.key,
                        PrefTypeName(entry.type), e.what()));
    }
  }
  return out;
}
