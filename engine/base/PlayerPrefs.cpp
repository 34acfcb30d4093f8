/*
 * Keeps one process-wide pointer to a preference store and passes each read and write on to it
 * through Store(), which throws while the pointer is null. Use must therefore come before the
 * first read or write; HasStore and Generation may be called at any time. Results, defaults and
 * failures are those of the store itself.
 */
#include "engine/base/PlayerPrefs.h"

#include <stdexcept>

#include "engine/base/PreferenceStore.h"

namespace engine {

namespace {
// Not owned: the store has to outlive its time here, or be cleared with Use(nullptr) before it is
// destroyed.
PreferenceStore* current = nullptr;
std::uint64_t generation = 0;
}  // namespace

void PlayerPrefs::Use(PreferenceStore* store) {
  current = store;
  // Counts up even when the same store or null is passed, so a cache compares numbers and not
  // pointers; 0 means Use has not run yet.
  ++generation;
}

bool PlayerPrefs::HasStore() { return current != nullptr; }

PreferenceStore& PlayerPrefs::Store() {
  if (!current) throw std::logic_error("PlayerPrefs: no preference store set (call PlayerPrefs::Use first)");
  return *current;
}

std::uint64_t PlayerPrefs::Generation() { return generation; }

bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
bool PlayerPrefs::GetBool(std::string_view key, bool defaultValue) { return Store().GetBool(key, defaultValue); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}

bool PlayerPrefs::SetInt(std::string_view key, int value) { return Store().SetInt(key, value); }
bool PlayerPrefs::SetFloat(std::string_view key, float value) { return Store().SetFloat(key, value); }
bool PlayerPrefs::SetBool(std::string_view key, bool value) { return Store().SetBool(key, value); }
bool PlayerPrefs::SetString(std::string_view key, std::string_view value) { return Store().SetString(key, value); }
bool PlayerPrefs::DeleteKey(std::string_view key) { return Store().DeleteKey(key); }
bool PlayerPrefs::DeleteAll() { return Store().DeleteAll(); }
bool PlayerPrefs::Save() { return Store().Save(); }

}  // namespace engine
