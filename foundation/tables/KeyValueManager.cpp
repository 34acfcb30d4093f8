/*
 * Stores typed tuning values as text and converts them only when they are read. AddData files an
 * entry in the data map. Each GetValue specialization hands that map to Read, which finds the key,
 * compares the stored type with the requested one and parses numbers through ParseNumber. Failures
 * inside Read are thrown and caught there, so a caller gets a default value and a log line, not an
 * exception.
 */
#include "foundation/tables/KeyValueManager.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"

const char* ValueTypeName(ValueType type) {
  switch (type) {
    case ValueType::Int: return "Int";
    case ValueType::Float: return "Float";
    case ValueType::String: return "String";
  }
  return "Unknown";
}

void KeyValueManager::AddData(const std::string& key, ValueType valueType, const std::string& value) {
  if (key.empty()) {
    engine::Log::Warning("Key is null or empty. Skipping addition.");
    return;
  }
  // The text is not checked against valueType here; a malformed number shows up only when the key
  // is read.
  data[key] = KeyValue{key, valueType, value};
}

namespace {

std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Culture-invariant parse of the whole text, so a table reads the same on every device.
template <class T>
T ParseNumber(const std::string& text) {
  std::string_view s = Trim(text);
  // std::from_chars accepts neither leading blanks nor a plus sign, so both are removed first: "
  // +12 " parses as 12.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  T out{};
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // Requiring the parse to end at the last character rejects "12.5" for an int, where it stops at
  // the dot; "3000000000" fails through ec because it overflows.
  if (s.empty() || ec != std::errc{} || p != s.data() + s.size())
    throw std::invalid_argument("'" + text + "' is not " + (std::is_same_v<T, int> ? "a 32-bit integer" : "a number"));
  return out;
}

template <class T>
constexpr const char* RequestedName() {
  if constexpr (std::is_same_v<T, int>) return "Int";
  else if constexpr (std::is_same_v<T, float>) return "Float";
  else return "String";
}

template <class T>
constexpr ValueType StoredTypeFor() {
  if constexpr (std::is_same_v<T, int>) return ValueType::Int;
  else if constexpr (std::is_same_v<T, float>) return ValueType::Float;
  else return ValueType::String;
}

template <class T>
T Read(const std::map<std::string, KeyValue>& data, const std::string& key) {
  auto it = data.find(key);
  if (it == data.end()) {
    engine::Log::Warning("Key '" + key + "' not found.");
    return T{};
  }
  const KeyValue& kv = it->second;
  try {
    // Types are compared before any parsing, so a Float entry holding "5" still fails when read as
    // int.
    if (kv.valueType != StoredTypeFor<T>())
      throw std::invalid_argument(engine::Format("Invalid type requested for key '{0}'. Expected {1}, got {2}.", key,
                                                 ValueTypeName(kv.valueType), RequestedName<T>()));
    // Text is returned exactly as stored, blanks included; only numbers are trimmed.
    if constexpr (std::is_same_v<T, std::string>) return kv.Value;
    else return ParseNumber<T>(kv.Value);
  } catch (const std::exception& e) {
    engine::Log::Error(engine::Format("Error converting key '{0}' to type {1}: {2}", key, RequestedName<T>(), e.what()));
    return T{};
  }
}

}  // namespace

template <>
int KeyValueManager::GetValue<int>(const std::string& key) const {
  return Read<int>(data, key);
}
template <>
float KeyValueManager::GetValue<float>(const std::string& key) const {
  return Read<float>(data, key);
}
template <>
std::string KeyValueManager::GetValue<std::string>(const std::string& key) const {
  return Read<std::string>(data, key);
}
