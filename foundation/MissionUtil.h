#pragma once
// The one entry through which features raise the mission counters: one saved integer per MissionType, under
// the type's name, or the name + "OneTime" while the current mission counts only during its own step.

#include <optional>

#include "foundation/Dev.h"

class MissionUtil {
 public:
  // Adds count to the type's counter (created at 0), puts the mission pointer away when the type is the
  // current mission's, and raises onMissionReceived. Past the chain's last step the plain key is used.
  static void IncreaseMissionCount(Dev::MissionType type, int count);
  // Sets the type's cumulative counter to number (the stage reached), without events.
  static void IncreaseStageMissionCount(Dev::MissionType type, int number);

  // ---- what the counters ask of the mission chain, filled by the chain's own code as the program starts
  struct ChainStep {
    Dev::MissionType type;  // the current mission's type
    int lv;                 // its row in the mission table
  };
  static inline std::optional<ChainStep> (*currentStep)() = nullptr;  // none without a mission chain
  static inline void (*putPointersAway)() = nullptr;                  // every mission pointer on screen
};
