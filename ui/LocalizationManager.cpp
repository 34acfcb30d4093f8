/*
 * Keeps the store in use in one function-local static slot and the run's override in another.
 * Initialization fills a new store, picks its language and only then puts it in the slot. The
 * static readers fetch the slot on each call, so a replaced store takes effect at the next lookup,
 * while listeners stay with the store they subscribed to. Lookups go from key to text; Translate
 * goes the other way through an index built on demand.
 */
#include "ui/LocalizationManager.h"

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "foundation/KeyUtil.h"
#include "foundation/LanguageLink.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/tables/TableLanguage.h"

namespace {
std::shared_ptr<LocalizationManager>& CurrentSlot() {
  static std::shared_ptr<LocalizationManager> current;
  return current;
}
std::optional<LanguageType>& OverrideSlot() {
  static std::optional<LanguageType> language;
  return language;
}
}  // namespace

void LocalizationManager::SetCurrentLanguage(LanguageType language) {
  // An unchanged value raises no event, so listeners don't refresh for nothing. A new store starts
  // as Ko, so choosing Ko at start-up is silent too.
  if (language == currentLanguage_) return;
  currentLanguage_ = language;
  ChangeLanguage.Invoke();
}

void LocalizationManager::AddEntry(std::string_view key, std::string ko, std::string en) {
  if (key.empty()) {
    engine::Log::Warning("Localization key is null or empty. Skipping.");
    return;
  }
  // The new entry may change which key a Korean text belongs to, so the reverse index is dropped;
  // the next Translate that needs it rebuilds it.
  byKorean_.clear();
  LocalizedValue value{std::string(key), std::move(ko), std::move(en)};
  if (auto it = data.find(key); it != data.end())
    it->second = std::move(value);
  else
    data.emplace(std::string(key), std::move(value));
}

std::string LocalizationManager::GetLocalizedString(std::string_view key) const {
  auto it = data.find(key);
  if (it == data.end()) {
    engine::Log::Warning("Localization key '" + std::string(key) + "' not found.");
    return std::string(key);
  }
  if (currentLanguage_ != LanguageType::En) return it->second.Ko;
  if (it->second.En.empty() && !it->second.Ko.empty()) {
    // The set's emplace reports true just for the first insertion, which limits the warning to one
    // per key and store.
    if (untranslated_.emplace(it->first).second)
      engine::Log::Warning("Localization key '" + it->first + "' has no English text; the Korean one is shown.");
    return it->second.Ko;
  }
  return it->second.En;
}

void LocalizationManager::Follow(engine::Object* owner, std::weak_ptr<LocalizationManager>& heard,
                                 std::function<void()> refresh) {
  const auto store = Current();
  // An expired `heard` locks to null and so differs from a live store: the caller then subscribes
  // to the new one.
  if (!store || heard.lock() == store) return;
  heard = store;
  store->ChangeLanguage.AddListener(owner, std::move(refresh));
}

std::string LocalizationManager::Translate(std::string korean) {
  const auto store = Current();
  if (!store || store->CurrentLanguage() != LanguageType::En) return korean;
  // Keys come in map order and emplace keeps what is there: if "a" and "b" share one Korean text,
  // it leads to "a".
  if (store->byKorean_.empty())
    for (const auto& [key, value] : store->data) store->byKorean_.emplace(value.Ko, key);  // the first key wins
  const auto it = store->byKorean_.find(korean);
  return it == store->byKorean_.end() ? korean : store->GetLocalizedString(it->second);
}

std::string LocalizationManager::Text(std::string_view key) {
  const auto store = Current();
  return store ? store->GetLocalizedString(key) : std::string(key);
}

void LocalizationManager::ApplyStartupLanguage() {
  if (const auto& forced = OverrideSlot()) {
    SetCurrentLanguage(*forced);
    return;
  }
  // A saved value settles the matter even if it can't be parsed: the language then stays as it was
  // and the device's is not consulted.
  if (ObscuredPrefsManager::HasKey(KeyUtil::LocaleKey)) {
    const std::string saved = ObscuredPrefsManager::Get<std::string>(KeyUtil::LocaleKey, "Ko");
    if (auto parsed = EnumParse<LanguageType>(saved, true)) {
      engine::Log::Info("언어 타입: " + EnumToString(*parsed));
      SetCurrentLanguage(*parsed);
    } else {
      engine::Log::Warning("'" + saved + "'를 LanguageType으로 파싱할 수 없습니다.");
    }
    return;
  }
  // A first run without a saved choice: the device's language, Korean when the system names none.
  if (!engine::Application::systemLanguage().empty()) SetCurrentLanguage(DeviceLanguage());
}

void LocalizationManager::InitializeLocalizationManager(Entity_Localization& table) {
  auto manager = std::make_shared<LocalizationManager>();
  for (const auto& sheet : table.sheets)
    for (const auto& row : sheet.list) manager->AddEntry(row.key, row.ko, row.en);
  // Done before the store becomes current, so readers of the slot don't meet it with its language
  // still unchosen.
  manager->ApplyStartupLanguage();
  SetCurrent(std::move(manager));
  TableLanguage::SetSource([] { return Language() != LanguageType::Ko; });
  // LocalizedText checks this flag before building a store itself, so it won't build a second one
  // from this table.
  table.isInit = true;
}

std::shared_ptr<LocalizationManager> LocalizationManager::Current() { return CurrentSlot(); }

void LocalizationManager::SetCurrent(std::shared_ptr<LocalizationManager> manager) {
  CurrentSlot() = std::move(manager);
}

LanguageType LocalizationManager::Language() {
  const auto& current = CurrentSlot();
  return current ? current->CurrentLanguage() : LanguageType::Ko;
}

void LocalizationManager::SetRunOverride(std::optional<LanguageType> language) { OverrideSlot() = language; }

std::optional<LanguageType> LocalizationManager::RunOverride() { return OverrideSlot(); }

LanguageType LocalizationManager::DeviceLanguage() {
  return engine::Application::systemLanguage() == "ko" ? LanguageType::Ko : LanguageType::En;
}

// ---- what foundation asks of the store: the current language and a key's text, for the texts it shows
namespace {
// The comma expression installs both hooks during static initialization; the flag exists just to
// run it. Each hook looks up the current store when called, so it outlives a store swap.
[[maybe_unused]] const bool kServesFoundation =
    (LanguageLink::isEnglish = [] { return LocalizationManager::Language() != LanguageType::Ko; },
     LanguageLink::text = [](std::string_view key) { return LocalizationManager::Text(key); },
     true);
}  // namespace
