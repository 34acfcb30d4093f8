#pragma once
// The engine's own localization: the locales a build offers, the selected one, and string tables (key →
// text) per locale and table name, fetched asynchronously (ready on the next frame) as a streamed asset
// would be. Tables are added by content set-up code; nothing here knows a game text.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

struct Locale {
  std::string identifier;  // e.g. "ko-KR"
  std::string code() const { return identifier.substr(0, identifier.find('-')); }  // two-letter language
};

class StringTable {
 public:
  std::string name, locale;
  std::map<std::string, std::string> entries;
  const std::string* Find(const std::string& key) const {
    auto it = entries.find(key);
    return it == entries.end() ? nullptr : &it->second;
  }
};

class LocalizationSettings {
 public:
  static std::vector<Locale>& AvailableLocales();               // in the order the build lists them
  static std::optional<Locale> SelectedLocale();                // none until one is selected
  static void SetSelectedLocale(const Locale& locale);          // notifies the listeners when it changes
  static int AddSelectedLocaleChanged(std::function<void(const Locale&)> fn);  // returns its id
  static void RemoveSelectedLocaleChanged(int id);
  static void AddTable(StringTable table);                      // replaces one of the same locale and name
  // The named table of the selected locale, ready on the next frame; none when it has no such table.
  static Task<std::shared_ptr<const StringTable>> GetTableAsync(std::string name);
  static void Reset();  // no locales, tables, selection or listeners (tests)
};

}  // namespace engine
