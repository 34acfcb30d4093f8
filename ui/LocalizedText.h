#pragma once
// On a label: shows the text of one localization key and shows it again whenever the language changes,
// without a reload. The first text appears once the game scene's first start has completed; an empty key
// shows the label's own two texts, if any. The subscription lasts as long as the label (pooled popups keep it).

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class LocalizationManager;

class LocalizedText : public engine::Component {
 public:
  std::string localizationKey;  // set where the label is built, or by SetKey
  std::string ko, en;           // without a key: the label's own two texts, shown by the current language

  void Awake() override;     // finds the label and waits for the store
  void OnEnable() override;  // re-applies once the store exists

  void SetKey(std::string key);                            // stores the key and applies it
  const std::string& GetKey() const { return localizationKey; }
  void ApplyLocalization();                                // the key's (or own) text in the current language
  void SetTexts(std::string korean, std::string english);  // a label's own two texts, applied at once

 private:
  engine::Routine IeInit();
  void Subscribe(const std::shared_ptr<LocalizationManager>& manager);

  engine::Ref<engine::Text> label_;
  std::weak_ptr<LocalizationManager> subscribed_;  // whose ChangeLanguage this label hears
};
