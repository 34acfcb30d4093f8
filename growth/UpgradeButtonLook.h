#pragma once
// What an upgrade button shows beyond its label: an animator whose "Pressed" trigger squeezes the button
// once, "Disabled" dims it until "Normal" or another press, and a burst of sparks drawn on the screen when
// a purchase lands (the particles are drawn by UiParticleImage, since the field's renderer draws none
// on a canvas).

#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Graphic.h"

namespace UpgradeButtonLook {
extern const int Disabled, Pressed, Normal;  // trigger ids of "Disabled", "Pressed", "Normal"

std::shared_ptr<const engine::AnimatorController> Controller();  // Normal, Pressed (back to Normal), Disabled
engine::Animator* AddAnimator(engine::GameObject& button);       // the controller on the button
// Fires one of the three triggers for a button refreshed many times a second: "Normal" only takes a
// dimmed button back, "Disabled" is not fired again while dimmed, and a trigger the other undoes is
// cleared, so none lingers to replay later.
void Fire(engine::Animator* animator, int trigger);
// A spark burst under the parent (not playing until played): success is gold, failure grey.
engine::ParticleSystem* AddSparks(engine::RectTransform* parent, const char* name, engine::Color color);
}  // namespace UpgradeButtonLook

// Draws the live particles of the particle system on its object as small images on the canvas, each at
// its offset from the system's position, sized and coloured by it.
class UiParticleImage : public engine::Graphic {
 public:
  engine::Ref<engine::ParticleSystem> ps;
  std::string sprite;  // a picture name; none draws each particle as a square of its colour
  void Draw(const engine::DrawContext& ctx, engine::DrawList& out) override;
};
