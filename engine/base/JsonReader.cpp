#include "engine/base/JsonReader.h"

#include <simdjson.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {
namespace {
namespace od = simdjson::ondemand;
using nlohmann::json;

// A number as the general parser reads it: integer syntax that fits is an integer (signed when negative),
// anything else a finite double.
bool Number(std::string_view token, json& out) {
  while (!token.empty() && (token.back() == ' ' || token.back() == '\t' || token.back() == '\n' || token.back() == '\r'))
    token.remove_suffix(1);
  const std::string text(token);
  const bool integer = text.find_first_of(".eE") == std::string::npos;
  char* stop = nullptr;
  if (integer) {
    errno = 0;
    if (text[0] == '-') {
      long long v = std::strtoll(text.c_str(), &stop, 10);
      if (errno == 0) return out = static_cast<json::number_integer_t>(v), true;
    } else {
      unsigned long long v = std::strtoull(text.c_str(), &stop, 10);
      if (errno == 0) return out = static_cast<json::number_unsigned_t>(v), true;
    }
  }
  double v = std::strtod(text.c_str(), &stop);
  if (!std::isfinite(v)) return false;
  out = v;
  return true;
}

// Reads one value (a document or a value inside one) into `out`; false on any error or past the depth.
template <class Value>
bool Convert(Value& value, json& out, int depth, int maxDepth) {
  od::json_type type;
  if (value.type().get(type) != simdjson::SUCCESS) return false;
  switch (type) {
    case od::json_type::object: {
      if (depth + 1 > maxDepth) return false;
      od::object object;
      if (value.get_object().get(object) != simdjson::SUCCESS) return false;
      out = json::object();
      for (auto field : object) {
        std::string_view key;
        if (field.error() || field.unescaped_key().get(key) != simdjson::SUCCESS) return false;
        od::value member;
        if (field.value().get(member) != simdjson::SUCCESS) return false;
        json& slot = out[std::string(key)];  // a key written twice: the last value wins, as in the general parser
        slot = json();
        if (!Convert(member, slot, depth + 1, maxDepth)) return false;
      }
      return true;
    }
    case od::json_type::array: {
      if (depth + 1 > maxDepth) return false;
      od::array array;
      if (value.get_array().get(array) != simdjson::SUCCESS) return false;
      out = json::array();
      for (auto element : array) {
        od::value item;
        if (element.get(item) != simdjson::SUCCESS) return false;
        json next;
        if (!Convert(item, next, depth + 1, maxDepth)) return false;
        out.push_back(std::move(next));
      }
      return true;
    }
    case od::json_type::string: {
      std::string_view s;
      if (value.get_string().get(s) != simdjson::SUCCESS) return false;
      out = std::string(s);
      return true;
    }
    case od::json_type::number: {
      // Checked by simdjson first (the grammar of a number), then read as the general parser reads it.
      double checked;
      if (value.get_double().get(checked) != simdjson::SUCCESS) return false;
      auto raw = value.raw_json_token();
      std::string_view token;
      if constexpr (std::is_same_v<decltype(raw), std::string_view>) {
        token = raw;
      } else if (std::move(raw).get(token) != simdjson::SUCCESS) {
        return false;
      }
      return Number(token, out);
    }
    case od::json_type::boolean: {
      bool b;
      if (value.get_bool().get(b) != simdjson::SUCCESS) return false;
      out = b;
      return true;
    }
    case od::json_type::null: {
      bool isNull = false;
      if (value.is_null().get(isNull) != simdjson::SUCCESS || !isNull) return false;
      out = nullptr;
      return true;
    }
  }
  return false;
}

// The same value from simdjson's document tree. The tree is built by the library's kernels, chosen at run time
// for the machine's instruction set (the header-only reader below is compiled for the baseline one).
bool ConvertTree(simdjson::dom::element element, json& out, int depth, int maxDepth) {
  using simdjson::dom::element_type;
  switch (element.type()) {
    case element_type::OBJECT: {
      if (depth + 1 > maxDepth) return false;
      out = json::object();
      for (auto field : simdjson::dom::object(element)) {
        json& slot = out[std::string(field.key)];  // a key written twice: the last value wins
        slot = json();
        if (!ConvertTree(field.value, slot, depth + 1, maxDepth)) return false;
      }
      return true;
    }
    case element_type::ARRAY: {
      if (depth + 1 > maxDepth) return false;
      out = json::array();
      for (auto item : simdjson::dom::array(element)) {
        json next;
        if (!ConvertTree(item, next, depth + 1, maxDepth)) return false;
        out.push_back(std::move(next));
      }
      return true;
    }
    case element_type::STRING: out = std::string(std::string_view(element)); return true;
    case element_type::INT64: {
      const int64_t v = int64_t(element);
      if (v < 0) out = static_cast<json::number_integer_t>(v);
      else out = static_cast<json::number_unsigned_t>(v);
      return true;
    }
    case element_type::UINT64: out = static_cast<json::number_unsigned_t>(uint64_t(element)); return true;
    case element_type::DOUBLE: out = double(element); return true;
    case element_type::BOOL: out = bool(element); return true;
    case element_type::NULL_VALUE: out = nullptr; return true;
  }
  return false;
}

// Whether the text may hold the number token -0 as an integer: "-0" where a number can start (after a
// structural character or whitespace) and not followed by a fraction, an exponent or a digit. Dates and other
// text inside strings ("2026-01-02") do not count; a string that happens to read ": -0" only costs the slower
// reader.
bool MayHoldIntegerMinusZero(std::string_view text) {
  for (size_t at = text.find("-0"); at != std::string_view::npos; at = text.find("-0", at + 1)) {
    const char before = at == 0 ? ' ' : text[at - 1];
    const char after = at + 2 < text.size() ? text[at + 2] : ' ';
    const bool starts = before == ' ' || before == '\t' || before == '\n' || before == '\r' || before == ':' ||
                        before == ',' || before == '[';
    const bool integer = after != '.' && after != 'e' && after != 'E' && (after < '0' || after > '9');
    if (starts && integer) return true;
  }
  return false;
}

// Parsers and their padded copies of the text keep their buffers between documents: one per thread for the
// small ones (a login's body), fresh ones for a large document, so a thread does not keep megabytes it
// needed once.
constexpr size_t kKeptCapacity = 64 * 1024;
}  // namespace

std::optional<nlohmann::json> ReadJson(std::string_view text, int maxDepth) {
  if (text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0) text.remove_prefix(3);
  if (!text.empty() && std::memchr(text.data(), '\0', text.size()) != nullptr) return std::nullopt;  // not in valid JSON
  thread_local std::string keptCopy;
  std::string largeCopy;
  const bool small = text.size() <= kKeptCapacity;
  std::string& copy = small ? keptCopy : largeCopy;
  copy.reserve(text.size() + simdjson::SIMDJSON_PADDING);
  copy.assign(text);
  simdjson::padded_string_view padded(copy.data(), text.size(), copy.capacity());
  // The fast road: a document the tree accepts is read from it. What it refuses (numbers past 64 bits among
  // them, which the general parser reads as doubles) is judged by the reader below, and so is text that may
  // hold the integer -0 (the tree cannot tell it, a signed integer to the general parser, from 0).
  if (!MayHoldIntegerMinusZero(text)) {
    thread_local simdjson::dom::parser keptTree(kKeptCapacity);
    std::unique_ptr<simdjson::dom::parser> largeTree;
    simdjson::dom::parser* tree = small ? &keptTree : (largeTree = std::make_unique<simdjson::dom::parser>(text.size())).get();
    simdjson::dom::element root;
    if (tree->parse(padded.data(), padded.length(), false).get(root) == simdjson::SUCCESS) {
      json out;
      if (!ConvertTree(root, out, 0, maxDepth)) return std::nullopt;
      return out;
    }
  }
  thread_local od::parser keptParser(kKeptCapacity);
  std::unique_ptr<od::parser> largeParser;
  od::parser* parser = small ? &keptParser : (largeParser = std::make_unique<od::parser>(text.size())).get();
  od::document doc;
  if (parser->iterate(padded).get(doc) != simdjson::SUCCESS) return std::nullopt;
  json out;
  if (!Convert(doc, out, 0, maxDepth)) return std::nullopt;
  const char* rest = nullptr;
  if (doc.current_location().get(rest) == simdjson::SUCCESS) return std::nullopt;  // something after the value
  return out;
}

}  // namespace engine
