#include "ui/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "foundation/Admin.h"
#include "foundation/tables/TableManager.h"
#include "ui/LocalizationManager.h"

namespace {
// The store in use; built from the loaded table when the tables have not built it yet.
std::shared_ptr<LocalizationManager> Store() {
  if (auto manager = LocalizationManager::Current()) return manager;
  TableManager* tables = TableManager::Instance();
  if (tables && tables->entityLocalization && !tables->entityLocalization->isInit)
    LocalizationManager::InitializeLocalizationManager(*tables->entityLocalization);
  return LocalizationManager::Current();
}
}  // namespace

void LocalizedText::Awake() {
  label_ = GetComponent<engine::Text>();
  StartCoroutine(IeInit());
}

// Labels show their text once the first start has completed, not while the game loads.
engine::Routine LocalizedText::IeInit() {
  co_await Admin::WaitFirstStart();
  Subscribe(Store());
  ApplyLocalization();
}

void LocalizedText::OnEnable() {
  if (Admin::FirstStartReady().raised()) ApplyLocalization();  // else the first start's wait applies it
}

void LocalizedText::SetKey(std::string key) {
  localizationKey = std::move(key);
  ApplyLocalization();
}

void LocalizedText::SetTexts(std::string korean, std::string english) {
  ko = std::move(korean);
  en = std::move(english);
  if (!label_) label_ = GetComponent<engine::Text>();
  if (engine::Text* label = label_.get())
    label->SetText(LocalizationManager::Language() == LanguageType::En ? en : ko);
  ApplyLocalization();
}

void LocalizedText::ApplyLocalization() {
  if (localizationKey.empty() && ko.empty() && en.empty()) return;
  std::shared_ptr<LocalizationManager> manager = Store();
  if (!manager) return;
  // A store rebuilt after this label subscribed raises its own event: follow the live one.
  if (subscribed_.lock() != manager) Subscribe(manager);
  if (!label_) label_ = GetComponent<engine::Text>();  // set before the object first woke
  if (engine::Text* label = label_.get())
    label->SetText(!localizationKey.empty() ? manager->GetLocalizedString(localizationKey)
                   : manager->CurrentLanguage() == LanguageType::En ? en
                                                                    : ko);
}

void LocalizedText::Subscribe(const std::shared_ptr<LocalizationManager>& manager) {
  if (!manager || manager != LocalizationManager::Current()) return;
  LocalizationManager::Follow(this, subscribed_, [this] { ApplyLocalization(); });
}
