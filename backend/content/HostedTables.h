#pragma once
// The game's tables as the server hosts them (<content folder>/tables/<name>.json, the form the game reads),
// for rules that must follow the content: what a grant may pay is a row of these. Each table is read once,
// on its first use, and kept; a table that is missing or does not read stays absent (and is logged once).

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

namespace backend {

class HostedTables {
 public:
  explicit HostedTables(std::filesystem::path contentDir);  // empty: no table is hosted

  // The rows (the "list") of sheet `sheet` of table `name`, or nullptr when the table or sheet is absent.
  // Any thread; the rows stay valid as long as this object.
  const nlohmann::json* Rows(const std::string& name, size_t sheet);

 private:
  std::filesystem::path folder_;
  std::mutex mutex_;
  std::map<std::string, std::unique_ptr<const nlohmann::json>> tables_;  // nullptr: absent
};

}  // namespace backend
