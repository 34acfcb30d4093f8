#include "foundation/tables/Table.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <tuple>

#include "foundation/tables/TableLanguage.h"

void LogRowOutside(const char* address, long long sheet, long long index, size_t rows) {
  static std::set<std::tuple<std::string, long long, long long>> logged;
  if (!logged.emplace(address, sheet, index).second) return;
  engine::Log::Error(std::string(address) + ": row " + std::to_string(index) + " of sheet " + std::to_string(sheet) +
                     " is outside the table (" + std::to_string(rows) + " rows); using a row of defaults");
}

namespace table_detail {

std::string Where(std::string_view file, size_t sheet, const std::string& sheetName, size_t row,
                  const std::string& column) {
  std::string s(file);
  s += ": sheet " + std::to_string(sheet) + " \"" + sheetName + "\"";
  if (row != SIZE_MAX) s += ", row " + std::to_string(row);
  if (!column.empty()) s += ", column \"" + column + "\"";
  return s;
}

bool ParseDocument(std::string_view text, std::string_view file, TableJsonDoc& doc, TableJson& sheets,
                   std::string& error) {
  if (!doc.Parse(text)) {
    error = std::string(file) + ": not valid JSON";
    return false;
  }
  sheets = doc.Root().find("sheets");
  if (!sheets.is_array()) {
    error = std::string(file) + ": no \"sheets\" list";
    return false;
  }
  return true;
}

bool SheetMembers(const TableJson& sheet, std::string_view file, size_t index, TableJson& name, TableJson& list,
                  std::string& error) {
  const std::string where = std::string(file) + ": sheet " + std::to_string(index);
  if (!sheet.is_object()) {
    error = where + ": expected an object with \"name\" and \"list\"";
    return false;
  }
  name = sheet.find("name");
  list = sheet.find("list");
  if (!name.is_string()) {
    error = where + ": missing \"name\" (string)";
    return false;
  }
  if (!list.is_array()) {
    error = where + " \"" + std::string(name.str()) + "\": missing \"list\" (array of rows)";
    return false;
  }
  return true;
}

}  // namespace table_detail

// ---- language of row texts

namespace {
std::function<bool()>& LanguageSource() {
  static std::function<bool()> source;
  return source;
}
}  // namespace

bool TableLanguage::IsEnglish() {
  const auto& source = LanguageSource();
  return source && source();
}

void TableLanguage::SetSource(std::function<bool()> isEnglish) { LanguageSource() = std::move(isEnglish); }

const std::string& TableLanguage::Pick(const std::string& ko, const std::string& en) { return IsEnglish() ? en : ko; }
