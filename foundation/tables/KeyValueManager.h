#pragma once
// Single tuning values of the game, copied from the configuration table and read by key with the type the
// reader expects. A missing key or a wrong type never stops the game: the read logs and gives the
// type's default (0, 0.0, empty text). No conversion between types: a Float row read as int gives 0.

#include <map>
#include <string>
#include <type_traits>

// The stored type of a configuration row.
enum class ValueType { Int = 0, Float = 1, String = 2 };

const char* ValueTypeName(ValueType type);  // "Int", "Float", "String"

// One configuration value as written in the table.
struct KeyValue {
  std::string Key;
  ValueType valueType = ValueType::String;
  std::string Value;
};

class KeyValueManager {
 public:
  // Stores a value under its key, replacing an earlier one; an empty key is skipped with a warning.
  void AddData(const std::string& key, ValueType valueType, const std::string& value);
  // The value converted to T (int, float or std::string); logs and gives T's default when it cannot.
  template <class T>
  T GetValue(const std::string& key) const;

  std::map<std::string, KeyValue> data;  // key (case-sensitive) to value
};

template <>
int KeyValueManager::GetValue<int>(const std::string& key) const;
template <>
float KeyValueManager::GetValue<float>(const std::string& key) const;
template <>
std::string KeyValueManager::GetValue<std::string>(const std::string& key) const;
