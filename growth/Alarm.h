#pragma once
// The toast after a change: a hero stat compared before and after the stats are recomputed, shown with an
// up or down arrow, or a ready text.

#include <string>

#include "engine/base/BigDouble.h"
#include "foundation/Dev.h"

class Alarm {
 public:
  static void Init(const std::string& text);  // shows the text in the info popup
  // Recomputes the hero's stats and shows how the kind's stat moved, just above its row of the open growth
  // panel (else above the growth button); nothing when it did not move. The
  // equipment, class and collection kinds show their own change summaries; AtkRatio and unknown kinds are
  // refused with a log line.
  static void Init(Dev::AlarmStatType kind);
  // The toast text for a stat that went from `before` to `after`: empty when equal or when the change
  // rounds to nothing even at six decimals (a change the row's format would show as "0" gets more
  // decimals); none for kinds without a stat row.
  static std::string StatText(Dev::AlarmStatType kind, const BigDouble& before, const BigDouble& after);
};
