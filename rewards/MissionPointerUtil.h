#pragma once
// The mission pointer: leads the player to the place where the current mission's goal is done (the screen, its
// tab and row), then asks the pointing effects to show on the control of that mission type. Its routine runs on
// the shared routine host, so it outlives the screens it opens; one at a time, requests while it runs are
// dropped. Every live pointing effect subscribes its own return to the pool to PointerPooling.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "foundation/Dev.h"
#include "foundation/GameEvent.h"
#include "growth/UpgradeManager.h"

class MissionPointerUtil {
 public:
  static inline GameEvent<> PointerPooling;  // puts every mission pointer on screen away

  // What the pointer does for a mission type: the screen it opens (none: the control is on the main screen, or
  // nothing at all), the upgrade tab and row it scrolls to, whether it points, and whether opening counts the
  // mission (the goals of visiting a screen).
  struct Target {
    std::string screen;
    std::optional<PopUp_Full_Upgrade_Menu> tab;
    std::optional<engine::Vector3> row;
    bool points = false;
    bool counts = false;
  };
  static Target TargetOf(Dev::MissionType type);

  // Starts the pointer routine for a mission type's name, unless one runs; the flag is not used.
  static void OpenMissionPointer(std::string_view missionName, bool pointer);
  static bool IsRunning();  // a pointer routine runs

 private:
  static engine::Routine OpenMissionPointerDelayed(std::string missionName);
  static engine::Routine IeMissionPointer(Dev::MissionType type);  // 0.1 s, then the effects point
};
