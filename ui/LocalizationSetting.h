#pragma once
// On the settings screen: takes the device's language when created (not saved) unless the player has saved
// a choice, and opens the language picker from its language button. A picked language is applied, saved as
// "Locale" and confirmed by a toast.

#include "engine/core/Component.h"
#include "ui/LanguageType.h"

class LocalizationSetting : public engine::Component {
 public:
  void Awake() override;  // AutoDetectLanguage

  void AutoDetectLanguage();   // the device's language (or the run's override) becomes the current one
  void Localization();         // bound to the language button: opens "LocalizationSelect"
  static void ChooseLanguage(LanguageType language);  // the picker's decision

 private:
  engine::Routine IeOpenSelect();
};
