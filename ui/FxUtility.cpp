/*
 * Builds the tweens behind the shared effects. The upgrade and looping effects go through Replay,
 * which keeps one paused sequence in the caller's slot and restarts it, while the alpha flash and
 * the bounce create new tweens at each call. Callbacks hold engine references and test them, since
 * a target can be destroyed before its tween ends.
 */
#include "ui/FxUtility.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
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
    // Each matching slot gets its own sequence, so several materials flash side by side. The two
    // steps run one after the other: with durations 0.1 and 0.3 the flash takes 0.4 s.
    engine::Sequence flash = engine::Tweens::NewSequence(renderer);
    flash.Append(engine::Tweens::To(get, set, targetAlpha, fadeDuration, renderer));
    flash.Append(engine::Tweens::To(get, set, restoreAlpha, restoreDuration, renderer));
  }
}

// ---- particles and images on reusable timers

namespace {
// Builds the slot's sequence once (paused, kept after completion) and restarts it.
void Replay(TweenSlot& slot, const std::function<engine::Sequence()>& build) {
  // Builds when the slot is empty or its tween is no longer active. Otherwise build is not called,
  // and the sequence keeps the values captured by the call that built it.
  if (!slot || !slot->IsActive()) {
    engine::Sequence sequence = build();
    // Without SetAutoKill(false) the sequence would be killed on completion and every play would
    // have to build a new one.
    sequence.SetAutoKill(false).Pause();
    slot = sequence;
  }
  slot->Restart();
}

engine::Color Transparent(engine::Color c) { return c.WithAlpha(0); }
}  // namespace

void FxUtility::PlayUpgradeFx(engine::ParticleSystem* ps, TweenSlot& slot, bool returnToOriginal, float endTime) {
  if (!ps) return;
  ps->Play();
  engine::Ref<engine::ParticleSystem> ref = ps;
  Replay(slot, [&] {
    engine::Sequence s = engine::Tweens::NewSequence();
    s.AppendInterval(endTime);
    s.AppendCallback([ref, returnToOriginal] {
      if (returnToOriginal || !ref) return;
      ref->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    });
    return s;
  });
}

void FxUtility::PlayUpgradeFx(engine::Image* image, TweenSlot& slot, engine::Color startColor, bool returnToOriginal) {
  if (!image) return;
  // Read before the next line overwrites it, as the sequence may fade back to this colour.
  const engine::Color original = image->color();
  // Set at once because the sequence opens with a 0.1 s wait. The fade then ends at 0.3 s, and the
  // optional return at 0.5 s.
  image->SetColor(startColor);
  engine::Ref<engine::Image> ref = image;
  auto get = [ref] { return ref ? ref->color() : engine::Color{}; };
  auto set = [ref](engine::Color c) {
    if (ref) ref->SetColor(c);
  };
  Replay(slot, [&] {
    engine::Sequence s = engine::Tweens::NewSequence();
    s.AppendInterval(0.1f);
    s.Append(engine::Tweens::To(get, set, Transparent(startColor), 0.2f).From(startColor).SetEase(engine::Ease::InSine));
    if (returnToOriginal) {
      s.AppendInterval(0.1f);
      s.Append(engine::Tweens::To(get, set, original, 0.1f).SetEase(engine::Ease::Linear));
    }
    return s;
  });
}

void FxUtility::PlayandRoopFx(engine::ParticleSystem* ps, TweenSlot& slot, bool /*returnToOriginal*/) {
  if (!ps) return;
  // Particles already playing are left alone, so repeated calls do not restart the effect; only
  // the timer starts again.
  if (!ps->isPlaying()) ps->Play();
  Replay(slot, [] {
    engine::Sequence s = engine::Tweens::NewSequence();
    s.AppendInterval(0.3f);
    return s;
  });
}

void FxUtility::StopFx(engine::ParticleSystem* ps, TweenSlot& slot) {
  if (ps) ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  // Emptying the slot makes the next play build a fresh sequence with that call's values.
  if (slot && slot->IsActive()) {
    slot->Kill();
    slot.reset();
  }
}

// Returns the tween paused and kept after completion, so the caller decides when it plays and can
// restart it. SetUpdate(true) on every tween here lets the card appear even while game time is
// stopped.
engine::Tween FxUtility::PlayBounceTween(engine::Transform* target, engine::CanvasGroup* whiteBg,
                                         std::function<void()> fxAction, std::function<void()> onLastItem) {
  engine::Ref<engine::Transform> t = target;
  engine::Ref<engine::CanvasGroup> bg = whiteBg;
  auto get = [t] { return t ? t->localScale() : engine::Vector3::one(); };
  auto set = [t](engine::Vector3 v) {
    if (t) t->SetLocalScale(v);
  };
  engine::Tween bounce = engine::Tweens::To(get, set, engine::Vector3::one(), 0.25f)
                             .From(engine::Vector3{2, 2, 2})
                             .SetEase(engine::Ease::OutBounce)
                             .SetUpdate(true)
                             .SetAutoKill(false);
  // The two callbacks run on separate clocks. With a background, fxAction comes 0.1 s after the
  // bounce and onLastItem at 0.5 s, when the fade ends; without one, onLastItem runs immediately
  // and fxAction still waits 0.1 s.
  bounce.OnComplete([bg, fxAction, onLastItem] {
    if (bg) {
      engine::Tweens::To([bg] { return bg ? bg->alpha() : 0.0f; },
                         [bg](float a) {
                           if (bg) bg->SetAlpha(a);
                         },
                         0.0f, 0.5f)
          .SetUpdate(true)
          .OnComplete([onLastItem] {
            if (onLastItem) onLastItem();
          });
    } else if (onLastItem) {
      onLastItem();
    }
    if (fxAction) engine::Tweens::Delay(0.1f).SetUpdate(true).OnComplete(fxAction);
  });
  bounce.Pause();
  return bounce;
}

// ---- ImageColorTween

void ImageColorTween::OnEnable() {
  if (!image) image = GetComponent<engine::Image>();
  engine::Image* img = image.get();
  if (!img) return;
  img->SetColor(startColor);
  engine::Ref<engine::Image> ref = img;
  // Kept in the field so OnDisable can stop it; otherwise a quick disable and enable would leave
  // two fades writing the same image.
  colorTween = engine::Tweens::To([ref] { return ref ? ref->color() : engine::Color{}; },
                                  [ref](engine::Color c) {
                                    if (ref) ref->SetColor(c);
                                  },
                                  endColor, duration, img)
                   .SetEase(easeType);
}

void ImageColorTween::OnDisable() {
  if (colorTween.IsActive()) colorTween.Kill();
}
