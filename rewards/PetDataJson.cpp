/*
 * Reads and writes the JSON text of a cat reward; malformed text gives no value instead of an
 * exception.
 */
#include "rewards/PetDataJson.h"

#include <nlohmann/json.hpp>

std::optional<PetDataJson> PetDataJson::Read(const std::string& text) {
  if (text.empty()) return std::nullopt;
  // The false turns parse exceptions off, so broken text arrives as a discarded value.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  PetDataJson data;
  if (auto it = j.find("group"); it != j.end() && it->is_string()) data.group = it->get<std::string>();
  if (auto it = j.find("grade"); it != j.end() && it->is_string()) data.grade = it->get<std::string>();
  return data;
}

std::string PetDataJson::Write(int group, Dev::PetGradeType grade) {
  return PetDataJson{Dev::ToString(static_cast<Dev::GradeType>(group)), Dev::ToString(grade)}.ToJson();
}

std::string PetDataJson::ToJson() const {
  // Plain json would sort its keys and put grade before group.
  nlohmann::ordered_json j;
  j["group"] = group;
  j["grade"] = grade;
  return j.dump();
}
