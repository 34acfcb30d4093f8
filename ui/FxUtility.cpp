#include "ui/FxUtility.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

void FxUtility::ApplyAlphaEffect(engine::SpriteRenderer* renderer, std::string_view materialNameKeyword,
                                 float targetAlpha, float fadeDuration, float restoreAlpha, float restoreDuration) {
  if (!renderer) return;
  engine::Ref<engine::SpriteRenderer> ref = renderer;
  for (size_t i = 0; i < renderer->materials.size(); ++i) {
    if (renderer->materials[i].name.find(materialNameKeyword) == std::string::npos) continue;
    // The slot is reached by position each step: the list itself may grow meanwhile.
    auto get = [ref, i] { return ref && i < ref->materials.size() ? ref->materials[i].color.a : 0.0f; };
    auto set = [ref, i](float a) {
      if (ref && i < ref->materials.size()) ref->materials[i].color.a = a;
    };
    engine::Sequence flash = engine::Tweens::NewSequence(renderer);
    flash.Append(engine::Tweens::To(get, set, targetAlpha, fadeDuration, renderer));
    flash.Append(engine::Tweens::To(get, set, restoreAlpha, restoreDuration, renderer));
  }
}
