/*
 * Settles the language when the settings component wakes, and later applies what the player picks.
 * Both paths go through the current LocalizationManager, whose change event refreshes the labels;
 * only a pick is written to the prefs.
 */
#include "ui/LocalizationSetting.h"

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "foundation/KeyUtil.h"
#include "foundation/ObjectCreator.h"
#include "foundation/ObscuredPrefsManager.h"
#include "ui/AlarmPopup.h"
#include "ui/CanvasSystem.h"
#include "ui/LocalizationManager.h"
#include "ui/LocalizationSelect.h"

void LocalizationSetting::Awake() { AutoDetectLanguage(); }

void LocalizationSetting::AutoDetectLanguage() {
  engine::Log::Info("Device Language: " + engine::Application::systemLanguage());
  // The run's --lang stands for the device's language for this run. The settings screen that carries this
  // is made on its first opening, long after start-up applied the player's saved choice: that choice stands.
  auto manager = LocalizationManager::Current();
  const bool chosen = !LocalizationManager::RunOverride() && ObscuredPrefsManager::HasKey(KeyUtil::LocaleKey);
  // A saved choice is read from the manager rather than parsed again, so the call below then
  // changes nothing. Otherwise the override wins over the device's language.
  const LanguageType language =
      chosen && manager ? manager->CurrentLanguage()
                        : LocalizationManager::RunOverride().value_or(LocalizationManager::DeviceLanguage());
  if (manager) manager->SetCurrentLanguage(language);
  engine::Log::Info("초기 언어: " + EnumToString(language));
}

void LocalizationSetting::Localization() { StartCoroutine(IeOpenSelect()); }

engine::Routine LocalizationSetting::IeOpenSelect() {
  CanvasSystem* canvases = CanvasSystem::Instance();
  // The callback is a static function, so the picker holds no pointer to this component and can
  // outlast it.
  ObjectCreator::CreateUiWithAction<LocalizationSelect>(
      "LocalizationSelect", canvases ? canvases->canvas.get() : nullptr, engine::Vector3::zero(),
      engine::Vector3::one(), [](LocalizationSelect* select) { select->Init(&LocalizationSetting::ChooseLanguage); });
  co_return;
}

void LocalizationSetting::ChooseLanguage(LanguageType language) {
  if (auto manager = LocalizationManager::Current()) manager->SetCurrentLanguage(language);
  // The enumerator's name is saved because start-up parses it back by name: picking En stores "En"
  // and passes "LanguageType.En" to the toast.
  ObscuredPrefsManager::Set<std::string>(KeyUtil::LocaleKey, EnumToString(language));
  AlarmPopup::Show("LanguageType." + EnumToString(language), AlarmPopupType::Temporary, 2.0f);
}
