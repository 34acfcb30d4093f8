/*
 * Spawns a short-lived effect at the point of each newly noticed press. Update compares the
 * interface system's press counter with the last value seen and passes the press position to
 * SpawnEffect, which converts it to canvas coordinates and copies a registered template.
 * RegisterTemplates has to run before the built-in effect can be copied by name.
 */
#include "ui/ClickEffectSpawner.h"

#include "engine/assets/TemplateRegistry.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiSystem.h"
#include "ui/FxUtility.h"

void ClickEffectSpawner::RegisterTemplates() {
  engine::TemplateRegistry::Register(kGameEffect, [](engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>(kGameEffect, parent);
    static_cast<engine::RectTransform&>(go->transform()).SetSizeDelta({72, 72});
    // Held inactive while it is built, because ImageColorTween starts its fade in OnEnable and
    // needs the image, colours and duration set by then.
    go->SetActive(false);
    auto* star = go->AddComponent<engine::Image>();
    star->SetSprite("fx_star");
    star->showLabel = false;
    star->SetRaycastTarget(false);  // the next tap goes through to what is under it
    auto* fade = go->AddComponent<ImageColorTween>();
    fade->image = star;
    fade->startColor = engine::Color{1, 1, 1, 0.9f};
    fade->endColor = engine::Color{1, 1, 1, 0};
    fade->duration = 0.4f;
    go->SetActive(true);
    return go;
  });
}

void ClickEffectSpawner::Start() {
  if (!canvas) engine::Log::Error("Canvas가 설정되지 않았습니다.");
  // Starts from the current count, so presses made before this component started spawn nothing.
  seenPresses_ = engine::UiSystem::Get().primaryPresses();
}

void ClickEffectSpawner::Update() {
  engine::UiSystem& ui = engine::UiSystem::Get();
  // A counter, not a flag: if it goes from 4 to 6 between two updates, one effect appears, at the
  // last press.
  if (ui.primaryPresses() == seenPresses_) return;
  seenPresses_ = ui.primaryPresses();
  SpawnEffect(ui.lastPrimaryPress());
}

engine::GameObject* ClickEffectSpawner::SpawnEffect(engine::Vector2 screen) {
  if (effectPrefab.empty() || !canvas) {
    engine::Log::Error("클릭 이펙트 프리팹 또는 Canvas가 설정되지 않았습니다.");
    return nullptr;
  }
  auto* area = dynamic_cast<engine::RectTransform*>(&canvas->transform());
  if (!area) return nullptr;
  // An overlay canvas is laid out directly in screen space, so the conversion takes no camera.
  const engine::PerspectiveCamera* camera =
      canvas->renderMode == engine::RenderMode::ScreenSpaceOverlay ? nullptr : canvas->worldCamera();
  engine::Vector2 local;
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, screen, camera, local);
  engine::GameObject* effect = engine::TemplateRegistry::Instantiate(effectPrefab, area);
  if (!effect) return nullptr;
  if (auto* rect = dynamic_cast<engine::RectTransform*>(&effect->transform())) rect->SetAnchoredPosition(local);
  // Destruction is delayed, so the returned pointer is good for at most kLifeSeconds.
  engine::GameObject::Destroy(effect, kLifeSeconds);
  return effect;
}
