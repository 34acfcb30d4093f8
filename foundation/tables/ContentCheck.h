#pragma once
// The content check: loads every shipped table through the same checks as at load, then checks each
// table's own rules (weights, rows indexed by enum, ascending thresholds, dates, keys that must exist)
// and that every configuration key the game reads is in the configuration table with its type.

#include <filesystem>
#include <string>
#include <vector>

namespace ContentCheck {
// Every problem found in the table files of a folder, one line each; empty when the content is sound.
std::vector<std::string> Run(const std::filesystem::path& tablesFolder);
}  // namespace ContentCheck
