#include "backend/content/HostedTables.h"

#include <fstream>
#include <sstream>

#include "engine/base/JsonReader.h"
#include "engine/base/Log.h"

namespace backend {

HostedTables::HostedTables(std::filesystem::path contentDir)
    : folder_(contentDir.empty() ? std::filesystem::path() : std::move(contentDir) / "tables") {}

const nlohmann::json* HostedTables::Rows(const std::string& name, size_t sheet) {
  std::lock_guard lock(mutex_);
  auto it = tables_.find(name);
  if (it == tables_.end()) {
    std::unique_ptr<const nlohmann::json> table;
    if (!folder_.empty()) {
      const std::filesystem::path file = folder_ / (name + ".json");
      std::ifstream in(file, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      auto j = engine::ReadJson(text.str(), 64);
      if (in && j && j->is_object() && j->contains("sheets") && (*j)["sheets"].is_array())
        table = std::make_unique<const nlohmann::json>(std::move(*j));
      else
        engine::Log::Error("content: the table " + file.string() + " cannot be read; grants of its rows are refused");
    }
    it = tables_.emplace(name, std::move(table)).first;
  }
  if (!it->second) return nullptr;
  const auto& sheets = (*it->second)["sheets"];
  if (sheet >= sheets.size() || !sheets[sheet].is_object()) return nullptr;
  auto list = sheets[sheet].find("list");
  return list != sheets[sheet].end() && list->is_array() ? &*list : nullptr;
}

}  // namespace backend
