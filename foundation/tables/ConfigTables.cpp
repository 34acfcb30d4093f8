/*
 * Turns the configuration rows into the typed key/value store, parses its two comma lists on
 * demand, and binds the columns of the configuration and localization tables.
 * InitializeKeyValueManager has to run before either list is asked for, since both read their text
 * from the store.
 */
#include "foundation/tables/ConfigTables.h"

#include <charconv>
#include <string_view>

#include "foundation/tables/ConfigKeys.h"
#include "foundation/tables/TableEnums.h"

const TableSchema<Entity_GlobalConfig::Param>& Entity_GlobalConfig::Param::Columns() {
  static const auto s = TableSchema<Param>()
                            .Col("index", &Param::index)
                            .Col("name", &Param::name)
                            .Enum("valueType", &Param::valueType, TableEnumCount::ConfigValueType)
                            .Col("value", &Param::value);
  return s;
}

void Entity_GlobalConfig::InitializeKeyValueManager() {
  // Starting from an empty store keeps entries of an earlier build out when this runs again.
  keyValueManager = KeyValueManager{};
  for (const Sheet& sheet : sheets)
    for (const Param& p : sheet.list) keyValueManager.AddData(p.name, static_cast<ValueType>(p.valueType), p.value);
  isInit = true;
}

// Splits at every comma (empty parts kept), trims each part and parses it as a whole number, 0 when it is not.
static std::vector<int> ParseIntList(const std::string& text) {
  std::vector<int> out;
  if (text.empty()) return out;
  std::string_view rest = text;
  for (;;) {
    const size_t comma = rest.find(',');
    std::string_view part = rest.substr(0, comma);
    while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
    while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) part.remove_suffix(1);
    // from_chars does not accept a plus sign, so "+5" is shortened to "5" first.
    if (!part.empty() && part.front() == '+') part.remove_prefix(1);
    int n = 0;
    auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), n);
    // "10, x,3" gives 10, 0, 3: a bad or overflowing part keeps its place as 0, so later entries
    // do not shift. A trailing comma adds a final 0.
    out.push_back(ec == std::errc{} && p == part.data() + part.size() && !part.empty() ? n : 0);
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
  }
  return out;
}

const std::vector<float>& Entity_GlobalConfig::EquipSellCost() {
  equipSellCostValue.clear();
  for (int n : ParseIntList(keyValueManager.GetValue<std::string>(ConfigKeys::EquipSellCost)))
    equipSellCostValue.push_back(static_cast<float>(n));
  return equipSellCostValue;
}

const std::vector<int>& Entity_GlobalConfig::IntCatOpenSlotLv() {
  catOpenSlotLv = ParseIntList(keyValueManager.GetValue<std::string>(ConfigKeys::CatOpenSlotLv));
  // The caller gets the member itself, which the next call overwrites; copy it to keep a parse.
  return catOpenSlotLv;
}

const TableSchema<Entity_Localization::Param>& Entity_Localization::Param::Columns() {
  static const auto s = TableSchema<Param>().Col("key", &Param::key).Col("ko", &Param::ko).Col("en", &Param::en);
  return s;
}
