/*
 * Keeps a shared list of enabled sprite renderers and draws them as billboards grouped by sorting
 * order. Components join and leave the list in OnEnable and OnDisable. DrawAll reads it through
 * Enabled, lets each renderer append its world sprites, and hands the groups to DrawBillboards
 * from the lowest order up. A plain renderer appends the one sprite ToWorldSprite builds; the
 * particle one uses that sprite as a template for its particles.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderQuality.h"

#include <algorithm>
#include <map>

#include "engine/core/Transform.h"

namespace engine {
namespace {
std::vector<Ref<SpriteRenderer>>& Registry() {
  static std::vector<Ref<SpriteRenderer>> list;
  return list;
}
}  // namespace

void SpriteRenderer::OnEnable() { Registry().push_back(this); }

void SpriteRenderer::OnDisable() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), Ref<SpriteRenderer>(this)), r.end());
}

float SpriteMaterial::GetFloat(std::string_view property, float fallback) const {
  for (const auto& [name, value] : floats)
    if (name == property) return value;
  return fallback;
}

void SpriteMaterial::SetFloat(std::string_view property, float value) {
  for (auto& [name, v] : floats)
    if (name == property) {
      v = value;
      return;
    }
  floats.emplace_back(std::string(property), value);
}

bool SpriteMaterial::HasFloat(std::string_view property) const {
  for (const auto& entry : floats)
    if (entry.first == property) return true;
  return false;
}

SpriteMaterial* SpriteRenderer::FindMaterial(std::string_view name) {
  // The pointer is into the materials vector, so adding or removing slots can leave it dangling.
  for (SpriteMaterial& m : materials)
    if (m.name == name) return &m;
  return nullptr;
}

WorldSprite SpriteRenderer::ToWorldSprite() const {
  Vector3 s = transform().lossyScale();
  WorldSprite w;
  w.sprite = sprite;
  w.position = transform().position();
  // fabs keeps the size positive when the object is mirrored by a negative scale.
  w.size = {size.x * std::fabs(s.x), size.y * std::fabs(s.y)};
  w.pivot = pivot;
  w.tint = color;
  w.alpha = alpha;
  w.flash = flash;
  for (const SpriteMaterial& m : materials) {
    if (m.blend == SpriteMaterial::Blend::Multiply) {
      w.tint = Color{w.tint.r * m.color.r, w.tint.g * m.color.g, w.tint.b * m.color.b, w.tint.a * m.color.a};
    } else {
      const float a = std::clamp(m.color.a, 0.0f, 1.0f);
      // Overlays stack like layers: flash 0.5 under an overlay alpha of 0.5 gives 1 - 0.5 * 0.5 =
      // 0.75, so flashes within 0..1 never add up past 1.
      w.flash = 1 - (1 - w.flash) * (1 - a);
    }
  }
  w.rotation = rotation;
  return w;
}

std::vector<SpriteRenderer*> SpriteRenderer::Enabled() {
  auto& r = Registry();
  // Renderers of a finished runtime read as null: drop them.
  r.erase(std::remove_if(r.begin(), r.end(), [](const Ref<SpriteRenderer>& x) { return !x; }), r.end());
  std::vector<SpriteRenderer*> out;
  for (auto& x : r)
    if (x->isActiveAndEnabled()) out.push_back(x.get());
  return out;
}

void SpriteRenderer::DrawAll(const PerspectiveCamera& camera, DrawList& out) {
  // The ordered map is what makes lower sorting orders draw first.
  std::map<int, std::vector<WorldSprite>> byOrder;
  for (SpriteRenderer* r : Enabled()) r->AppendWorldSprites(byOrder[r->sortingOrder]);
  for (auto& [order, sprites] : byOrder) DrawBillboards(camera, sprites, out);
}

void ParticleSpriteRenderer::AppendWorldSprites(std::vector<WorldSprite>& out) const {
  const ParticleSystem* ps = GetComponent<ParticleSystem>();
  if (!ps) return;
  // Kept between calls so its storage is reused from frame to frame.
  thread_local std::vector<Particle> live;
  const int n = std::min(ps->GetParticles(live), RenderQuality::Active().particleBudget);
  const WorldSprite base = ToWorldSprite();
  for (int i = 0; i < n; ++i) {
    const Particle& p = live[static_cast<size_t>(i)];
    WorldSprite w = base;
    // The particle's position replaces the object's, while its size and colour multiply the base
    // values; pivot, rotation, alpha and flash stay shared.
    w.position = p.position;
    w.size = base.size * p.size;
    w.tint = Color{base.tint.r * p.color.r, base.tint.g * p.color.g, base.tint.b * p.color.b, base.tint.a * p.color.a};
    out.push_back(w);
  }
}

}  // namespace engine
