/*
 * A pooled burst object scatters its coins with an ordinary particle system, then takes over their
 * positions and moves each one with its own tween. Enabling the object is what starts everything:
 * OnEnable resets the counters, finds the target and starts Fly, which waits, copies the particles
 * into _particles and calls Launch for each. From then on the tweens write into that copy and push
 * it back to the system, while Update keeps the shared end point current. The search for the
 * target's screen point is static and cached, so bursts alive together share one result.
 */
#include "ui/GoldFx.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/assets/TemplateRegistry.h"
#include "engine/base/Random.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "foundation/Admin.h"
#include "foundation/ObjectCreator.h"
#include "foundation/ParticleProxy.h"
#include "foundation/Pooling.h"
#include "foundation/PoolSoManager.h"
#include "ui/CameraSystem.h"
#include "ui/CanvasSystem.h"
#include "ui/RectAnchorExtensions.h"

// ---- the templates

namespace {
constexpr float kCoinLifetime = 5;  // long enough to wait, fly and land; each landing ends its coin

}  // namespace

// The object stays inactive while it is put together, so that the flight component's OnEnable runs
// only after its ps is set. addFx must return the component it added, because the result is used
// at once.
engine::GameObject* GoldFx::BuildBurst(engine::Transform* parent, const char* name, GoldFx* (*addFx)(engine::GameObject&)) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->SetActive(false);
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->looping = false;
  ps->duration = 0.1f;
  ps->rateOverTime = 0;
  ps->bursts = {{0, GoldFx::coinsPerBurst}};
  // Room for 64 coins at least, and more when the burst is larger: 14 gives 64, 100 gives 100.
  ps->maxParticles = std::max(64, GoldFx::coinsPerBurst);
  ps->startLifetimeMin = ps->startLifetimeMax = kCoinLifetime;
  ps->startSpeedMin = 1.2f;
  ps->startSpeedMax = 2.6f;
  ps->shapeRadius = 0.25f;
  ps->gravityModifier = 0.12f;
  ps->startSize = 0.32f;
  auto* coins = go->AddComponent<engine::ParticleSpriteRenderer>();
  coins->sprite = "Gold";
  coins->size = {1, 1};
  coins->pivot = {0.5f, 0.5f};
  coins->sortingOrder = 3;
  auto* back = go->AddComponent<Pooling>();
  back->poolingType = Pooling::PoolingType::Self;
  // 2 + 5 = 7 s, which is longer than any coin of the burst lives.
  back->nextActTime = GoldFx::kFlyDelaySeconds + kCoinLifetime;
  addFx(*go)->ps = ps;
  go->SetActive(true);
  return go;
}

namespace {
engine::GameObject* BuildGoldFx(engine::Transform* parent) {
  return GoldFx::BuildBurst(parent, GoldFx::kTemplate, [](engine::GameObject& go) { return go.AddComponent<GoldFx>(); });
}

// Inactive during assembly as well: the proxy component gets its Pooling reference before the
// object is switched on.
engine::GameObject* BuildProxy(engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create(GoldFx::kProxyTemplate, parent);
  go->SetActive(false);
  auto* back = go->AddComponent<Pooling>();
  go->AddComponent<ParticleProxy>()->pooling = back;
  go->SetActive(true);
  return go;
}
}  // namespace

// The pool's key list is searched before each key is added, so registering again leaves no
// duplicates in it.
void GoldFx::RegisterTemplates() {
  engine::TemplateRegistry::Register(kTemplate, [](engine::Transform* parent) { return BuildGoldFx(parent); });
  engine::TemplateRegistry::Register(kProxyTemplate, [](engine::Transform* parent) { return BuildProxy(parent); });
  PoolSO& holder = *PoolSoManager::Load(PoolSoManager::kPath);
  for (const char* key : {kTemplate, kProxyTemplate})
    if (std::find(holder.gameObjects.begin(), holder.gameObjects.end(), key) == holder.gameObjects.end())
      holder.gameObjects.emplace_back(key);
}

// References set beforehand are kept; only empty ones are filled. The burst must already stand in
// its place when it is enabled, since the depth and the starting target are both read from its
// position here.
void GoldFx::OnEnable() {
  if (!_mainCamera)
    if (CameraSystem* cameras = CameraSystem::Instance()) _mainCamera = cameras->mainCamera.get();
  if (!_mainCamera) _mainCamera = engine::Camera::main();
  CanvasSystem* canvases = CanvasSystem::Instance();
  if (!targetUI && canvases) targetUI = canvases->goldUiPos.get();
  if (!canvas && canvases) canvas = canvases->canvas.get();
  // Never nearer than 1, so a burst beside or behind the camera still gives a usable plane for
  // ScreenToWorldPoint.
  if (_mainCamera) depth_ = std::max(1.0f, _mainCamera->perspective().WorldToScreenPoint(transform().position()).z);
  if (ps && !ps->isEmitting()) {  // a burst taken again from its pool plays again
    ps->Clear();
    ps->Play();
  }
  launched_ = 0;
  inFlight_ = 0;
  flown_ = false;
  // The fallback when no target point is found: the coins then fly to the burst's own position.
  _currentTargetWorldPosition = transform().position();
  RefreshTarget();
  StartCoroutine(Fly());
}

void GoldFx::Update() { RefreshTarget(); }

// ---- the target point

namespace {
// Every burst in flight asks for the same point each frame; it is found again only once something of the
// interface or any transform changed since (the label's text and place, the fallback's place).
struct TargetAsked {
  engine::ObjectId label, fallback;
  bool labelShown;
  uint64_t ui, moves;
  bool operator==(const TargetAsked&) const = default;
};
std::optional<TargetAsked> lastAsked;
bool lastFound = false;
}  // namespace

// A hit returns the stored point without touching the label. When nothing is found, screen is left
// as it was, so callers must check the result before using it.
bool GoldFx::FindTargetScreenPoint(engine::RectTransform* fallback, engine::Vector2& screen) {
  const Admin* admin = Admin::Instance();
  engine::Text* label = nullptr;
  if (admin)
    if (auto it = admin->tmpsDic.find(kGoldLabelKey); it != admin->tmpsDic.end()) label = it->second.get();
  const bool shown = label && label->isActiveAndEnabled();
  auto asked = [&] {
    return TargetAsked{label ? label->id() : engine::ObjectId{}, fallback ? fallback->id() : engine::ObjectId{}, shown,
                       engine::UiChangeVersion(), engine::Transform::anyChangeVersion()};
  };
  if (lastAsked && *lastAsked == asked()) {
    if (lastFound) screen = _sharedFindSpritePositionResult;
    return lastFound;
  }
  lastFound = FindTargetScreenPointNow(label, shown, fallback, screen);
  // The key is built again after the search. The one compared above would hold the older change
  // versions, and the next call would miss even though nothing else had moved.
  lastAsked = asked();  // what finding it wrote (a placement refreshed) is part of what it saw
  return lastFound;
}

bool GoldFx::FindTargetScreenPointNow(engine::Text* label, bool shown, engine::RectTransform* fallback,
                                      engine::Vector2& screen) {
  if (shown) {
    // The character boxes are read just below, so the mesh has to match the current text first.
    label->ForceMeshUpdate();
    RectAnchorExtensions::RefreshPlacement(label->transform());
    for (const engine::CharInfo& c : label->textInfo().chars) {
      if (c.code != engine::InlineSpriteCodes::kFirstCode) continue;
      // The centre of the coin's box in the label's own space: corners (10, 0) and (30, 20) give
      // (20, 10).
      const engine::Vector2 mid = (c.bottomLeft + c.topRight) * 0.5f;
      const engine::Vector3 world = label->transform().TransformPoint({mid.x, mid.y, 0});
      screen = engine::RectTransformUtility::WorldToScreenPoint(nullptr, world);
      _sharedFindSpritePositionResult = screen;
      return true;
    }
  }
  // Also reached when the label is shown but its text holds no inline coin.
  if (!fallback) return false;
  screen = engine::RectTransformUtility::WorldToScreenPoint(nullptr, RectAnchorExtensions::WorldCentre(*fallback));
  _sharedFindSpritePositionResult = screen;
  return true;
}

// Projects the screen point back into the world at the burst's depth. If nothing is found the last
// target stays, and moves under 0.00001 units (1e-10 squared) are ignored.
void GoldFx::RefreshTarget() {
  engine::Vector2 screen;
  if (!_mainCamera || !FindTargetScreenPoint(targetUI.get(), screen)) return;
  const engine::Vector3 world = _mainCamera->perspective().ScreenToWorldPoint({screen.x, screen.y, depth_});
  if ((world - _currentTargetWorldPosition).sqrMagnitude() >= 1e-10f) _currentTargetWorldPosition = world;
}

// ---- the flight

engine::Routine GoldFx::Fly() {
  co_await engine::WaitForSeconds(flyDelaySeconds);
  if (!ps) co_return;
  // This copy fixes the coin indices for the whole flight: each tween keeps its index into
  // _particles, so the buffer must not be reordered or shortened while coins are in the air.
  const int n = ps->GetParticles(_particles);
  for (engine::Particle& coin : _particles) coin.velocity = engine::Vector3::zero();  // they lie where they fell
  ps->SetParticles(_particles.data(), n);
  for (int i = 0; i < n; ++i) {
    Launch(i);
    if (!launchTogether) co_await engine::WaitForEndOfFrame{};
  }
  // Set only after the last launch; otherwise landed() could report true between two launches,
  // when the first coins have arrived and the rest still wait.
  flown_ = true;
}

// Each axis is drawn separately between the two ends, so the curve stays inside the box they span:
// from x 0 to x 4 the middle point lies somewhere in 0 to 4.
engine::Vector3 GoldFx::ControlPoint(engine::Vector3 start, engine::Vector3 target, engine::Random& random) const {
  return {random.Range(start.x, target.x), random.Range(start.y, target.y), random.Range(start.z, target.z)};
}

void GoldFx::Launch(int index) {
  if (index >= static_cast<int>(_particles.size())) return;
  const engine::Vector3 start = _particles[static_cast<size_t>(index)].position;
  engine::GameObject* proxyGo =
      ObjectCreator::CreateWithAction<engine::GameObject>(kProxyTemplate, nullptr, start, engine::Vector3::one());
  // A coin without a proxy is not counted as in flight, so landed() does not wait for it.
  if (!proxyGo) return;
  ++launched_;
  ++inFlight_;
  proxyGo->transform().SetPosition(start);
  engine::Random& random = flightRandom ? *flightRandom : engine::Random::Global();
  const engine::Vector3 control = ControlPoint(start, _currentTargetWorldPosition, random);
  const float duration = random.Range(0.4f, 1.0f);
  // The tween may outlive the burst or the proxy, so both are held as references and tested at
  // each step.
  engine::Ref<GoldFx> self = this;
  engine::Ref<engine::GameObject> proxy = proxyGo;
  auto v = std::make_shared<float>(0.0f);
  engine::Tweens::To([v] { return *v; },
                     [self, proxy, v, start, control, index](float value) {
                       *v = value;
                       GoldFx* fx = self.get();
                       if (!fx || !proxy || !fx->ps) return;
                       const float u = 1 - value;
                       // A quadratic curve whose weights always add up to 1: at value 0.5 they are
                       // 0.25, 0.5 and 0.25. The start and middle were fixed at launch but the end
                       // is read live, so at value 1 the coin is exactly on the target even if it
                       // moved meanwhile.
                       const engine::Vector3 at = start * (u * u) + control * (2 * u * value) +
                                                  fx->_currentTargetWorldPosition * (value * value);
                       proxy->transform().SetPosition(at);
                       // The burst's own buffer is the truth: all of its coins are written back each time.
                       fx->_particles[static_cast<size_t>(index)].position = at;
                       fx->ps->SetParticles(fx->_particles.data(), static_cast<int>(fx->_particles.size()));
                     },
                     1.0f, duration, proxyGo)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([self, proxy, index] {
        if (GoldFx* fx = self.get()) --fx->inFlight_;
        if (GoldFx* fx = self.get(); fx && fx->ps) {
          // The zero goes into the buffer as well as the system, because writes made for other
          // coins send this entry again and would otherwise bring the landed coin back.
          fx->_particles[static_cast<size_t>(index)].remainingLifetime = 0;
          fx->ps->SetParticles(fx->_particles.data(), static_cast<int>(fx->_particles.size()));
        }
        // The proxy goes back even when the burst itself is gone.
        if (engine::GameObject* go = proxy.get())
          if (auto* back = go->GetComponent<ParticleProxy>()) back->Pooing();
      });
}
