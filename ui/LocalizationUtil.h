#pragma once
// Fixed Korean/English names of the stat-like enums of growth, cats and rings, and two composed texts
// (an unlock hint and a draw button's caption), in the current language. A name that is not known reads
// "알 수 없음".

#include <string>
#include <string_view>

#include "foundation/Dev.h"
#include "foundation/EvolveType.h"

class LocalizationUtil {
 public:
  static constexpr const char* kUnknown = "알 수 없음";

  // The name of a value of one of the ten named enums, Korean for Ko and English otherwise; any other enum
  // type, or a value without a name, gives "알 수 없음" in both languages.
  static std::string GetKoreanStatName(Dev::RingStoneType value);
  static std::string GetKoreanStatName(Dev::RingType value);
  static std::string GetKoreanStatName(Dev::EquipItemEstatType value);
  static std::string GetKoreanStatName(Dev::CatStatDetailType value);
  static std::string GetKoreanStatName(Dev::ClassStatType value);
  static std::string GetKoreanStatName(Dev::EStatType value);
  static std::string GetKoreanStatName(EvolveType value);
  static std::string GetKoreanStatName(Dev::StageType value);
  static std::string GetKoreanStatName(Dev::CostumeStatType value);
  static std::string GetKoreanStatName(Dev::CallPetType value);
  template <class Other>
  static std::string GetKoreanStatName(Other) {
    return kUnknown;
  }

  // The equipment stat's name; a miss gives "알 수 없음" in Korean and "Unknown" in English.
  static std::string GetKoreanStatNameByEnum(Dev::EquipItemEstatType value);
  // What the stone is needed for; a miss as above.
  static std::string GetRingStoneDescName(Dev::RingStoneType value);
  // "{text}\nLv <color=red>{level}+</color> to unlock" in English; the Korean form otherwise.
  static std::string GetUnlockDescription(std::string_view text, int level);
  // A draw button's caption: name, the count of draws and the gem price, built in the caller's buffer.
  static std::string GetGachaTypeDesc(std::string& builder, std::string_view name, int count, double pay);
};
