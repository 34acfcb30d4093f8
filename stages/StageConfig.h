#pragma once
// Stage tuning values from the configuration table, by key; 0 before the tables are loaded.

#include <string>

namespace StageConfig {
float Float(const std::string& key);
int Int(const std::string& key);
}  // namespace StageConfig
