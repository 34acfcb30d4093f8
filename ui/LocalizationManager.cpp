#include "ui/LocalizationManager.h"

namespace {
std::shared_ptr<LocalizationManager>& CurrentSlot() {
  static std::shared_ptr<LocalizationManager> current;
  return current;
}
}  // namespace

void LocalizationManager::SetCurrentLanguage(LanguageType language) {
  if (language == currentLanguage_) return;
  currentLanguage_ = language;
  ChangeLanguage.Invoke();
}

std::shared_ptr<LocalizationManager> LocalizationManager::Current() { return CurrentSlot(); }

void LocalizationManager::SetCurrent(std::shared_ptr<LocalizationManager> manager) {
  CurrentSlot() = std::move(manager);
}

LanguageType LocalizationManager::Language() {
  const auto& current = CurrentSlot();
  return current ? current->CurrentLanguage() : LanguageType::Ko;
}
