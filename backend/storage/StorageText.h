#pragma once
// How both databases keep a list of ids in one text column: a JSON array ("" reads as empty).

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace backend {

inline std::string ListText(const std::vector<std::string>& items) {
  return items.empty() ? std::string() : nlohmann::json(items).dump();
}

inline std::vector<std::string> ListFrom(const std::string& text) {
  if (text.empty()) return {};
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_array()) return {};
  std::vector<std::string> out;
  for (const auto& v : j)
    if (v.is_string()) out.push_back(v.get<std::string>());
  return out;
}

}  // namespace backend
