/*
 * Keeps one slot's stat, grade and value in step with its saved JSON text. Init derives the key
 * and loads the fields, and SetData replaces them and saves at once. Init must run first, because
 * loading and saving both use the key it sets.
 */
#include "growth/ClassData.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "foundation/ObscuredPrefsManager.h"

namespace {
template <class E>
std::optional<E> EnumAt(const nlohmann::json& json, const char* name) {
  const auto it = json.find(name);
  if (it == json.end() || !it->is_number_integer()) return std::nullopt;
  // The range is tested on the wide integer, before the cast, so a number too large for the enum
  // is refused instead of being narrowed. Accepted values run from 0 to the enum's count minus
  // one.
  const long long v = it->get<long long>();
  if (v < 0 || v >= Dev::GetEnumCount<E>()) return std::nullopt;
  return static_cast<E>(v);
}
}  // namespace

std::string ClassData::KeyOf(int slot) { return "ClassData_" + std::to_string(slot); }

void ClassData::Init(int slot) {
  classIdx = slot;
  key = KeyOf(slot);
  Load();
}

std::optional<ClassData::Triple> ClassData::Parse(std::string_view text) {
  // With exceptions turned off, malformed text gives a discarded value. That is not an object, so
  // the next test refuses it along with arrays and bare numbers.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  const auto stat = EnumAt<Dev::ClassStatType>(json, "Item1");
  const auto grade = EnumAt<Dev::ClassGradeType>(json, "Item2");
  const auto value = json.find("Item3");
  if (!stat || !grade || value == json.end() || !value->is_number()) return std::nullopt;
  return Triple{*stat, *grade, value->get<float>()};
}

std::string ClassData::Write(const Triple& triple) {
  nlohmann::json json;
  json["Item1"] = static_cast<int>(triple.stat);
  json["Item2"] = static_cast<int>(triple.grade);
  // The value as its shortest float text (7.25, 5.025742), not the wider double it widens to.
  char text[32];
  // For example, 7.1f widens to about 7.0999999046; its shortest float text is "7.1", which read
  // back as a double is written to the JSON as 7.1.
  const char* end = std::to_chars(text, text + sizeof text, triple.value).ptr;
  double shortest = triple.value;
  std::from_chars(text, end, shortest);
  json["Item3"] = shortest;
  return json.dump();
}

void ClassData::Load() {
  Triple triple;
  // A missing key keeps the default triple without a warning; only text that is present but
  // unreadable is logged.
  if (ObscuredPrefsManager::HasKey(key)) {
    const std::string text = ObscuredPrefsManager::Get(key, "");
    if (const auto saved = Parse(text)) triple = *saved;
    else engine::Log::Warning("[ClassData] " + key + " 저장값을 읽을 수 없습니다: " + text);
  }
  statType = triple.stat;
  gradeType = triple.grade;
  value = triple.value;
}

void ClassData::SetData(Dev::ClassStatType stat, Dev::ClassGradeType grade, float percent) {
  statType = stat;
  gradeType = grade;
  value = percent;
  Save();
}

void ClassData::Save() const { ObscuredPrefsManager::Set(key, Write({statType, gradeType, value})); }

std::map<Dev::ClassStatType, float> ClassData::GetStatTypeCounts() const { return {{statType, value}}; }
