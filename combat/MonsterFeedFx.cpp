/*
 * Plays a monster model's hit flash whenever the hit event it follows fires. SetEvent moves the
 * subscription, the event calls SetFeedFx, and that picks the flash by type. Disabling drops the
 * subscription and ends the tweens, so a model that is enabled again needs a new SetEvent before
 * it reacts to hits.
 */
#include "combat/MonsterFeedFx.h"

#include "engine/core/Object.h"
#include "engine/motion/Ease.h"
#include "ui/FxUtility.h"

namespace {
// The result points into the renderer's own list, so the tweens look it up again at each step
// instead of keeping it.
engine::SpriteMaterial* FirstMaterial(engine::SpriteRenderer* renderer) {
  return renderer && !renderer->materials.empty() ? &renderer->materials[0] : nullptr;
}
}  // namespace

// The event is held by raw pointer, so its owner's id is resolved before the event is touched.
// Without an owner the caller must keep the event alive.
bool MonsterFeedFx::EventAlive() const {
  return _registeredEvent && (!_eventOwner || engine::ObjectTable::Resolve(_eventOwner) != nullptr);
}

void MonsterFeedFx::SetEvent(FeedAtkEvent* eventToListen, engine::Object* eventOwner) {
  // The old subscription goes first, while the pointer and owner id still describe the event it
  // belongs to.
  if (EventAlive() && _subscription) _registeredEvent->RemoveListener(_subscription);
  _subscription = {};
  _registeredEvent = eventToListen;
  _eventOwner = eventOwner ? eventOwner->id() : engine::ObjectId{};
  if (eventToListen) _subscription = eventToListen->AddListener(this, &MonsterFeedFx::SetFeedFx);
}

void MonsterFeedFx::OnEnable() {
  if (_feedFxType != FeedFxType::Cristal) return;
  // A pulse cut off by disabling leaves the property part-way, so enabling puts the resting value
  // back.
  if (engine::SpriteMaterial* m = FirstMaterial(meshRenderer.get())) m->SetFloat(shaderProperty, initialShaderValue);
}

void MonsterFeedFx::OnDisable() {
  if (EventAlive() && _subscription) _registeredEvent->RemoveListener(_subscription);
  _subscription = {};
  engine::Tweens::Kill(this);
}

void MonsterFeedFx::SetFeedFx() {
  switch (_feedFxType) {
    case FeedFxType::Cristal: CristalFeedFx(); break;
    case FeedFxType::Normal: NomalFeedFx(); break;
    case FeedFxType::None: break;
  }
}

void MonsterFeedFx::NomalFeedFx() {
  for (engine::SpriteRenderer* r : {skinnedMeshRenderer.get(), meshRenderer.get()})
    if (r) FxUtility::ApplyAlphaEffect(r, "FeedAtk", 1, 0.1f, 0.004f, 0.25f);
}

void MonsterFeedFx::CristalFeedFx() {
  engine::SpriteRenderer* renderer = meshRenderer.get();
  if (!FirstMaterial(renderer)) return;
  // Two running pulses would write the same property. With the defaults a hit jumps to 300 and
  // eases to 40 in half a second; a second hit midway starts again from 300.
  if (currentTween && currentTween->IsActive()) currentTween->Kill(false);
  FirstMaterial(renderer)->SetFloat(shaderProperty, 300);
  engine::Ref<engine::SpriteRenderer> ref = renderer;
  const std::string property = shaderProperty;
  currentTween = engine::Tweens::To(
      [ref, property] {
        const engine::SpriteMaterial* m = FirstMaterial(ref.get());
        return m ? m->GetFloat(property) : 0.0f;
      },
      [ref, property](float v) {
        if (engine::SpriteMaterial* m = FirstMaterial(ref.get())) m->SetFloat(property, v);
      },
      initialShaderValue, 0.5f, this);
  currentTween->SetEase(engine::Ease::OutQuad);
}

void FeedColorMat::FeedColorTween() {
  if (!_feedColorTween) {
    engine::Ref<engine::SpriteRenderer> ref = thisMat;
    auto set = [ref](float v) {
      if (engine::SpriteMaterial* m = FirstMaterial(ref.get())) m->SetFloat("_NegativeAmount", v);
    };
    _feedColorTween = engine::Tweens::To([] { return 1.0f; }, set, 0.0f, 0.3f, this);
    // Without auto-kill off, the tween would be gone after its first run and could not be
    // restarted. Pausing it writes 0, so no half-faded colour stays.
    _feedColorTween->From(1.0f).SetEase(engine::Ease::InCirc).SetAutoKill(false).OnPause([set] { set(0); });
    _feedColorTween->Pause();
  }
  _feedColorTween->Restart(true);
}
