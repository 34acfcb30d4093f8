#pragma once
// Whether the player stays in the dungeon after its result popup: set by that popup, read by the dungeons'
// success and end flows. Never saved; false at program start.

class DungeonPopupHelper {
 public:
  static inline bool IsAuto = false;
};
