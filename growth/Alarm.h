#pragma once
// The information toast after a change. For now it shows a ready text; the stat comparisons come with
// growth.

#include <string>

// ---- cats: the stat toast of the cat buff (the least the cat manager needs; growth completes the kinds)
#include "foundation/Dev.h"
// ---- end cats

class Alarm {
 public:
  static void Init(const std::string& text);  // shows the text in the info popup
  // ---- cats
  // Recomputes the hero's stats; for the cat buff it shows the change ("<sprite name=StatusUp> 1%").
  static void Init(Dev::AlarmStatType type);
  // ---- end cats
};
