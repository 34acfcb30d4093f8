#pragma once
// Columns described once per row type: one reader checks every column's presence and type, one writer
// gives the canonical text of the table files, for every table and every nested record.
//
//   const TableSchema<Entity_Stage::Param>& Entity_Stage::Param::Columns() {
//     static const auto s = TableSchema<Param>().Col("name", &Param::name).Col("mobHp", &Param::mobHp) ...;
//     return s;
//   }
//
// Sections: value codecs, schema, reward-list parsing

#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>


#include "engine/base/BigDouble.h"
#include "foundation/tables/TableJson.h"

template <class Row>
class TableSchema;

// Appends text as a JSON string (UTF-8 kept as it is, so Korean stays readable in the files).
void AppendJsonString(std::string& out, std::string_view text);
// Appends the shortest text that reads back to exactly the same number.
void AppendJsonNumber(std::string& out, double value);
void AppendJsonNumber(std::string& out, float value);

// ---- value codecs: how one column type reads from and writes to a table file

template <class T>
concept HasColumns = requires { T::Columns(); };

template <class T, class = void>
struct ColumnCodec;

template <>
struct ColumnCodec<int> {
  static const char* TypeName() { return "int"; }
  static bool Read(const TableJson& v, int& out, std::string& why) {
    if (v.is_number_integer()) {
      const auto n = v.get_int();
      if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
        out = static_cast<int>(n);
        return true;
      }
      why = "int out of range";
      return false;
    }
    why = "expected int";
    return false;
  }
  static void Write(std::string& out, int v) { out += std::to_string(v); }
};

template <>
struct ColumnCodec<bool> {
  static const char* TypeName() { return "bool"; }
  static bool Read(const TableJson& v, bool& out, std::string& why) {
    if (!v.is_boolean()) {
      why = "expected bool";
      return false;
    }
    out = v.get_bool();
    return true;
  }
  static void Write(std::string& out, bool v) { out += v ? "true" : "false"; }
};

template <class F>
struct ColumnCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
  static const char* TypeName() { return std::is_same_v<F, float> ? "float" : "double"; }
  static bool Read(const TableJson& v, F& out, std::string& why) {
    if (!v.is_number()) {
      why = std::string("expected ") + TypeName();
      return false;
    }
    const double d = v.get_double();
    if (std::is_same_v<F, float> && std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) {
      why = "float out of range";
      return false;
    }
    out = static_cast<F>(d);
    return true;
  }
  static void Write(std::string& out, F v) { AppendJsonNumber(out, v); }
};

template <>
struct ColumnCodec<std::string> {
  static const char* TypeName() { return "string"; }
  static bool Read(const TableJson& v, std::string& out, std::string& why) {
    if (!v.is_string()) {
      why = "expected string";
      return false;
    }
    out.assign(v.str());
    return true;
  }
  static void Write(std::string& out, const std::string& v) { AppendJsonString(out, v); }
};

// Large numbers are written as their text form, which keeps every digit and any exponent.
template <>
struct ColumnCodec<BigDouble> {
  static const char* TypeName() { return "BigDouble text"; }
  static bool Read(const TableJson& v, BigDouble& out, std::string& why) {
    if (!v.is_string()) {
      why = "expected BigDouble text";
      return false;
    }
    auto parsed = BigDouble::Parse(v.str());
    if (!parsed) {
      why = "not a BigDouble text";
      return false;
    }
    out = *parsed;
    return true;
  }
  static void Write(std::string& out, const BigDouble& v) { AppendJsonString(out, v.ToString()); }
};

template <class E>
struct ColumnCodec<std::vector<E>> {
  static std::string TypeNameText() { return std::string("array of ") + ElementName(); }
  static const char* TypeName() {
    static const std::string name = TypeNameText();
    return name.c_str();
  }
  static const char* ElementName() {
    if constexpr (HasColumns<E>) return "record";
    else return ColumnCodec<E>::TypeName();
  }
  static bool Read(const TableJson& v, std::vector<E>& out, std::string& why) {
    if (!v.is_array()) {
      why = std::string("expected ") + TypeName();
      return false;
    }
    out.clear();
    out.reserve(v.size());
    size_t i = 0;
    for (const TableJson element : v.elements()) {
      E e{};
      if (!ColumnCodec<E>::Read(element, e, why)) {
        why = "element " + std::to_string(i) + ": " + why;
        return false;
      }
      out.push_back(std::move(e));
      ++i;
    }
    return true;
  }
  static void Write(std::string& out, const std::vector<E>& v) {
    out += '[';
    for (size_t i = 0; i < v.size(); ++i) {
      if (i) out += ',';
      ColumnCodec<E>::Write(out, v[i]);
    }
    out += ']';
  }
};

// A record (a struct with its own Columns()) nested in a column.
template <class R>
struct ColumnCodec<R, std::enable_if_t<HasColumns<R>>> {
  static const char* TypeName() { return "record"; }
  static bool Read(const TableJson& v, R& out, std::string& why) {
    std::string column;
    if (!R::Columns().Read(v, out, column, why)) {
      if (!column.empty()) why = "member \"" + column + "\": " + why;
      return false;
    }
    return true;
  }
  static void Write(std::string& out, const R& v) { R::Columns().Write(out, v); }
};

// ---- schema: the columns of one row type in column order

template <class Row>
class TableSchema {
 public:
  struct Field {
    std::string name;
    std::string type;
    bool derived = false;  // written by the content build from another column, never by hand
    std::function<bool(const TableJson&, Row&, std::string&)> read;
    std::function<void(std::string&, const Row&)> write;
  };

  // A column read and written as its member's type.
  template <class M>
  TableSchema& Col(std::string name, M Row::*member) {
    return Add(std::move(name), member, false);
  }
  // A column the content build fills from a text column of the same row.
  template <class M>
  TableSchema& Derived(std::string name, M Row::*member) {
    return Add(std::move(name), member, true);
  }
  // An int column holding an enum value: 0 up to count - 1.
  TableSchema& Enum(std::string name, int Row::*member, int count) {
    Field f;
    f.name = std::move(name);
    f.type = "enum value below " + std::to_string(count);
    f.read = [member, count](const TableJson& v, Row& row, std::string& why) {
      int n = 0;
      if (!ColumnCodec<int>::Read(v, n, why)) return false;
      if (n < 0 || n >= count) {
        why = "enum value " + std::to_string(n) + " outside 0.." + std::to_string(count - 1);
        return false;
      }
      row.*member = n;
      return true;
    };
    f.write = [member](std::string& out, const Row& row) { ColumnCodec<int>::Write(out, row.*member); };
    fields_.push_back(std::move(f));
    return *this;
  }

  const std::vector<Field>& fields() const { return fields_; }

  // Reads every column of an object into row; on failure names the column (empty when the value is not
  // an object or holds a member that is no column) and why. Missing derived columns pass when allowed.
  bool Read(const TableJson& obj, Row& row, std::string& column, std::string& why,
            bool allowMissingDerived = false) const {
    column.clear();
    if (!obj.is_object()) {
      why = "expected an object of columns";
      return false;
    }
    // Rows are written in column order, so the next member is tried first and a search is the exception.
    auto members = obj.members();
    auto next = members.begin();
    size_t found = 0;
    for (const Field& f : fields_) {
      TableJson value;
      if (next != members.end() && (*next).key == f.name) {
        value = (*next).value;
        ++next;
      } else {
        value = obj.find(f.name);
      }
      if (!value) {
        if (f.derived && allowMissingDerived) continue;
        column = f.name;
        why = "missing (" + f.type + ")";
        return false;
      }
      ++found;
      if (!f.read(value, row, why)) {
        column = f.name;
        return false;
      }
    }
    if (found != obj.size()) {
      for (const auto member : members) {
        bool known = false;
        for (const Field& f : fields_) known = known || f.name == member.key;
        if (!known) {
          column = std::string(member.key);
          why = "not a column of this table";
          return false;
        }
      }
    }
    return true;
  }

  // Writes the row as one compact object, members in column order.
  void Write(std::string& out, const Row& row) const {
    out += '{';
    for (size_t i = 0; i < fields_.size(); ++i) {
      if (i) out += ',';
      AppendJsonString(out, fields_[i].name);
      out += ':';
      fields_[i].write(out, row);
    }
    out += '}';
  }

 private:
  template <class M>
  TableSchema& Add(std::string name, M Row::*member, bool derived) {
    Field f;
    f.name = std::move(name);
    f.type = ColumnCodec<M>::TypeName();
    f.derived = derived;
    f.read = [member](const TableJson& v, Row& row, std::string& why) {
      return ColumnCodec<M>::Read(v, row.*member, why);
    };
    f.write = [member](std::string& out, const Row& row) { ColumnCodec<M>::Write(out, row.*member); };
    fields_.push_back(std::move(f));
    return *this;
  }

  std::vector<Field> fields_;
};

// ---- reward-list parsing (the content build's ParseReward steps)

// Parses a JSON array of records; false with why when the text is not such an array.
template <class R>
bool ParseRecordList(std::string_view text, std::vector<R>& out, std::string& why) {
  out.clear();
  TableJsonDoc doc;
  if (!doc.Parse(text)) {
    why = "not valid JSON";
    return false;
  }
  return ColumnCodec<std::vector<R>>::Read(doc.Root(), out, why);
}

// Parses one JSON record; false with why when the text is not such a record.
template <class R>
bool ParseRecord(std::string_view text, R& out, std::string& why) {
  TableJsonDoc doc;
  if (!doc.Parse(text)) {
    why = "not valid JSON";
    return false;
  }
  return ColumnCodec<R>::Read(doc.Root(), out, why);
}
