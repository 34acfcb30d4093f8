#pragma once
// The label of one dropped or granted reward in a reward list: a goods icon and its amount ("   <sprite
// name=Gold>x1.23K"), or for a cat its portrait and "고양이 x {grade}". An amount of 0 or less leaves the
// label empty. The caller passes the entry's kind and amount (and, for a cat, its species and grade).

#include <string>

#include "engine/base/BigDouble.h"
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/Dev.h"

class DropItem : public engine::Component {
 public:
  static constexpr std::string_view kCatPattern = "고양이 x {0}";

  engine::Ref<engine::Text> tmp;        // the label
  engine::Ref<engine::Image> goodsImg;  // the goods picture
  engine::Ref<engine::Image> catImg;    // the cat portrait, shown only for a cat entry
  Dev::RewardType rewardType = Dev::RewardType::None;  // the entry shown last
  BigDouble rewardValue;
  std::string finalText;                // appended to a goods label

  void Init(Dev::RewardType type, const BigDouble& amount);
  // A cat entry: the portrait of species petGroupIdx from the image holder's cat list.
  void CatInit(int petGroupIdx, Dev::PetGradeType grade, const BigDouble& amount);

 private:
  std::string text_;  // the label's buffer, reused between entries
};
