#pragma once
// Short texts for large numbers and the small rich-text fragments the screens share.
//
// Unit suffixes: index 0 "" (none), 1 "K", 2 "M", 3 "B", 4 "T", then "AA", "AB", ... "ZZ" (first letter
// outer) at 5 to 680; unit u stands for 10^(3u), so "AA" is 10^15 and "ZZ" 10^2040. Format prints
// 1234 as "1.23K" and 10^15 as "1.00AA"; ParseFromString reads such texts back ("12b" is 1.2 x 10^10).
// Every operation builds its text in one buffer per thread and returns a new string.

#include <array>
#include <string>
#include <string_view>

#include "engine/base/BigDouble.h"
#include "foundation/Dev.h"

class FormatHelper {
 public:
  static constexpr int kUnitCount = 681;  // "" .. "ZZ"
  static const std::array<std::string, kUnitCount>& Units();  // built on first use

  // The value scaled to its unit with `precision` decimals and the unit appended; with the flag set, values
  // below 1000 get no decimals. Rounds half to even after the unit is chosen (999999 is "1000.00K").
  // Never fails: "NaN", "Infinity", "-Infinity", "0"; beyond "ZZ" the scaled part grows past 1000.
  static std::string Format(const BigDouble& value, int precision, bool allowDecimalForSmallNumbers);
  // A number with an optional unit suffix in any letter case; throws std::invalid_argument
  // ("Invalid number format.") when no split into number and unit reads.
  static BigDouble ParseFromString(std::string_view text);

  // "<sprite name=Gem>x" + amount.
  static std::string FormatGoodsAmount(Dev::RewardType type, std::string_view amount);
  // "<sprite name=" + name + ">".
  static std::string FormatSpriteName(std::string_view name);
  // "Lv." + level.
  static std::string FormatLevel(int level);
  // "01시간 02분 03초 " in Korean, "01h 02m 03s " otherwise (the current language); ends with the blank.
  static std::string FormatTime(int hours, int minutes, int seconds);
  // The sound asset address "Assets/Sound/" + name + ".wav".
  static std::string FormatSoundName(std::string_view name);
};
