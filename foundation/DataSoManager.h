#pragma once
// The game's data holder, built into the application at "Data/DataSO". For now it keeps the hero's stat
// record; the stage positions and quality presets come with their features.

#include <string_view>

#include "combat/StatData.h"

class DataSoManager {
 public:
  static constexpr std::string_view kPath = "Data/DataSO";
  static DataSoManager* Load(std::string_view path);  // the holder at that path; none for any other path

  ::StatData StatData;  // the hero's combined stat parts, the one instance the whole game uses
};
