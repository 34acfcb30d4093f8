#pragma once
// The battle's tuning values from the configuration table, by key; 0 before the tables are loaded.

#include <string>

float ConfigFloat(const std::string& key);
