/*
 * Gives upgrade buttons their animated look and their purchase sparks. One shared controller holds
 * three scale states, and Fire is the gate through which slots request them, dropping or
 * cancelling triggers so that frequent refreshes don't disturb a running animation. AddSparks
 * builds a one-shot particle system together with a UiParticleImage, which draws the live
 * particles into the UI's draw list.
 */
#include "growth/UpgradeButtonLook.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"

const int UpgradeButtonLook::Disabled = engine::Animator::StringToHash("Disabled");
const int UpgradeButtonLook::Pressed = engine::Animator::StringToHash("Pressed");
const int UpgradeButtonLook::Normal = engine::Animator::StringToHash("Normal");

namespace {
std::shared_ptr<engine::AnimationClip> ScaleClip(const char* name, float length, engine::AnimationCurve curve) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = name;
  clip->length = length;
  clip->loop = false;
  // Both axes share one curve, so the button scales evenly.
  clip->curves = {{"localScale.x", curve}, {"localScale.y", curve}};
  return clip;
}
}  // namespace

std::shared_ptr<const engine::AnimatorController> UpgradeButtonLook::Controller() {
  // Built on the first call and then shared by every animator that gets it, hence const: it holds
  // no state of a single button.
  static const std::shared_ptr<const engine::AnimatorController> controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->parameters = {{"Normal", engine::AnimatorParameterType::Trigger},
                     {"Pressed", engine::AnimatorParameterType::Trigger},
                     {"Disabled", engine::AnimatorParameterType::Trigger}};
    engine::AnimatorLayer layer;
    layer.defaultState = "Normal";
    // Full size at 0 s, 90 percent at 0.06 s and full size again at 0.18 s, which is the clip's
    // length.
    engine::AnimationCurve squeeze({{0, 1}, {0.06f, 0.9f}, {0.18f, 1}});
    layer.states = {{"Normal", ScaleClip("Normal", 0.1f, engine::AnimationCurve::Constant(0, 0.1f, 1))},
                    {"Pressed", ScaleClip("Pressed", 0.18f, squeeze)},
                    {"Disabled", ScaleClip("Disabled", 0.1f, engine::AnimationCurve::Constant(0, 0.1f, 0.96f))}};
    auto on = [](const char* trigger) {
      return std::vector<engine::AnimatorCondition>{{engine::AnimatorCondition::If, trigger, 0}};
    };
    // An empty source name means any state, so each trigger works from wherever the button is. The
    // last entry has no condition: a squeeze returns to Normal once its clip has played to the
    // end.
    layer.transitions = {{"", "Pressed", on("Pressed"), false, 1},
                         {"", "Disabled", on("Disabled"), false, 1},
                         {"", "Normal", on("Normal"), false, 1},
                         {"Pressed", "Normal", {}, true, 1}};
    c->layers.push_back(std::move(layer));
    return c;
  }();
  return controller;
}

engine::Animator* UpgradeButtonLook::AddAnimator(engine::GameObject& button) {
  auto* animator = button.AddComponent<engine::Animator>();
  animator->SetController(Controller());
  return animator;
}

// Rows call this on every refresh, so repeated requests must be harmless. Asking for Normal during
// a squeeze sets no trigger and lets it finish, and asking for Disabled on a dimmed button doesn't
// restart that clip.
void UpgradeButtonLook::Fire(engine::Animator* animator, int trigger) {
  if (!animator) return;
  if (trigger == Normal) {
    // Only a dimmed button goes back; a squeeze that is playing ends into Normal by itself.
    animator->ResetTrigger("Disabled");
    if (animator->GetCurrentAnimatorStateInfo(0).IsName("Disabled")) animator->SetTrigger(Normal);
    return;
  }
  // Cancelled even when the function returns just below; a Normal still waiting would otherwise
  // undo the dimming.
  animator->ResetTrigger("Normal");
  if (trigger == Disabled) {
    if (animator->GetCurrentAnimatorStateInfo(0).IsName("Disabled")) return;
  } else {
    animator->ResetTrigger("Disabled");
  }
  animator->SetTrigger(trigger);
}

engine::ParticleSystem* UpgradeButtonLook::AddSparks(engine::RectTransform* parent, const char* name,
                                                     engine::Color color) {
  engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>(name, parent);
  auto& rect = static_cast<engine::RectTransform&>(go->transform());
  // Reads the parent's size, so parent must not be null and should already have its size.
  rect.SetSizeDelta(parent->size());
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->looping = false;
  ps->playOnAwake = false;
  ps->duration = 0.1f;
  ps->rateOverTime = 0;
  // With the rate at 0, particles come only from this burst: 10 at the start of each play. The
  // limit of 32 leaves room for three overlapping bursts.
  ps->bursts = {{0, 10}};
  ps->maxParticles = 32;
  ps->startLifetimeMin = 0.25f;
  ps->startLifetimeMax = 0.45f;
  ps->startSpeedMin = 120;  // canvas units a second
  ps->startSpeedMax = 260;
  ps->shapeRadius = 20;
  ps->startSize = 10;
  ps->startColor = color;
  ps->colorOverLifetimeEnabled = true;
  ps->sizeOverLifetime = engine::AnimationCurve::Linear(0, 1, 1, 0.3f);
  auto* image = go->AddComponent<UiParticleImage>();
  image->ps = ps;
  // The image lies over its parent, and as a raycast target it could take the presses meant for
  // the button.
  image->SetRaycastTarget(false);
  return ps;
}

void UiParticleImage::Draw(const engine::DrawContext& ctx, engine::DrawList& out) {
  engine::ParticleSystem* system = ps.get();
  if (!system || system->particleCount() == 0) return;
  // Reused between calls to save an allocation per draw; its content is only valid within this
  // call.
  static thread_local std::vector<engine::Particle> live;
  system->GetParticles(live);
  const engine::Vector3 origin = system->transform().position();
  const engine::Vector2 centre = rectTransform().rect().center();
  for (const engine::Particle& p : live) {
    engine::Color c = p.color;
    c.a *= ctx.alpha;
    if (c.a <= 0 || p.size <= 0) continue;
    // Takes the particle's offset from its system and applies it to the centre of this rect before
    // converting to screen space: with the system at x 100, a particle at x 130 lands 30 right of
    // the centre.
    const engine::Vector2 at = ctx.toScreen.Apply({centre.x + p.position.x - origin.x, centre.y + p.position.y - origin.y});
    const engine::Rect r{at.x - p.size * 0.5f, at.y - p.size * 0.5f, p.size, p.size};
    // Without a sprite each particle becomes a plain box in its own colour.
    if (sprite.empty()) {
      out.Add(engine::BoxCommand{r, c, true, 1, ctx.clip});
      continue;
    }
    engine::SpriteCommand s;
    s.sprite = sprite;
    s.rect = r;
    s.color = c;
    s.showLabel = false;
    s.clip = ctx.clip;
    out.Add(std::move(s));
  }
}
