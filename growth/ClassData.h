#pragma once
// One class-option slot's result: the stat it raises, its grade and its value in percent points, saved
// under "ClassData_{slot}" as {"Item1":stat,"Item2":grade,"Item3":value} with the enums as integers. A slot
// never rolled has no key and reads stat None, grade None, value 0.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Dev.h"

class ClassData {
 public:
  struct Triple {
    Dev::ClassStatType stat = Dev::ClassStatType::None;
    Dev::ClassGradeType grade = Dev::ClassGradeType::None;
    float value = 0;
  };

  int classIdx = 0;
  std::string key;

  Dev::ClassStatType StatType() const { return statType; }
  Dev::ClassGradeType GradeType() const { return gradeType; }
  float Value() const { return value; }

  void Init(int slot);  // names the key, then Load
  // The saved triple; a text that does not parse or names a stat or grade outside its enum reads as never
  // rolled (logged), and the text stays stored until the next roll replaces it.
  void Load();
  void SetData(Dev::ClassStatType stat, Dev::ClassGradeType grade, float percent);  // stores and saves
  void Save() const;
  std::map<Dev::ClassStatType, float> GetStatTypeCounts() const;  // {stat: value}

  static std::string KeyOf(int slot);                       // "ClassData_{slot}"
  static std::optional<Triple> Parse(std::string_view text);  // none for a bad text
  static std::string Write(const Triple& triple);

 private:
  Dev::ClassStatType statType = Dev::ClassStatType::None;
  Dev::ClassGradeType gradeType = Dev::ClassGradeType::None;
  float value = 0;
};
