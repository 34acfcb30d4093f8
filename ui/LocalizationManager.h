#pragma once
// The current language and its change event. The localization table builds the manager and makes it the
// current one; until then the language reads as Korean.

#include <memory>

#include "foundation/GameEvent.h"
#include "ui/LanguageType.h"

class LocalizationManager {
 public:
  LanguageType CurrentLanguage() const { return currentLanguage_; }
  void SetCurrentLanguage(LanguageType language);  // a different value is stored, then ChangeLanguage raised

  GameEvent<> ChangeLanguage;  // raised after the language changed

  static std::shared_ptr<LocalizationManager> Current();           // the manager in use, or none
  static void SetCurrent(std::shared_ptr<LocalizationManager> manager);  // by the table that built it
  static LanguageType Language();                                   // the current manager's language, else Ko

 private:
  LanguageType currentLanguage_ = LanguageType::Ko;
};
