#pragma once
// The game's tables as the server hosts them (<content folder>/tables/<name>.json, the form the game reads),
// for rules that must follow the content: what a grant may pay is a row of these. Each table is read on its
// first use and again whenever its file changes; a table that is missing or does not read stays absent (and
// is logged once a version), a changed one that does not read keeps its last good version.

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace backend {

class HostedTables {
 public:
  explicit HostedTables(std::filesystem::path contentDir);  // empty: no table is hosted

  // The rows (the "list") of sheet `sheet` of table `name`, or nullptr when the table or sheet is absent.
  // Any thread; the rows stay valid as long as this object, also after the file changed.
  const nlohmann::json* Rows(const std::string& name, size_t sheet);

  struct Stamp {
    int64_t seconds = 0, nanoseconds = 0, size = 0;
    bool operator==(const Stamp&) const = default;
  };

 private:
  struct Table {
    bool tried = false;
    std::optional<Stamp> stamp;                     // of the file last read (none: it was absent)
    std::unique_ptr<const nlohmann::json> current;  // nullptr: absent
  };
  std::filesystem::path folder_;
  std::mutex mutex_;
  std::map<std::string, Table> tables_;
  std::vector<std::unique_ptr<const nlohmann::json>> retired_;  // earlier versions, still pointed at
};

}  // namespace backend
