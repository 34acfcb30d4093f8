#pragma once
// Whole-number stage tuning values from the configuration table, by key; 0 before the tables are loaded
// (fractional ones: ConfigFloat).

#include <string>

namespace StageConfig {
int Int(const std::string& key);
}  // namespace StageConfig
