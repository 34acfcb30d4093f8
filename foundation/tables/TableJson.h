#pragma once
// The read-only JSON the game's tables are read from: one pass over the text into a flat list of nodes,
// numbers converted once, strings left in place in the text unless they hold escapes. Start-up reads
// every table through it, so it is built for that: no allocation per value, no tree of maps.
//
//   TableJsonDoc doc;
//   if (!doc.Parse(text)) ...            // strict JSON, valid UTF-8, nesting at most kMaxDepth
//   for (auto [key, value] : doc.Root().members()) ...
//
// A `TableJson` is a small handle into its document: valid while the document and the parsed text live.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TableJsonDoc;

enum class TableJsonKind : uint8_t { Null, False, True, Int, Double, String, Array, Object };

class TableJson {
 public:
  TableJson() = default;

  // False for the handle `find` gives when there is no such member.
  explicit operator bool() const { return doc_ != nullptr; }

  bool is_null() const;
  bool is_boolean() const;
  bool is_number() const;
  bool is_number_integer() const;  // written without fraction or exponent, and within 64 bits
  bool is_string() const;
  bool is_array() const;
  bool is_object() const;

  bool get_bool() const;
  int64_t get_int() const;    // an integer's value
  double get_double() const;  // any number's value
  std::string_view str() const;

  // Elements of an array, members of an object, else 0.
  size_t size() const;

  // The member with this key (the first when written twice), or an empty handle.
  TableJson find(std::string_view key) const;

  class Elements;
  class Members;
  Elements elements() const;  // an array's values in order
  Members members() const;    // an object's (key, value) pairs in order

 private:
  friend class TableJsonDoc;
  TableJsonKind kind() const;
  TableJson(const TableJsonDoc* doc, uint32_t index) : doc_(doc), index_(index) {}
  const TableJsonDoc* doc_ = nullptr;
  uint32_t index_ = 0;
};

class TableJsonDoc {
 public:
  static constexpr int kMaxDepth = 128;

  // Parses text (which must outlive the document's use); false when it is not one valid JSON value.
  bool Parse(std::string_view text);
  // The top value; an empty handle before a successful parse.
  TableJson Root() const { return nodes_.empty() ? TableJson() : TableJson(this, 0); }

 private:
  friend class TableJson;
  friend class TableJsonParser;
  using Kind = TableJsonKind;
  struct Node {
    Kind kind = Kind::Null;
    bool escaped = false;  // a string whose text lives in escaped_, not in the parsed text
    uint32_t count = 0;    // elements or members
    uint32_t end = 0;      // the index just past this value and everything inside it
    union {
      int64_t i;
      double d;
      struct {
        uint32_t offset, length;
      } s;
    };
    Node() : i(0) {}
  };
  std::string_view Text(const Node& n) const {
    return n.escaped ? std::string_view(escaped_).substr(n.s.offset, n.s.length) : text_.substr(n.s.offset, n.s.length);
  }
  std::string_view text_;
  std::string escaped_;
  std::vector<Node> nodes_;
};

class TableJson::Elements {
 public:
  class iterator {
   public:
    TableJson operator*() const { return TableJson(doc_, index_); }
    iterator& operator++() {
      index_ = doc_->nodes_[index_].end;
      return *this;
    }
    bool operator!=(const iterator& o) const { return index_ != o.index_; }

   private:
    friend class Elements;
    iterator(const TableJsonDoc* doc, uint32_t index) : doc_(doc), index_(index) {}
    const TableJsonDoc* doc_;
    uint32_t index_;
  };
  iterator begin() const { return {doc_, first_}; }
  iterator end() const { return {doc_, last_}; }

 private:
  friend class TableJson;
  Elements(const TableJsonDoc* doc, uint32_t first, uint32_t last) : doc_(doc), first_(first), last_(last) {}
  const TableJsonDoc* doc_;
  uint32_t first_, last_;
};

class TableJson::Members {
 public:
  struct Member {
    std::string_view key;
    TableJson value;
  };
  class iterator {
   public:
    Member operator*() const { return {doc_->Text(doc_->nodes_[index_]), TableJson(doc_, index_ + 1)}; }
    iterator& operator++() {
      index_ = doc_->nodes_[index_ + 1].end;
      return *this;
    }
    bool operator!=(const iterator& o) const { return index_ != o.index_; }

   private:
    friend class Members;
    iterator(const TableJsonDoc* doc, uint32_t index) : doc_(doc), index_(index) {}
    const TableJsonDoc* doc_;
    uint32_t index_;
  };
  iterator begin() const { return {doc_, first_}; }
  iterator end() const { return {doc_, last_}; }

 private:
  friend class TableJson;
  Members(const TableJsonDoc* doc, uint32_t first, uint32_t last) : doc_(doc), first_(first), last_(last) {}
  const TableJsonDoc* doc_;
  uint32_t first_, last_;
};
