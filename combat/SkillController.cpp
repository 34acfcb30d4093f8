/*
 * Drives a skill projectile through coroutines: Init arms the collider and restarts IePoolTime,
 * which switches the collider on and off by time and finally hands the object back to its pool. A
 * contact with a monster can cut this short, since OnContact starts IeHitFx, and that coroutine
 * returns the projectile once its effect object exists. The subclasses replace the timing or the
 * contact step and share CreateHitFx. Between OnEnable and OnDisable the projectile also listens
 * for stage changes.
 */
#include "combat/SkillController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/ObjectCreator.h"
#include "foundation/Pooling.h"
#include "foundation/PoolingSystem.h"
#include "stages/StageFlowManager.h"

namespace {
float HorizontalDistance(engine::Vector3 a, engine::Vector3 b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

// Creates the hit effect by key at the point, scale 1, no parent, and waits: the object (inactive) or none.
engine::Task<engine::GameObject*> CreateHitFx(std::string key, engine::Vector3 hitPos) {
  // The callback writes into these locals by reference, so it has to run before the awaited
  // creation ends, while this coroutine's frame is still suspended.
  engine::GameObject* created = nullptr;
  bool done = false;
  ObjectCreator::ObjectCallback onCreated = [&created, &done](engine::GameObject* go) {
    created = go;
    done = true;
  };
  co_await ObjectCreator::CreatorFromStringReturnGoCoroutine(std::move(key), {}, {}, hitPos, engine::Vector3::one(),
                                                             onCreated);
  co_return done ? created : nullptr;
}
}  // namespace

// ---- base

void SkillController::Awake() {
  if (!pooling) pooling = GetComponent<::Pooling>();
  // Built once here, so a later change of waitColliderTime does not reach the wait IePoolTime
  // uses.
  _cachedWaitColliderTime = engine::WaitForSeconds(waitColliderTime);
}

void SkillController::OnEnable() {
  // A set event pointer means already subscribed; without a flow it stays null and the next
  // OnEnable tries again.
  if (stageTransitionEvent) return;
  if (StageFlowManager* flow = StageFlowManager::Instance()) {
    stageFlow = flow;
    stageTransitionEvent = &flow->OnStageTransition();
    stageSubscription = stageTransitionEvent->AddListener(this, [this](const StageData& data) { StageMove(data); });
  }
}

void SkillController::OnDisable() {
  if (!stageTransitionEvent) return;
  // The flow lives with its scene; once it is gone its event went with it.
  if (stageFlow) stageTransitionEvent->RemoveListener(stageSubscription);
  stageFlow = nullptr;
  stageTransitionEvent = nullptr;
  stageSubscription = {};
}

void SkillController::SetCollider(bool on) {
  if (engine::Collider* c = _collider.get()) c->SetEnabled(on);
}

bool SkillController::ColliderOn() const {
  const engine::Collider* c = _collider.get();
  return c && c->enabled();
}

void SkillController::ReturnToPool() {
  if (::Pooling* p = pooling.get()) {
    // The object's own pooling component comes first and the global system is the fallback; with
    // neither, the object simply stays.
    p->SetPooling();
  } else if (PoolingSystem* pools = PoolingSystem::Instance()) {
    pools->Pooling(gameObject());
  }
}

void SkillController::Init() {
  SetCollider(false);
  GetAtkValue();
  // The old run has to stop before a new one starts, or it could switch the collider or return the
  // object in the middle of the new flight.
  StopAllCoroutines();
  SetCollider(isStartCollider);
  if (!isSelfPooling) StartCoroutine(IePoolTime(), "IePoolTime");
}

void SkillController::GetAtkValue() {
  AttackData.isSkill = true;
  AttackData.skillTime = 0.1f;
}

void SkillController::StageMove(const StageData&) { ReturnToPool(); }
void SkillController::PlayerDie(Dev::StageType) { ReturnToPool(); }
void SkillController::NowPooling() { ReturnToPool(); }

void SkillController::OnTriggerEnter(engine::Collider& other) { OnContact(other); }

void SkillController::OnContact(engine::Collider& other) {
  if (!isTrigger || !other.CompareTag("Monster")) return;
  SetCollider(false);
  // On the shared host, so returning the projectile to its pool does not cut the effect off.
  if (!hitFxKey.empty()) CoroutineRunner::Instance()->RunCoroutine(IeHitFx(other.transform().position()));
}

engine::Routine SkillController::IePoolTime() {
  co_await _cachedWaitColliderTime;
  SetCollider(true);
  float t = 0;
  while (true) {
    // Time counts from the end of the wait: with waitColliderTime 0.5 and colliderOnTime 1, the
    // collider is live from about 0.5 s to 1.5 s and the object goes back just after 3.5 s.
    t += engine::Time::deltaTime();
    if (t >= colliderOnTime && ColliderOn()) SetCollider(false);
    if (t > 3) {
      if (gameObject()->activeInHierarchy() && !isSelfPooling) ReturnToPool();
      co_return;
    }
    co_await engine::WaitForEndOfFrame{};
  }
}

engine::Routine SkillController::IeHitFx(engine::Vector3 hitPos) { return BaseIeHitFx(hitPos); }

engine::Routine SkillController::BaseIeHitFx(engine::Vector3 hitPos) {
  // The wait below can outlast the projectile, so the reference is tested again before use and the
  // key is copied beforehand.
  engine::Ref<SkillController> self = this;
  const std::string key = hitFxKey;
  engine::GameObject* fx = co_await CreateHitFx(key, hitPos);
  if (!fx) co_return;  // the projectile stays; its own timing returns it
  fx->SetActive(true);
  if (self && !self->isSelfPooling) self->ReturnToPool();
}

// ---- flies to its point and bursts there

engine::Routine SkillCAT_130_01::IePoolTime() {
  SetCollider(false);
  float t = 0;
  while (true) {
    t += engine::Time::deltaTime();
    // Height is ignored, so a projectile straight above its point counts as arrived.
    if (HorizontalDistance(transform().position(), targetDir) <= 0.5f || t > 5) break;
    co_await engine::WaitForEndOfFrame{};
  }
  SetCollider(true);
  co_await engine::WaitForSeconds(0.2f);
  SetCollider(false);
  CoroutineRunner::Instance()->RunCoroutine(IeHitFx(transform().position()));
}

engine::Routine SkillCAT_130_01::IeHitFx(engine::Vector3 hitPos) { co_await BaseIeHitFx(hitPos); }

// ---- bursts on every contact

void SkillCAT_310_01::OnContact(engine::Collider& other) {
  if (!other.CompareTag("Monster")) return;
  // The collider stays on here, so several monsters can each get an effect until the first one to
  // finish switches it off and returns the object.
  StartCoroutine(IeHitFx(other.transform().position()));
}

engine::Routine SkillCAT_310_01::IeHitFx(engine::Vector3 hitPos) {
  engine::GameObject* fx = co_await CreateHitFx(hitFxKey, hitPos);
  if (!fx) co_return;
  co_await engine::WaitForEndOfFrame{};
  fx->SetActive(true);
  co_await engine::WaitForSeconds(0.2f);
  SetCollider(false);
  ReturnToPool();
}

// ---- missile settings

const engine::AnimationCurve& MissleConfigurationSO::M_selectedPreset() {
  // The returned reference is to the member, so a call after the number changes also alters what
  // earlier callers hold.
  if (m_selectedPresetNum == 0) m_selectedPreset = m_distanceInfluence1;
  if (m_selectedPresetNum == 1) m_selectedPreset = m_distanceInfluence2;
  if (m_selectedPresetNum == 2) m_selectedPreset = m_distanceInfluence3;
  return m_selectedPreset;
}
