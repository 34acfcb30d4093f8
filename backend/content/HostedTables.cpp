#include "backend/content/HostedTables.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"

namespace backend {

namespace {
// What tells one version of a file from the next: its modification time and size (none: the file is absent).
std::optional<HostedTables::Stamp> StampOf(const std::filesystem::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return std::nullopt;
  return HostedTables::Stamp{static_cast<int64_t>(st.st_mtim.tv_sec), static_cast<int64_t>(st.st_mtim.tv_nsec),
                             static_cast<int64_t>(st.st_size)};
}
}  // namespace

HostedTables::HostedTables(std::filesystem::path contentDir)
    : folder_(contentDir.empty() ? std::filesystem::path() : std::move(contentDir) / "tables") {}

const nlohmann::json* HostedTables::Rows(const std::string& name, size_t sheet) {
  std::lock_guard lock(mutex_);
  Table& table = tables_[name];
  if (!folder_.empty()) {
    // An operator may replace a table while the server runs: a changed file is read again. What was handed
    // out stays valid (the older version is kept), and a new version that does not read leaves the last good one.
    const std::filesystem::path file = folder_ / (name + ".json");
    const std::optional<Stamp> stamp = StampOf(file);
    if (!table.tried || stamp != table.stamp) {
      table.tried = true;
      table.stamp = stamp;
      std::ifstream in(file, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      auto j = engine::ReadJson(text.str(), 64);
      if (stamp && in && j && j->is_object() && j->contains("sheets") && (*j)["sheets"].is_array()) {
        if (table.current) retired_.push_back(std::move(table.current));
        table.current = std::make_unique<const nlohmann::json>(std::move(*j));
      } else {
        engine::Log::Error("content: the table " + file.string() + " cannot be read; " +
                           (table.current ? "its last good version stays" : "grants of its rows are refused"));
      }
    }
  }
  if (!table.current) return nullptr;
  const auto& sheets = (*table.current)["sheets"];
  if (sheet >= sheets.size() || !sheets[sheet].is_object()) return nullptr;
  auto list = sheets[sheet].find("list");
  return list != sheets[sheet].end() && list->is_array() ? &*list : nullptr;
}

}  // namespace backend
