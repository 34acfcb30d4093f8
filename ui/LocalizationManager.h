#pragma once
// The current language, its change event and the key lookup of the localization table. The table builds
// the manager once it has loaded and makes it the current one; until then the language reads as Korean.
//
// Start-up language, first that applies: the run's override (--lang), the saved "Locale", the system
// language (Korean for "ko", English for any other), Korean.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "foundation/GameEvent.h"
#include "foundation/tables/ConfigTables.h"
#include "ui/LanguageType.h"

// One key's texts.
struct LocalizedValue {
  std::string Key;
  std::string Ko;
  std::string En;
};

class LocalizationManager {
 public:
  std::map<std::string, LocalizedValue, std::less<>> data;  // key to its texts (ordinal)
  GameEvent<> ChangeLanguage;                               // raised after the language changed

  LanguageType CurrentLanguage() const { return currentLanguage_; }
  void SetCurrentLanguage(LanguageType language);  // a different value is stored, then ChangeLanguage raised

  // Sets a key's texts (a later entry replaces an earlier one); an empty key is skipped with a warning.
  void AddEntry(std::string_view key, std::string ko, std::string en);
  // The key's text in the current language (English for En, Korean otherwise); a missing key logs a
  // warning and gives the key itself. A key without an English text gives its Korean one, logged once.
  std::string GetLocalizedString(std::string_view key) const;
  // The key's text in the current store, or the key itself without one (callers outside a label).
  static std::string Text(std::string_view key);
  // A text given in Korean (a toast), in the current language: in English the English text of the key whose
  // Korean text it is; unchanged in Korean, without a store or without such a key.
  static std::string Translate(std::string korean);
  // Calls `refresh` on every language change of the live store for as long as `owner` lives. `heard` is
  // the caller's memory of the store it hears: calling again (each OnEnable) subscribes once per store.
  static void Follow(engine::Object* owner, std::weak_ptr<LocalizationManager>& heard, std::function<void()> refresh);

  // Sets the language the way start-up chooses it (see above); the choice is not saved.
  void ApplyStartupLanguage();

  // Builds a new store from the table's rows (sheets and rows in order), applies the start-up language,
  // makes it the current one, lets the tables' language columns follow it and marks the table built.
  // TableManager's buildLocalizationStore is set to this.
  static void InitializeLocalizationManager(Entity_Localization& table);

  static std::shared_ptr<LocalizationManager> Current();           // the manager in use, or none
  static void SetCurrent(std::shared_ptr<LocalizationManager> manager);  // by the table that built it
  static LanguageType Language();                                   // the current manager's language, else Ko

  // The language of this run whatever was saved (none: the usual choice); the app sets it from --lang.
  static void SetRunOverride(std::optional<LanguageType> language);
  static std::optional<LanguageType> RunOverride();
  // The device's language as the game reads it: Korean for a Korean system, English for any other.
  static LanguageType DeviceLanguage();

 private:
  LanguageType currentLanguage_ = LanguageType::Ko;
  mutable std::set<std::string, std::less<>> untranslated_;  // keys already logged for a missing English text
  mutable std::map<std::string, std::string, std::less<>> byKorean_;  // Korean text to its key, built when first asked
};
