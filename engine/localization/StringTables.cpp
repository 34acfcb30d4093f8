/*
 * Keeps locales, selection, listeners and string tables in one process-wide state that is created
 * on first use. Selecting a locale notifies listeners, and table lookups combine the selected
 * identifier with the table name.
 */
#include "engine/localization/StringTables.h"

namespace engine {

namespace {
struct State {
  std::vector<Locale> locales;
  std::optional<Locale> selected;
  std::map<int, std::function<void(const Locale&)>> listeners;
  int nextId = 1;
  std::map<std::pair<std::string, std::string>, std::shared_ptr<const StringTable>> tables;
};
State& S() {
  static State state;
  return state;
}
}  // namespace

std::vector<Locale>& LocalizationSettings::AvailableLocales() { return S().locales; }
std::optional<Locale> LocalizationSettings::SelectedLocale() { return S().selected; }

void LocalizationSettings::SetSelectedLocale(const Locale& locale) {
  // Locales are compared by identifier, so selecting the current one again notifies nobody.
  if (S().selected && S().selected->identifier == locale.identifier) return;
  S().selected = locale;
  // Listeners run in id order from a copy; one removed during the round is still called in it.
  auto listeners = S().listeners;  // a listener may remove itself
  for (auto& [id, fn] : listeners) fn(locale);
}

int LocalizationSettings::AddSelectedLocaleChanged(std::function<void(const Locale&)> fn) {
  S().listeners[S().nextId] = std::move(fn);
  return S().nextId++;
}

void LocalizationSettings::RemoveSelectedLocaleChanged(int id) { S().listeners.erase(id); }

void LocalizationSettings::AddTable(StringTable table) {
  auto key = std::make_pair(table.locale, table.name);
  S().tables[key] = std::make_shared<const StringTable>(std::move(table));
}

Task<std::shared_ptr<const StringTable>> LocalizationSettings::GetTableAsync(std::string name) {
  // The selection is read after the wait, so a locale change made meanwhile decides which table is
  // returned.
  co_await WaitForNextFrame{};
  if (!S().selected) co_return nullptr;
  auto it = S().tables.find({S().selected->identifier, name});
  co_return it == S().tables.end() ? nullptr : it->second;
}

// Ids restart at 1, so those handed out earlier must not be used afterwards.
void LocalizationSettings::Reset() { S() = State{}; }

}  // namespace engine
