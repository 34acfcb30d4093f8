#pragma once
// The one preference store the game talks to, reached from anywhere: the app hands it the game's store at
// start-up (tests hand theirs). Every call forwards to that store; calling with none set throws
// std::logic_error naming the missing Use call, since that is a wiring fault, not a player's situation.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore;

class PlayerPrefs {
 public:
  static void Use(PreferenceStore* store);  // the store every call goes to from now on; null to clear
  static bool HasStore();                   // a store is set
  static PreferenceStore& Store();          // the current store (batches, kinds); throws when none is set
  static std::uint64_t Generation();        // changes with every Use, so caches built over a store can tell

  static bool HasKey(std::string_view key);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static bool GetBool(std::string_view key, bool defaultValue = false);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});

  // Each is committed when it returns; false (the store logged why) when the file refused it.
  static bool SetInt(std::string_view key, int value);
  static bool SetFloat(std::string_view key, float value);
  static bool SetBool(std::string_view key, bool value);
  static bool SetString(std::string_view key, std::string_view value);
  static bool DeleteKey(std::string_view key);
  static bool DeleteAll();
  static bool Save();  // flush; every write is already committed, so this reports the last write's outcome
};

}  // namespace engine
