/*
 * Turns the cat records into JSON text and back. The writers append to one growing string: Member
 * puts down the comma and the quoted name, and the caller supplies the braces and marks the member
 * that opens an object. The readers go through nlohmann, where a missing required member or a
 * wrong type throws. Names and enum numbers are spelled out on both sides, so a renamed field must
 * change in its writer and its reader together.
 */
#include "pets/PetSaveData.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {
using nlohmann::json;

// One member "name":value, after a comma unless it opens the object.
void Member(std::string& out, const char* name, bool first = false) {
  if (!first) out += ',';
  out += '"';
  out += name;
  out += "\":";
}
void Member(std::string& out, const char* name, int value, bool first = false) {
  Member(out, name, first);
  out += std::to_string(value);
}
// The comma flag has no default here. A three-argument call with a bool therefore means the
// name-only overload and its comma flag, while a bool value needs all four arguments.
void Member(std::string& out, const char* name, bool value, bool first) {
  Member(out, name, first);
  out += value ? "true" : "false";
}

void AppendOptions(std::string& out, const PetOptionDataWrapper& wrapper) {
  out += "{\"optionSlots\":[";
  for (size_t s = 0; s < wrapper.optionSlots.size(); ++s) {
    if (s) out += ',';
    out += "{\"options\":[";
    const auto& options = wrapper.optionSlots[s].options;
    for (size_t i = 0; i < options.size(); ++i) {
      if (i) out += ',';
      const PetOptionEntry& e = options[i];
      out += '{';
      Member(out, "optionKey", e.optionKey, true);
      Member(out, "statType", static_cast<int>(e.statType));
      Member(out, "gradeType", static_cast<int>(e.gradeType));
      // Name only: std::to_string would print a float with six fixed decimals, so the value goes
      // through AppendFloat instead.
      Member(out, "value");
      PetJson::AppendFloat(out, e.value);
      out += '}';
    }
    out += "]}";
  }
  out += "]}";
}

// Slot keys are decimal numbers, which need no escaping.
std::string KeyText(int key) { return std::to_string(key); }
const std::string& KeyText(const std::string& key) { return key; }

// The braces of each entry are written here, so the body adds just the members and must flag its
// first one, or the object would open with a comma. An empty map gives {}.
template <class Map, class Body>
std::string WriteMap(const Map& map, Body body) {
  std::string out = "{";
  bool first = true;
  for (const auto& [key, value] : map) {
    if (!first) out += ',';
    first = false;
    out += '"';
    out += KeyText(key);
    out += "\":{";
    body(out, value);
    out += '}';
  }
  out += '}';
  return out;
}

// Accepts 0 to count - 1 and throws for the rest, so a number outside the enum is refused before
// the cast.
template <class E>
E EnumAt(const json& j, const char* name, int count) {
  const int v = j.at(name).get<int>();
  if (v < 0 || v >= count) throw std::out_of_range(std::string(name) + " out of range: " + std::to_string(v));
  return static_cast<E>(v);
}

// Takes as many slots and options as the text holds and pads nothing, so a caller that indexes by
// slot has to check the size.
PetOptionDataWrapper OptionsFrom(const json& j) {
  PetOptionDataWrapper wrapper;
  for (const json& slot : j.at("optionSlots")) {
    PetOptionSlotData s;
    for (const json& e : slot.at("options")) {
      PetOptionEntry entry;
      entry.optionKey = e.at("optionKey").get<int>();
      entry.statType = EnumAt<Dev::ClassStatType>(e, "statType", Dev::GetEnumCount<Dev::ClassStatType>());
      entry.gradeType = EnumAt<Dev::ClassGradeType>(e, "gradeType", Dev::GetEnumCount<Dev::ClassGradeType>());
      entry.value = e.at("value").get<float>();
      s.options.push_back(entry);
    }
    wrapper.optionSlots.push_back(std::move(s));
  }
  return wrapper;
}
}  // namespace

PetOptionDataWrapper PetOptionDataWrapper::WithEmptySlots(int slots) {
  PetOptionDataWrapper wrapper;
  for (int i = 0; i < slots; ++i) wrapper.optionSlots.push_back({{PetOptionEntry{}}});
  return wrapper;
}

void PetJson::AppendFloat(std::string& out, float value) {
  if (!std::isfinite(value)) value = 0;  // JSON has no NaN or infinity; a broken roll saves as nothing
  // The shortest form of a float fits in 32 characters, so the conversion cannot run out of room.
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  std::string_view text(buf, static_cast<size_t>(end - buf));
  out += text;
  // 5 becomes 5.0, while 0.25 and 1e+20 already show that they are floats and stay as they are.
  if (text.find_first_of(".eE") == std::string_view::npos) out += ".0";
}

std::string PetJson::Write(const PetOptionDataWrapper& wrapper) {
  std::string out;
  AppendOptions(out, wrapper);
  return out;
}

std::string PetJson::Write(const PetSaveData& r) {
  std::string out = "{";
  Member(out, "level", r.level, true);
  Member(out, "count", r.count);
  Member(out, "isFirstOpen", r.isFirstOpen, false);
  Member(out, "killCount", r.killCount);
  Member(out, "optionData");
  AppendOptions(out, r.optionData);
  Member(out, "dataVersion", r.dataVersion);
  out += '}';
  return out;
}

std::string PetJson::Write(const PetSlotDic& deck) {
  return WriteMap(deck, [](std::string& out, const PetSlotData& cat) {
    Member(out, "petGroupIdx", cat.petGroupIdx, true);
    Member(out, "petGradeType", static_cast<int>(cat.petGradeType));
  });
}

std::string PetJson::Write(const PetSlotSaveDic& deck) {
  return WriteMap(deck, [](std::string& out, const PetSlotSaveData& slot) {
    Member(out, "petGroupIdx", slot.petGroupIdx, true);
    Member(out, "petGradeIdx", slot.petGradeIdx);
    Member(out, "level", slot.level);
  });
}

PetOptionDataWrapper PetJson::ReadOptions(const std::string& text) { return OptionsFrom(json::parse(text)); }

PetSaveData PetJson::ReadSaveData(const std::string& text) {
  const json j = json::parse(text);
  PetSaveData r;
  r.level = j.at("level").get<int>();
  r.count = j.at("count").get<int>();
  r.isFirstOpen = j.at("isFirstOpen").get<bool>();
  r.killCount = j.at("killCount").get<int>();
  // Absent or null option data leaves the slots empty instead of failing the whole record.
  if (auto it = j.find("optionData"); it != j.end() && !it->is_null()) r.optionData = OptionsFrom(*it);
  // An absent version keeps the default of 1, but a null one throws.
  if (auto it = j.find("dataVersion"); it != j.end()) r.dataVersion = it->get<int>();
  return r;
}

std::vector<std::pair<std::string, PetSlotData>> PetJson::ReadDeck(const std::string& text) {
  const nlohmann::ordered_json j = nlohmann::ordered_json::parse(text);  // entries in the order written
  std::vector<std::pair<std::string, PetSlotData>> entries;
  for (auto it = j.begin(); it != j.end(); ++it) {
    PetSlotData cat;
    cat.petGroupIdx = it->at("petGroupIdx").get<int>();
    // No range check here, unlike EnumAt: an unknown number passes through the cast.
    cat.petGradeType = static_cast<Dev::PetGradeType>(it->at("petGradeType").get<int>());
    entries.emplace_back(it.key(), cat);
  }
  return entries;
}
