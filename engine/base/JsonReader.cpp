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

// Parsers and their padded copies of the text keep their buffers between documents: one per thread for the
// small ones (a login's body), fresh ones for a large document, so a thread does not keep megabytes it
// needed once.
constexpr size_t kKeptCapacity = 64 * 1024;
}  // namespace

std::optional<nlohmann::json> ReadJson(std::string_view text, int maxDepth) {
  if (text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0) text.remove_prefix(3);
  if (!text.empty() && std::memchr(text.data(), '\0', text.size()) != nullptr) return std::nullopt;  // not in valid JSON
  thread_local od::parser keptParser(kKeptCapacity);
  thread_local std::string keptCopy;
  std::unique_ptr<od::parser> largeParser;
  std::string largeCopy;
  const bool small = text.size() <= kKeptCapacity;
  od::parser* parser = small ? &keptParser : (largeParser = std::make_unique<od::parser>(text.size())).get();
  std::string& copy = small ? keptCopy : largeCopy;
  copy.reserve(text.size() + simdjson::SIMDJSON_PADDING);
  copy.assign(text);
  simdjson::padded_string_view padded(copy.data(), text.size(), copy.capacity());
  od::document doc;
  if (parser->iterate(padded).get(doc) != simdjson::SUCCESS) return std::nullopt;
  json out;
  if (!Convert(doc, out, 0, maxDepth)) return std::nullopt;
  const char* rest = nullptr;
  if (doc.current_location().get(rest) == simdjson::SUCCESS) return std::nullopt;  // something after the value
  return out;
}

}  // namespace engine
