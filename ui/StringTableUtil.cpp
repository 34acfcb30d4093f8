/*
 * Fetches localized texts by key and selects the start-up locale. GetString awaits the table when
 * none is cached, stores it in a static pointer shared by later calls, and answers through the
 * callback. Once Init has subscribed, a locale change clears that pointer, so the next call loads
 * the table of the new locale.
 */
#include "ui/StringTableUtil.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "ui/LocalizationManager.h"

engine::Routine StringTableUtil::GetString(std::string key, std::function<void(const std::string&)> onResult) {
  if (!cachedStringTable) {
    engine::Task<std::shared_ptr<const engine::StringTable>> load = engine::LocalizationSettings::GetTableAsync(TableName);
    std::shared_ptr<const engine::StringTable> table = co_await load;
    if (!table) {
      engine::Log::Error(std::string("[Localization] 테이블 로드 실패: ") + TableName);
      // The cache stays empty after a failed load, so the next call tries again.
      if (onResult) onResult("");
      co_return;
    }
    cachedStringTable = table;
  }
  if (const std::string* text = cachedStringTable->Find(key)) {
    if (onResult) onResult(*text);
    co_return;
  }
  engine::Log::Warning("[Localization] 키 없음: " + key);
  if (onResult) onResult("");
}

void StringTableUtil::Init() {
  // A non-zero id means the listener is already attached; repeated calls keep just one.
  if (subscription_) return;
  subscription_ = engine::LocalizationSettings::AddSelectedLocaleChanged([](const engine::Locale&) { cachedStringTable.reset(); });
}

void StringTableUtil::Reset() {
  if (subscription_) engine::LocalizationSettings::RemoveSelectedLocaleChanged(subscription_);
  // Back to zero, so that a later Init can subscribe again.
  subscription_ = 0;
  cachedStringTable.reset();
}

void LocalizationInitializer::Awake() {
  engine::GameObject::DontDestroyOnLoad(gameObject());
  // Any device language other than Korean asks for "en".
  const std::string device = LocalizationManager::DeviceLanguage() == LanguageType::Ko ? "ko" : "en";
  engine::Log::Info("Device Language: " + device);
  for (const engine::Locale& locale : engine::LocalizationSettings::AvailableLocales())
    if (locale.code() == device) {
      engine::LocalizationSettings::SetSelectedLocale(locale);
      engine::Log::Info("Locale set to: " + locale.identifier);
      return;
    }
  // With no match the selected locale is left as it was.
  engine::Log::Info("No matching locale found. Using default.");
}
