#pragma once
// Short visual effects shared by the battle and the screens: replaying a particle effect on a reusable
// timer the caller keeps in its own tween slot, flashing the alpha of model materials, bouncing a result
// card into view, and fading an image between two colours. A reusable tween is built once, paused, kept
// after completion and restarted from its beginning (delay included) at each play.

#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/motion/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace engine {
class CanvasGroup;
class ParticleSystem;
class SpriteRenderer;
class Transform;
}

using TweenSlot = std::optional<engine::Tween>;  // owned by the caller, filled on first use

class FxUtility {
 public:
  // Every material slot of the renderer whose name holds the keyword: its alpha to targetAlpha over
  // fadeDuration, then to restoreAlpha over restoreDuration. A missing renderer does nothing; overlapping
  // calls each run their own tweens (the later one wins each frame).
  static void ApplyAlphaEffect(engine::SpriteRenderer* renderer, std::string_view materialNameKeyword,
                               float targetAlpha, float fadeDuration, float restoreAlpha, float restoreDuration);

  // Plays the particles; the slot's sequence (built on first use, with this first call's system and flag)
  // waits endTime and then, unless returnToOriginal, stops and clears them.
  static void PlayUpgradeFx(engine::ParticleSystem* ps, TweenSlot& slot, bool returnToOriginal, float endTime);
  // Sets the image to startColor and fades it to transparent (0.1 s wait, 0.2 s in-sine), then with
  // returnToOriginal back to the colour it had (0.1 s wait, 0.1 s).
  static void PlayUpgradeFx(engine::Image* image, TweenSlot& slot, engine::Color startColor, bool returnToOriginal);
  // Plays the particles if they are not playing and restarts the slot's 0.3 s timer; they keep running.
  static void PlayandRoopFx(engine::ParticleSystem* ps, TweenSlot& slot, bool returnToOriginal);
  // Stops and clears the particles (if given); an active tween in the slot is killed and the slot emptied.
  static void StopFx(engine::ParticleSystem* ps, TweenSlot& slot);
  // A paused, reusable bounce of target's scale from 2 to 1 (0.25 s, out-bounce, unscaled); on completion
  // whiteBg fades to 0 over 0.5 s and then onLastItem runs, and 0.1 s after completion fxAction runs.
  static engine::Tween PlayBounceTween(engine::Transform* target, engine::CanvasGroup* whiteBg,
                                       std::function<void()> fxAction, std::function<void()> onLastItem);
};

// On an image: when enabled it turns startColor and fades to endColor; disabled, the fade stops.
class ImageColorTween : public engine::Component {
 public:
  engine::Color startColor{1, 1, 1, 1};
  engine::Color endColor{0, 0, 0, 0};
  float duration = 0.5f;
  engine::Ease easeType = engine::Ease::Linear;
  engine::Ref<engine::Image> image;
  engine::Tween colorTween;

  void OnEnable() override;
  void OnDisable() override;
};
