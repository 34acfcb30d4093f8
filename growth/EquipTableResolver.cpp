/*
 * Looks up the start value and per-level value of one equipment stat by narrowing the loaded
 * tables in three steps: sheet, grade row, stat entry. A step that finds nothing ends the search
 * with false, and nothing is kept between calls.
 */
#include "growth/EquipTableResolver.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "foundation/EnumNames.h"
#include "foundation/tables/TableManager.h"

namespace {
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // std::tolower is undefined for negative values other than EOF, so each char passes
           // through unsigned char first.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

bool EquipTableResolver::TryGetStatMeta(Dev::EquipType type, Dev::EquipItemGradeType grade,
                                        Dev::EquipItemEstatType stat, EquipStatMeta& meta) {
  // Cleared before the first check, so a meta reused by the caller keeps no old figures when one
  // of the returns below gives false.
  meta = {};
  const TableManager* tables = TableManager::Instance();
  if (!tables || !tables->entityEquipItem || tables->entityEquipItem->sheets.empty()) return false;
  const auto& sheets = tables->entityEquipItem->sheets;
  const std::string typeName = EnumToString(type);
  const auto sheet = std::find_if(sheets.begin(), sheets.end(), [&](const auto& s) { return SameIgnoringCase(s.name, typeName); });
  if (sheet == sheets.end() || sheet->list.empty()) return false;
  auto row = std::find_if(sheet->list.begin(), sheet->list.end(),
                          [&](const auto& r) { return r.equipItemGradeType == static_cast<int>(grade); });
  if (row == sheet->list.end()) {
    const std::string gradeName = EnumToString(grade);
    // Reached only when no row carries the grade's number; a row with another number but the
    // grade's name, in any letter case, still matches.
    row = std::find_if(sheet->list.begin(), sheet->list.end(), [&](const auto& r) { return SameIgnoringCase(r.grade, gradeName); });
  }
  if (row == sheet->list.end()) return false;
  const auto entry = std::find_if(row->equipStatData.begin(), row->equipStatData.end(),
                                  [&](const auto& e) { return e.equipItemEstatType == static_cast<int>(stat); });
  if (entry == row->equipStatData.end()) return false;
  meta = {entry->startValue, entry->levelUpValue};
  return true;
}
