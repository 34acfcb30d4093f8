/*
 * Puts pooled battle texts on the canvas at the screen point of a world position, and creates the
 * gold effect of a kill in the world itself. The text calls share one path: get an object by kind
 * or key, log a warning and stop if there is none, parent and position it while it is not yet
 * activated, then activate it. Where the text has a UI component, its Init runs last, on an active
 * object that already carries its label. The gold effect is a routine instead, because its object
 * arrives through a callback.
 */
#include "combat/UIEffectUtil.h"

#include <memory>

#include "combat/DamageText.h"
#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/core/Application.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ObjectCreator.h"
#include "foundation/PoolingSystem.h"
#include "ui/CameraSystem.h"
#include "ui/CanvasSystem.h"
#include "ui/PowerSavingMode.h"

namespace {

// Null while there is no CanvasSystem; callers hand the result straight to SetParent.
engine::Transform* Layer() {
  CanvasSystem* canvases = CanvasSystem::Instance();
  return canvases ? canvases->DamageTextAnchor.get() : nullptr;
}

// Parents the object under the damage-text layer and places it over the world point.
void Place(engine::GameObject& go, engine::Vector3 worldPosition) {
  go.transform().SetParent(Layer(), false);
  // An object whose transform is not a RectTransform is still parented, but gets no anchored
  // position.
  if (auto* rect = dynamic_cast<engine::RectTransform*>(&go.transform()))
    rect->SetAnchoredPosition(UIEffectUtil::AnchoredPosition(worldPosition));
}

// A number's object fresh on the layer: local position 0, the given scale, over the world point, its label
// set; the caller activates and initialises it.
void PlaceText(engine::GameObject& go, engine::Vector3 worldPosition, engine::Vector3 scale, engine::Text* label,
               const std::string& value) {
  go.transform().SetParent(Layer(), false);
  // A pooled object still has the position and scale of its last use. Both are reset before Place,
  // since a later reset of the local position would undo the anchored one.
  go.transform().SetLocalPosition(engine::Vector3::zero());
  go.transform().SetLocalScale(scale);
  Place(go, worldPosition);
  if (label) label->SetText(value);
}

}  // namespace

engine::Vector2 UIEffectUtil::AnchoredPosition(engine::Vector3 worldPosition) {
  CameraSystem* cameras = CameraSystem::Instance();
  engine::Camera* camera = cameras && cameras->mainCamera ? cameras->mainCamera.get() : engine::Camera::main();
  CanvasSystem* canvases = CanvasSystem::Instance();
  // The screen's pixel size stands in for the canvas size until a canvas with a RectTransform is
  // found.
  engine::Vector2 size{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
  if (canvases && canvases->canvas)
    if (auto* rect = dynamic_cast<engine::RectTransform*>(canvases->canvas.get())) size = rect->size();
  if (!camera) return {};
  const engine::Vector3 s = camera->WorldToScreenPoint(worldPosition);
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  // Scales screen pixels to canvas units, then moves the origin from the corner to the centre. On
  // a screen 2160 wide with a canvas 1080 wide, x = 1620 gives 810 - 540 = 270.
  return {s.x / w * size.x - size.x * 0.5f, s.y / h * size.y - size.y * 0.5f};
}

void UIEffectUtil::ShowDamageText(const std::string& value, engine::Vector3 worldPosition, int damageType) {
  if (PowerSavingMode::PowerSaving()) return;
  engine::GameObject* go = DamageText::GetDamageTextObject(damageType);
  if (!go) {
    engine::Log::Warning("UIEffectUtil.ShowDamageText: no template \"" + DamageText::Key(damageType) + "\"");
    return;
  }
  DamageTextUI* ui = go->GetComponent<DamageTextUI>();
  PlaceText(*go, worldPosition, engine::Vector3::one(), ui ? ui->thisTmpPro.get() : nullptr, value);
  go->SetActive(true);
  if (ui) ui->Init(value);
}

void UIEffectUtil::ShowInstantDeathText(engine::Vector3 position) {
  if (PowerSavingMode::PowerSaving()) return;
  PoolingSystem* pools = PoolingSystem::Instance();
  engine::GameObject* go = pools ? pools->UiInstantiate(kInstantDeathKey) : nullptr;
  if (!go) {
    engine::Log::Warning(std::string("UIEffectUtil.ShowInstantDeathText: no template \"") + kInstantDeathKey + "\"");
    return;
  }
  go->SetName(kInstantDeathKey);
  // Uses Place rather than PlaceText, because the mark has no label to set and keeps the scale it
  // came with.
  Place(*go, position);
  go->SetActive(true);
}

void UIEffectUtil::ShowStatusText(Dev::StatusType statusType, const std::string& value, engine::Vector3 worldPosition) {
  StatusText status(statusType);
  engine::GameObject* go = status.GetDamageTextObject();
  if (!go) {
    engine::Log::Warning("UIEffectUtil.ShowStatusText: no template for " + Dev::ToString(statusType));
    return;
  }
  StatusTextUI* ui = go->GetComponent<StatusTextUI>();
  // Scale zero keeps the text invisible after activation until its scale is raised, unlike a
  // damage number, which starts at full size.
  PlaceText(*go, worldPosition, engine::Vector3::zero(), ui ? ui->thisTmp.get() : nullptr, value);
  go->SetActive(true);
  if (ui) ui->Init();
}

// ---- the gold effect of a kill

engine::Routine UIEffectUtil::ShowGoldFx(engine::Vector3 position) {
  // Shared between the routine and the callback, so the slot outlives whichever of them finishes
  // first.
  auto made = std::make_shared<engine::Ref<engine::GameObject>>();
  // The callback and the routine are locals: g++ 12 destroys a capturing lambda inside a co_await expression
  // too early.
  std::function<void(engine::GameObject*)> keep = [made](engine::GameObject* go) { *made = go; };
  engine::Routine create =
      ObjectCreator::CreatorFromStringReturnGoCoroutine(kGoldFxKey, nullptr, nullptr, position, engine::Vector3::one(), keep);
  co_await create;
  // The slot stays null if no object was delivered, and then nothing is shown.
  if (engine::GameObject* go = made->get()) go->SetActive(true);
}
