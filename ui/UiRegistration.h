#pragma once
// The interface shell's part of the scenes: the toolkit every subsystem uses (popups and toasts, the blackout,
// the canvas, builders, localization, sound players, settings, power saving, the badge registry, effect and
// tween helpers). It includes foundation and below only; the game screen above the subsystems (hud/) fills the
// steps below, which the shell runs in their place so that a scene is built in one order.
//
// Scenes: the prologue screen of "Loading"; the camera rig, the main canvas, the shell's managers and music of
// "Game".

namespace engine {
class Transform;
}

// The game screen's parts of the shell's "Game" step; none until hud/ registers.
struct GameScreenSteps {
  static inline void (*addManagers)() = nullptr;                      // its managers, after the shell's
  static inline void (*build)(engine::Transform* canvas) = nullptr;  // the screen under the main canvas
};

void RegisterUi();
