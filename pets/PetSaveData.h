#pragma once
// The records that carry cats between features and into the save: a cat's option slots, its save record,
// the ranking deck record, the whole-collection records of an earlier format, and their JSON text.
//
// The JSON is compact, fields in declaration order, enums as integers, floats as their shortest round-trip
// digits with ".0" for a whole number. The writers build text directly (a cat's kill saves it), the readers
// parse with nlohmann and throw std::exception on text that is not such a record.

#include <map>
#include <string>
#include <vector>

#include "foundation/Dev.h"
#include "foundation/SerializableDictionaries.h"

// One option of a slot.
struct PetOptionEntry {
  int optionKey = 0;
  Dev::ClassStatType statType = Dev::ClassStatType::None;
  Dev::ClassGradeType gradeType = Dev::ClassGradeType::None;
  float value = 0;
};

// One option slot; an empty one holds a single empty entry.
struct PetOptionSlotData {
  std::vector<PetOptionEntry> options;
};

// Every option slot of one cat.
struct PetOptionDataWrapper {
  std::vector<PetOptionSlotData> optionSlots;
  static PetOptionDataWrapper WithEmptySlots(int slots);  // that many slots, each one empty entry
};

// The saved record of one cat.
struct PetSaveData {
  int level = 1;
  int count = 0;
  bool isFirstOpen = false;
  int killCount = 0;
  PetOptionDataWrapper optionData;
  int dataVersion = 1;
};

// One deck slot as the ranking shows it.
struct PetSlotSaveData {
  int petGroupIdx = 0;
  int petGradeIdx = 0;
  int level = 0;
};
class PetSlotSaveDic : public SerializableDictionary<std::string, PetSlotSaveData> {};

// The whole-collection records of the earliest format (read by nothing now; the key is deleted).
struct PetItemSaveData {
  int lv = 1;
  bool isSet = false;
  int count = 0;
  bool firstOpen = false;
  PetOptionDataWrapper optionDataWrapper;
};
struct PetGroupSaveData {
  std::vector<PetItemSaveData> petItems;
};
struct AllPetSaveData {
  std::vector<PetGroupSaveData> petGroups;
};

namespace PetJson {
void AppendFloat(std::string& out, float value);  // shortest round-trip digits, ".0" on a whole number
std::string Write(const PetOptionDataWrapper& wrapper);
std::string Write(const PetSaveData& record);
std::string Write(const PetSlotDic& deck);          // {"0":{"petGroupIdx":2,"petGradeType":5}}
std::string Write(const PetSlotSaveDic& deck);      // {"0":{"petGroupIdx":2,"petGradeIdx":5,"level":40}}
PetOptionDataWrapper ReadOptions(const std::string& text);
PetSaveData ReadSaveData(const std::string& text);  // a record without optionData has no slots
// The deck entries in key order as written: slot key text and its cat (the caller checks both).
std::vector<std::pair<std::string, PetSlotData>> ReadDeck(const std::string& text);
}  // namespace PetJson
