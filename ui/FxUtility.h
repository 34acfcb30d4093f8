#pragma once
// Short visual effects on models shared by the battle and the screens. For now the material alpha flash;
// the particle and result-card helpers come with the interface shell.

#include <string_view>

namespace engine {
class SpriteRenderer;
}

class FxUtility {
 public:
  // Every material slot of the renderer whose name holds the keyword: its alpha to targetAlpha over
  // fadeDuration, then to restoreAlpha over restoreDuration. A missing renderer does nothing; overlapping
  // calls each run their own tweens (the later one wins each frame).
  static void ApplyAlphaEffect(engine::SpriteRenderer* renderer, std::string_view materialNameKeyword,
                               float targetAlpha, float fadeDuration, float restoreAlpha, float restoreDuration);
};
