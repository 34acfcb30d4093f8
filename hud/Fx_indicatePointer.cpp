/*
 * Keeps a pointer over a button's rectangle by converting coordinates on each frame: the source's
 * world centre becomes a screen point, then a local point in the pointer's parent, which goes to
 * Init. IndicatorPointerListener owns the IndicatorTransformProvider, whose MissionPointer
 * subscription leads through OnPointer to a requested pointer and the Follow coroutine. Follow
 * uses nothing of the provider, just handles that it checks again after each wait. It stops
 * updating after about a second but leaves the pointer showing; PutAway is what removes it.
 */
#include "hud/Fx_indicatePointer.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/EventManager.h"
#include "foundation/ObjectCreator.h"
#include "foundation/Pooling.h"
#include "rewards/MissionPointerUtil.h"
#include "ui/CanvasSystem.h"
#include "ui/RectAnchorExtensions.h"
#include "ui/UiBuilder.h"

// ---- the pointer

namespace {
constexpr float kRadToDeg = 57.2957795f;

engine::Vector2 ScreenCentre() {
  return {static_cast<float>(engine::Screen::width()) / 2, static_cast<float>(engine::Screen::height()) / 2};
}
}  // namespace

// The object is switched off before Fx_indicatePointer is added, so its Awake finds thisBtn,
// pooling and arrow already set; an earlier Awake would see no button and bind no tap. The
// caller's active state is restored at the end. go must carry a RectTransform, since the cast is
// unchecked.
void Fx_indicatePointer::Build(engine::GameObject& go) {
  using engine::AnchorPreset;
  using engine::PivotPreset;
  auto& rect = static_cast<engine::RectTransform&>(go.transform());
  rect.SetSizeDelta({150, 150});
  // A gold ring around the button and a paw-shaped arrow that points at it from the screen centre.
  engine::Image* ring = UiBuilder::Panel(&rect, engine::Color{1, 0.85f, 0.2f, 0.55f});
  ring->SetSprite("fx_star");
  ring->showLabel = false;
  auto* arrowRect = UiBuilder::Place("Arrow", &rect, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {90, 90}, {0, 0});
  engine::Image* arrowImg = UiBuilder::Panel(arrowRect, engine::Color{1, 1, 1, 1});
  arrowImg->SetSprite("sword_katana");
  arrowImg->showLabel = false;
  arrowImg->SetRaycastTarget(false);
  auto* button = go.AddComponent<engine::Button>();
  auto* back = go.AddComponent<::Pooling>();
  back->poolingDirectoryType = PoolingDirectoryType::UI;
  const bool active = go.activeSelf();
  go.SetActive(false);
  auto* pointer = go.AddComponent<Fx_indicatePointer>();
  pointer->thisBtn = button;
  pointer->pooling = back;
  pointer->arrow = arrowRect;
  go.SetActive(active);
}

void Fx_indicatePointer::Awake() {
  if (thisBtn && thisBtn->onClick.GetPersistentEventCount() == 0) thisBtn->onClick.AddListener([this] { PutAway(); });
  // Subscribes only when no event was set beforehand, and keeps the handle so that OnDestroy can
  // remove the callback, which captures this. With a preset allPooling the handle stays empty and
  // OnDestroy removes nothing.
  if (!allPooling) {
    allPooling = &MissionPointerUtil::PointerPooling;
    allPoolingSubscription_ = allPooling->AddListener(this, [this] { PutAway(); });
  }
}

void Fx_indicatePointer::OnDestroy() {
  if (allPooling && allPoolingSubscription_) allPooling->RemoveListener(allPoolingSubscription_);
}

void Fx_indicatePointer::PutAway() {
  // An inactive pointer counts as already put away, so a tap followed by the shared event does not
  // return it to its pool twice.
  if (!gameObject()->activeSelf()) return;
  if (pooling) pooling->SetPooling();
  else gameObject()->SetActive(false);
}

engine::RectTransform* Fx_indicatePointer::Placed() {
  if (fxParentRect) return fxParentRect.get();
  return dynamic_cast<engine::RectTransform*>(&transform());
}

void Fx_indicatePointer::Init(engine::Vector2 anchoredPos) {
  if (engine::RectTransform* placed = Placed()) {
    // Centred anchors and pivot make anchoredPos the offset of the pointer's middle from its
    // parent's centre. The move comes before the arrow update, which reads the new world centre.
    placed->SetAnchorMin({0.5f, 0.5f});
    placed->SetAnchorMax({0.5f, 0.5f});
    placed->SetPivot(engine::Vector2{0.5f, 0.5f});
    placed->SetAnchoredPosition(anchoredPos);
  }
  UpdateArrowPositionAndRotation();
  ApplyHoleFromTutorial();
}

// d is the unit vector from the screen centre to the pointer, and the arrow stands offset pixels
// back along it. On a 1920x1080 screen with the pointer at (960, 940), d is (0, 1), the arrow goes
// to (960, 840) and turns 90 degrees. A pointer exactly at the centre gives d = (0, 0): no
// division by zero, no shift and an angle of 0.
void Fx_indicatePointer::UpdateArrowPositionAndRotation() {
  engine::RectTransform* placed = Placed();
  if (!placed || !arrow) return;
  const engine::Vector2 s = engine::RectTransformUtility::WorldToScreenPoint(nullptr, RectAnchorExtensions::WorldCentre(*placed));
  engine::Vector2 d = s - ScreenCentre();
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  d = length > 0.00001f ? engine::Vector2{d.x / length, d.y / length} : engine::Vector2{0, 0};
  engine::Vector2 local;
  const engine::Vector2 at{s.x - d.x * offset, s.y - d.y * offset};
  if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*placed, at, nullptr, local))
    arrow->SetAnchoredPosition(local);
  arrow->SetLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * kRadToDeg});
  if (engine::ParticleSystem* particles = arrowParticle.get()) {
    const float n = std::sqrt(local.x * local.x + local.y * local.y);
    // The arrow's place is measured from the pointer, so the negated direction sends particles
    // back toward it: local (0, -100) gives u (0, -1) and a velocity of (0, 10, 0) at the default
    // scale.
    const engine::Vector2 u = n > 0 ? engine::Vector2{local.x / n, local.y / n} : engine::Vector2{0, 0};
    particles->velocityOverLifetimeEnabled = true;
    particles->velocityOverLifetime = {-u.x * velocityScale, -u.y * velocityScale, 0};
  }
}

void Fx_indicatePointer::ApplyHoleFromTutorial() {
  if (targetRect) SetHoleFromRect(targetRect.get(), MaskShape::Circle);
}

void Fx_indicatePointer::SetHoleFromRect(engine::RectTransform* holeRect, MaskShape shape) {
  if (!holeRect || !mat) return;
  engine::Canvas* canvas = holeRect->gameObject()->GetComponentInParent<engine::Canvas>();
  if (!canvas) return;
  auto* canvasRect = dynamic_cast<engine::RectTransform*>(&canvas->rootCanvas()->transform());
  if (!canvasRect) return;
  const engine::PerspectiveCamera* camera = canvas->rootCanvas()->worldCamera();
  engine::Vector3 corners[4];
  holeRect->GetWorldCorners(corners);
  const engine::Vector2 size = canvasRect->size();
  engine::Vector2 n[2];
  // Corners 0 and 2 are opposite, enough to bound the rectangle. Adding half the size moves the
  // origin from the canvas centre to its corner, and the division gives a fraction from 0 to 1: on
  // a canvas 1920 wide, local x -480 becomes (-480 + 960) / 1920 = 0.25.
  for (int i = 0; i < 2; ++i) {
    engine::Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *canvasRect, engine::RectTransformUtility::WorldToScreenPoint(camera, corners[i * 2]), camera, local);
    n[i] = {(local.x + size.x / 2) / size.x, (local.y + size.y / 2) / size.y};
  }
  if (shape == MaskShape::Circle) mat->SetHoleCircle((n[0] + n[1]) * 0.5f, 0.04f);
  else mat->SetHoleRect(engine::Rect::MinMax(n[0].x, n[0].y, n[1].x, n[1].y));
}

// ---- the listener and its provider

IndicatorTransformProvider::IndicatorTransformProvider(Dev::MissionType missionType, engine::RectTransform* sourceRect,
                                                       engine::Transform* canvasParent)
    : _missionType(missionType), _sourceRect(sourceRect), _canvasParent(canvasParent) {
  SetEvent();
}

void IndicatorTransformProvider::SetEvent() {
  // The callback captures this, so the subscription must not outlive the provider; the
  // destructor's Dispose sees to that. One handle is kept, so call Dispose before subscribing
  // again. Without a bus nothing is subscribed.
  if (EventManager* bus = EventManager::Instance())
    _missionPointer = bus->MissionPointer.AddListener(nullptr, [this](Dev::MissionType type) { OnPointer(type); });
}

void IndicatorTransformProvider::Dispose() {
  if (!_missionPointer) return;
  if (EventManager* bus = EventManager::Instance()) bus->MissionPointer.RemoveListener(_missionPointer);
  _missionPointer = {};
}

void IndicatorTransformProvider::OnPointer(Dev::MissionType missionType) {
  engine::RectTransform* source = _sourceRect.get();
  if (missionType != _missionType || !source || !source->gameObject()->activeInHierarchy()) return;
  engine::Ref<engine::RectTransform> sourceRef = source;
  ObjectCreator::CreateUiWithAction<Fx_indicatePointer>(
      Fx_indicatePointer::kTemplate, _canvasParent.get(), engine::Vector3::zero(), engine::Vector3::one(),
      [sourceRef](Fx_indicatePointer* pointer) {
        CoroutineRunner::Instance()->RunCoroutine(Follow(sourceRef, pointer));
      });
}

engine::Routine IndicatorTransformProvider::Follow(engine::Ref<engine::RectTransform> source,
                                                   engine::Ref<Fx_indicatePointer> pointer) {
  // The handles are taken by value because the routine outlives its caller, and are read again on
  // each pass since either object can be destroyed during a wait.
  co_await engine::WaitForNextFrame{};
  // Unscaled time lets the second run out even when game time is slowed or stopped; at 0.05 s a
  // frame that makes about 20 placements.
  for (float elapsed = 0; elapsed < 1; elapsed += engine::Time::unscaledDeltaTime()) {
    Fx_indicatePointer* fx = pointer.get();
    auto* rect = fx ? dynamic_cast<engine::RectTransform*>(&fx->transform()) : nullptr;
    auto* parent = rect ? dynamic_cast<engine::RectTransform*>(rect->parent()) : nullptr;
    if (!source || !rect || !parent) {
      engine::Log::Warning("⛔ 대상이 사라졌거나 비활성화됨 → 추적 중단");
      co_return;
    }
    engine::Vector2 local;
    const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(nullptr, RectAnchorExtensions::WorldCentre(*source));
    if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, screen, nullptr, local))
      fx->Init(local);
    co_await engine::WaitForNextFrame{};
  }
}

void IndicatorPointerListener::IndicatorAdd() {
  // The old provider unsubscribes before the new one subscribes, so the two are not on the bus
  // together.
  _indicatorTransformProvider.reset();
  CanvasSystem* canvases = CanvasSystem::Instance();
  _indicatorTransformProvider = std::make_unique<IndicatorTransformProvider>(
      missionType, dynamic_cast<engine::RectTransform*>(&transform()), canvases ? canvases->canvas.get() : nullptr);
}
