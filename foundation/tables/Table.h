#pragma once
// The shape every game-data table shares: an ordered list of sheets, each a name and an ordered list of
// rows. One parser reads any table file ({"sheets":[{"name":..., "list":[{column: value, ...}]}]}) and
// fails the whole table naming file, sheet, row and column; one bounds-checked accessor reaches rows.
//
// A table class T provides: `struct Param` with `static const TableSchema<Param>& Columns()`, `using Sheet`
// (TableSheet<Param> or a struct deriving from it with `static const TableSchema<Sheet>& Extras()` for the
// sheet's own members), `std::vector<Sheet> sheets`, and `static constexpr const char* kAddress`.
//
// Sections: sheets, row access, reading and writing files

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "foundation/tables/TableSchema.h"

// ---- sheets

template <class P>
struct TableSheet {
  std::string name;     // the spreadsheet tab's name
  std::vector<P> list;  // rows in sheet order
};

template <class S>
concept HasSheetExtras = requires { S::Extras(); };

// Logs a row position outside its sheet once per table, sheet and position.
void LogRowOutside(const char* address, long long sheet, long long index, size_t rows);

// ---- row access: every read by position goes through here

template <class D>
class TableRows {
 public:
  // The sheet at a position, or null when there is none.
  const auto* SheetAt(long long sheet) const {
    const auto& sheets = Self().sheets;
    return sheet >= 0 && static_cast<size_t>(sheet) < sheets.size() ? &sheets[static_cast<size_t>(sheet)] : nullptr;
  }
  // The row at a position, or null when the sheet or the row does not exist (nothing logged).
  const auto* TryRow(long long sheet, long long index) const {
    const auto* s = SheetAt(sheet);
    using P = typename D::Param;
    if (!s || index < 0 || static_cast<size_t>(index) >= s->list.size()) return static_cast<const P*>(nullptr);
    return &s->list[static_cast<size_t>(index)];
  }
  // The row at a position; outside the table it logs once and gives a row of default values.
  const auto& Row(long long sheet, long long index) const {
    if (const auto* p = TryRow(sheet, index)) return *p;
    const auto* s = SheetAt(sheet);
    LogRowOutside(D::kAddress, sheet, index, s ? s->list.size() : 0);
    static const typename D::Param defaults{};
    return defaults;
  }
  // Rows of a sheet (0 when it does not exist).
  size_t RowCount(long long sheet) const {
    const auto* s = SheetAt(sheet);
    return s ? s->list.size() : 0;
  }

 private:
  const D& Self() const { return static_cast<const D&>(*this); }
};

// ---- reading and writing files

enum class TableReadMode {
  Strict,          // as at load: every column present
  MissingDerived,  // the content build's input: columns it derives may still be missing
};

namespace table_detail {
std::string Where(std::string_view file, size_t sheet, const std::string& sheetName, size_t row,
                  const std::string& column);
// The document's "sheets" array, or false with the error.
bool ParseDocument(std::string_view text, std::string_view file, TableJsonDoc& doc, TableJson& sheets,
                   std::string& error);
bool SheetMembers(const TableJson& sheet, std::string_view file, size_t index, TableJson& name, TableJson& list,
                  std::string& error);
}  // namespace table_detail

// Parses a table file into table (replacing its sheets); false with one error line naming the file, sheet,
// row and column of the first mismatch, and the table left empty.
template <class T>
bool ParseTable(std::string_view text, std::string_view file, T& table, std::string& error,
                TableReadMode mode = TableReadMode::Strict) {
  using Sheet = typename T::Sheet;
  using Param = typename T::Param;
  table.sheets.clear();
  TableJsonDoc doc;
  TableJson sheets;
  if (!table_detail::ParseDocument(text, file, doc, sheets, error)) return false;
  std::vector<Sheet> out;
  out.reserve(sheets.size());
  const auto& columns = Param::Columns();
  const bool lenient = mode == TableReadMode::MissingDerived;
  size_t si = 0;
  for (const TableJson sheetJson : sheets.elements()) {
    TableJson name, list;
    if (!table_detail::SheetMembers(sheetJson, file, si, name, list, error)) return false;
    Sheet sheet;
    sheet.name = std::string(name.str());
    std::string column, why;
    if constexpr (HasSheetExtras<Sheet>) {
      for (const auto& f : Sheet::Extras().fields()) {
        const TableJson value = sheetJson.find(f.name);
        if (!value) {
          error = table_detail::Where(file, si, sheet.name, SIZE_MAX, f.name) + ": missing (" + f.type + ")";
          return false;
        }
        if (!f.read(value, sheet, why)) {
          error = table_detail::Where(file, si, sheet.name, SIZE_MAX, f.name) + ": " + why;
          return false;
        }
      }
    }
    sheet.list.resize(list.size());
    size_t ri = 0;
    for (const TableJson row : list.elements()) {
      if (!columns.Read(row, sheet.list[ri], column, why, lenient)) {
        error = table_detail::Where(file, si, sheet.name, ri, column) + ": " + why;
        return false;
      }
      ++ri;
    }
    out.push_back(std::move(sheet));
    ++si;
  }
  table.sheets = std::move(out);
  return true;
}

// The canonical text of a table file: one row per line, columns in column order.
template <class T>
std::string WriteTable(const T& table) {
  using Sheet = typename T::Sheet;
  const auto& columns = T::Param::Columns();
  std::string out = "{\"sheets\":[\n";
  for (size_t si = 0; si < table.sheets.size(); ++si) {
    const Sheet& sheet = table.sheets[si];
    out += " {\"name\":";
    AppendJsonString(out, sheet.name);
    if constexpr (HasSheetExtras<Sheet>) {
      for (const auto& f : Sheet::Extras().fields()) {
        out += ",";
        AppendJsonString(out, f.name);
        out += ':';
        f.write(out, sheet);
      }
    }
    out += ",\"list\":[";
    for (size_t ri = 0; ri < sheet.list.size(); ++ri) {
      out += ri ? ",\n  " : "\n  ";
      columns.Write(out, sheet.list[ri]);
    }
    out += sheet.list.empty() ? "]}" : "\n ]}";
    out += si + 1 < table.sheets.size() ? ",\n" : "\n";
  }
  out += "]}\n";
  return out;
}
