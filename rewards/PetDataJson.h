#pragma once
// The extra data of a cat reward: {"group":"E","grade":"SR"} (species by its GradeType name, grade by its
// PetGradeType name; either may be "Random"), always written in that field order.

#include <optional>
#include <string>

#include "foundation/Dev.h"

struct PetDataJson {
  std::string group;
  std::string grade;

  // Both fields read as text; none when the text is no JSON object. Absent fields read as empty.
  static std::optional<PetDataJson> Read(const std::string& text);
  static std::string Write(int group, Dev::PetGradeType grade);  // the names of a concrete cat
  std::string ToJson() const;
};
