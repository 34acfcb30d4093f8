/*
 * Loads and saves one equipment slot: its grade, a level per stat and the stat values. Init
 * derives the keys from the slot, then either loads or records an empty grade. Levels and grade
 * are the source, and the values are recomputed from the table on every load, so the saved values
 * are written but not read back here.
 */
#include "growth/EquipItem.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

#include "engine/base/Log.h"
#include "foundation/EnumNames.h"
#include "foundation/GameMath.h"
#include "foundation/ObscuredPrefsManager.h"
#include "growth/EquipTableResolver.h"

using ES = Dev::EquipItemEstatType;

// ---- EquipItemStatData

EquipItemStatData::EquipItemStatData() { EnsureAllStatKeys(); }

std::shared_ptr<EquipItemStatData> EquipItemStatData::Empty() { return std::make_shared<EquipItemStatData>(); }

void EquipItemStatData::EnsureAllStatKeys() {
  // try_emplace leaves existing entries alone, so this can be repeated at any time.
  for (int i = 0; i < EnumCount<ES>(); ++i) {
    data.try_emplace(static_cast<ES>(i), 0.0f);
    keyValue.try_emplace(static_cast<ES>(i), 0);
  }
}

// ---- the save's JSON

namespace {
std::string FloatText(float v) {
  // JSON has no form for NaN or infinity.
  if (!std::isfinite(v)) v = 0;
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
  std::string text(buffer, end);
  // Keeps whole numbers recognisable as floats: 100 becomes "100.0", while text with a point or
  // exponent stays as it is.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}
}  // namespace

std::string EquipItem::ValuesJson(const std::map<ES, float>& values) {
  std::string out = "{";
  for (const auto& [stat, value] : values) {
    if (out.size() > 1) out += ',';
    out += '"' + EnumToString(stat) + "\":" + FloatText(value);
  }
  return out + "}";
}

std::string EquipItem::LevelsJson(const std::map<ES, int>& levels) {
  std::string out = "{";
  for (const auto& [stat, level] : levels) {
    if (out.size() > 1) out += ',';
    out += '"' + EnumToString(stat) + "\":" + std::to_string(level);
  }
  return out + "}";
}

bool EquipItem::ParseLevels(const std::string& text, std::map<ES, int>& levels) {
  // With exceptions off, broken text comes back as a discarded value instead of throwing.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return false;
  for (const auto& [name, value] : json.items()) {
    const std::optional<ES> stat = EnumParse<ES>(name);
    // Unknown stat names are skipped, and a known one whose value is not an integer gets level 0.
    if (!stat) continue;
    levels[*stat] = value.is_number_integer() ? value.get<int>() : 0;
  }
  return true;
}

// ---- EquipItem

void EquipItem::Init(int slot) {
  index = slot;
  equipItemType = static_cast<Dev::EquipType>(slot);
  InitKey();
  equipItemStatData = EquipItemStatData::Empty();
  if (ObscuredPrefsManager::HasKey(saveGradeKey)) {
    LoadData();
  } else {
    equipItemGradeType = Dev::EquipItemGradeType::None;
    ObscuredPrefsManager::Set<int>(saveGradeKey, static_cast<int>(Dev::EquipItemGradeType::None));
  }
}

void EquipItem::InitKey() {
  saveGradeKey = EnumToString(equipItemType);
  dataJsonKey = saveGradeKey + "_Data";
  dataLvKey = saveGradeKey + "_LvKeyData";
}

void EquipItem::LoadData() {
  const int grade = ObscuredPrefsManager::Get<int>(saveGradeKey, 0);
  // A stored number outside the enum falls back to None.
  equipItemGradeType = EnumIsDefined(static_cast<Dev::EquipItemGradeType>(grade)) ? static_cast<Dev::EquipItemGradeType>(grade)
                                                                                : Dev::EquipItemGradeType::None;
  if (!equipItemStatData) equipItemStatData = EquipItemStatData::Empty();
  const std::string levels = ObscuredPrefsManager::Get(dataLvKey, "");
  if (!levels.empty()) {
    std::map<ES, int> read;
    if (ParseLevels(levels, read)) {
      // Merged only after a successful parse, so unreadable text leaves the levels as they were.
      for (auto& [stat, level] : read) equipItemStatData->keyValue[stat] = level;
    } else {
      engine::Log::Error("<color=red>[EquipItem] 장비 레벨을 읽을 수 없습니다: " + dataLvKey + "</color>");
    }
  }
  EnsureAllStatKeys();
  RebuildStatDataFromTable();
}

void EquipItem::Save() {
  // Needs equipItemStatData, which Init creates.
  InitKey();
  EnsureAllStatKeys();
  ObscuredPrefsManager::Set<int>(saveGradeKey, static_cast<int>(equipItemGradeType));
  ObscuredPrefsManager::Set(dataJsonKey, ValuesJson(equipItemStatData->data));
  ObscuredPrefsManager::Set(dataLvKey, LevelsJson(equipItemStatData->keyValue));
}

void EquipItem::EnsureAllStatKeys() {
  if (equipItemStatData) equipItemStatData->EnsureAllStatKeys();
}

void EquipItem::RebuildStatDataFromTable() {
  if (!equipItemStatData) equipItemStatData = EquipItemStatData::Empty();
  EnsureAllStatKeys();
  for (const auto& [stat, level] : equipItemStatData->keyValue) {
    EquipTableResolver::EquipStatMeta meta;
    // Levels 0 and 1 both count as 1, so a stat without levels still gets its level 1 value.
    const int l = level < 2 ? 1 : level;
    // The scaled value is stored times 100, so 0.05 becomes 5. A stat the table does not give for
    // this type and grade is set to 0, which clears what an earlier grade left.
    equipItemStatData->data[stat] =
        EquipTableResolver::TryGetStatMeta(equipItemType, equipItemGradeType, stat, meta)
            ? GameMath::GetLevelScaledValue(meta.startValue, meta.levelUpValue, l) * 100.0f
            : 0.0f;
  }
}
