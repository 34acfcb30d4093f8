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
  // warning and gives the key itself.
  std::string GetLocalizedString(std::string_view key) const;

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
};
