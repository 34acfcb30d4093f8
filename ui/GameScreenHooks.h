#pragma once
// What the subsystems ask of the game screen above them (hud/). The subsystems may not include the game
// screen, so each of its answers is a hook here that the owning class fills from its own file as the program
// starts; until then (a bare test scene) a hook is empty and the call does nothing.

#include <string>

#include "engine/core/GameObject.h"

namespace engine {
class Text;
}

struct GameScreenHooks {
  static inline void (*showDeathAdvice)() = nullptr;  // the death advice popup, after a death on a normal stage
  static inline void (*hideDeathAdvice)() = nullptr;  // the advice open now, when any
  static inline engine::GameObject* (*findMenuButton)(const std::string& name) = nullptr;  // a HUD menu button
  static inline void (*offerFirstMissionTutorial)() = nullptr;  // the first mission's tutorial offer
  static inline void (*advanceTutorial)() = nullptr;  // the one-time tutorial on screen, one step on
  static inline void (*showCatBuffLine)(engine::Text& label) = nullptr;  // the cats' buff summary line, drawn now

  static void ShowDeathAdvice() { if (showDeathAdvice) showDeathAdvice(); }
  static void HideDeathAdvice() { if (hideDeathAdvice) hideDeathAdvice(); }
  static engine::GameObject* FindMenuButton(const std::string& name) {
    return findMenuButton ? findMenuButton(name) : nullptr;
  }
  static void OfferFirstMissionTutorial() { if (offerFirstMissionTutorial) offerFirstMissionTutorial(); }
  static void AdvanceTutorial() { if (advanceTutorial) advanceTutorial(); }
  static void ShowCatBuffLine(engine::Text& label) { if (showCatBuffLine) showCatBuffLine(label); }
};
