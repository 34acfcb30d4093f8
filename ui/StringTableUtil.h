#pragma once
// The engine's string tables as the game reaches them: a text by key from the table "StringTable" of the
// selected locale (cached until the locale changes), and the start-up choice of the locale that matches
// the device's language.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/localization/StringTables.h"

class StringTableUtil {
 public:
  static constexpr const char* TableName = "StringTable";
  static inline std::shared_ptr<const engine::StringTable> cachedStringTable;

  // Ends by calling onResult with the key's text in the selected locale; empty (and logged) when the table
  // or the key is missing.
  static engine::Routine GetString(std::string key, std::function<void(const std::string&)> onResult);
  static void Init();    // a change of the selected locale drops the cached table
  static void Reset();   // no cache, no subscription (tests)

 private:
  static inline int subscription_ = 0;
};

// When created: survives scene loads and selects the first available locale of the device's language.
class LocalizationInitializer : public engine::Component {
 public:
  void Awake() override;
};
