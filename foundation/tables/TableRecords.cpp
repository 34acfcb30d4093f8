/*
 * Lists the columns of the small shared records, so that one schema reader and writer can handle
 * them nested in table columns or parsed from reward texts.
 */
#include "foundation/tables/TableRecords.h"

#include "foundation/tables/TableEnums.h"

const TableSchema<RewardData>& RewardData::Columns() {
  // Built on the first call and kept, since callers get a reference. Enum refuses a type outside 0
  // to the RewardType count minus 1.
  static const auto s = TableSchema<RewardData>()
                            .Enum("type", &RewardData::type, TableEnumCount::RewardType)
                            .Col("value", &RewardData::value);
  return s;
}

const TableSchema<RewardCount>& RewardCount::Columns() {
  static const auto s = TableSchema<RewardCount>()
                            .Enum("type", &RewardCount::type, TableEnumCount::RewardType)
                            .Col("count", &RewardCount::count);
  return s;
}

const TableSchema<RewardTypeValueData>& RewardTypeValueData::Columns() {
  static const auto s = TableSchema<RewardTypeValueData>()
                            .Enum("type", &RewardTypeValueData::type, TableEnumCount::RewardType)
                            .Col("count", &RewardTypeValueData::count);
  return s;
}
