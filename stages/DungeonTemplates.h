#pragma once
// The dungeon screens and field objects built in code: the dungeon menu with its slots, the result, exit and
// fast-track popups, the dungeons' time gauges and their monster bases.

class DungeonTemplates {
 public:
  static constexpr const char* kMenu = "PopUp_Full_DungeonMain";
  static void Register();
};
