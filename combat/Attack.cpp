/*
 * Runs the charge and target search shared by fighters on the player's side. SearchNearMonsters
 * restarts two named coroutines: IeAtkTime, which fills the charge and raises isAttackReady, and
 * IeStart, the loop that a derived class supplies. FindMonster stores its pick in targetMonster,
 * and GetAttackData rolls the damage for the current actor. A boss spawn drops the held target and
 * begins the search again.
 */
#include "combat/Attack.h"

#include "combat/AttackClass.h"
#include "combat/AttackData.h"
#include "combat/Monster.h"
#include "combat/Player.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "foundation/CachedYields.h"
#include "combat/StatData.h"
#include "foundation/DataSoManager.h"
#include "foundation/Dev.h"
#include "foundation/EventManager.h"

namespace {
bool Playing() { return Dev::IsPlay; }
}  // namespace

void Attack::SetEvent() {
  EventManager* bus = EventManager::Instance();
  // A subscription already held makes a repeated call harmless; without a bus nothing is stored,
  // so a later call can still subscribe.
  if (!bus || _bossSpawn) return;
  _bossSpawn = bus->event_BossSpawnEvent.AddListener(this, [this] {
    if (!gameObject()->activeInHierarchy() || !targetMonster) return;
    // The target is cleared first because FindMonster skips the held monster. StopAllCoroutines
    // then also ends an attack routine in progress, which SearchNearMonsters alone would leave
    // running.
    targetMonster = nullptr;
    StopAllCoroutines();
    SearchNearMonsters();
  });
}

engine::Routine Attack::IeAtkTime() {
  isAttackReady = false;
  float t = 0;
  co_await engine::WaitUntil(&Playing);
  const StatData& stats = *DataSoManager::Load(DataSoManager::kPath)->StatData;
  // A speed of zero would never fill the charge, so the routine checks again each frame until the
  // stat is positive.
  while (stats.atkSpdData.GetAtkSpd() <= 0) {
    engine::Log::Info("Admin.Instance.dataSoManager.StatData.atkSpdData.ResultSpd.." +
                      std::to_string(stats.atkSpdData.GetAtkSpd()));
    co_await CachedYields::EndOfFrame;
  }
  // A hook that is empty here; an override can refresh AtkSpd once per charge. The loop below
  // rereads AtkSpd each frame, so a change midway affects only the rest of the charge. At AtkSpd
  // 4, t grows by 2 per second and is full after 0.5 s.
  GetAtkSpd();
  while (true) {
    t += engine::Time::deltaTime() * AtkSpd * 0.5f;
    if (t >= 1) {
      isAttackReady = true;
      co_return;
    }
    co_await CachedYields::EndOfFrame;
  }
}

float Attack::GetAtkDistance() const {
  const Player* actor = player.get();
  if (!actor) return 0;
  return actor->PlayerType == PlayerType::normal ? 2.5f : 6.0f;
}

void Attack::SearchNearMonsters() {
  // Stopping by name first prevents two timers or two loops from running side by side. The new
  // timer starts from zero, so a partial charge is lost.
  StopCoroutine("IeAtkTime");
  StopCoroutine("IeStart");
  StartCoroutine(IeAtkTime(), "IeAtkTime");
  StartCoroutine(IeStart(), "IeStart");
}

Monster* Attack::FindMonster() {
  // At most 64 colliders are examined, and those without a Monster component use up places too.
  constexpr int kCapacity = 64;
  engine::Collider* found[kCapacity];
  const int count =
      engine::Physics::OverlapSphereNonAlloc(transform().position(), GetAtkDistance(), found, kCapacity);
  for (int i = 0; i < count; ++i) {
    Monster* m = found[i]->GetComponent<Monster>();
    if (!m || m == targetMonster.get() || m->IsDying()) continue;
    targetMonster = m;
    return m;
  }
  // On failure targetMonster keeps its old value, so null here means no other monster was found,
  // not that none is held.
  if (Player* actor = player.get()) actor->ChangeMotion(PlayerState::Moving);
  return nullptr;
}

AttackData Attack::GetAttackData() const {
  const Player* actor = player.get();
  // Without an actor the record is that of a normal attacker, so callers always get a filled one.
  if (!actor) return AttackClass::GetAttackData(PlayerType::normal, 0, 0, false, engine::Random::Global());
  return AttackClass::GetAttackData(actor->PlayerType, actor->petIdx, static_cast<int>(actor->petGradeType), false,
                                    engine::Random::Global());
}

std::function<void(engine::GameObject*)> Attack::Keep(const Made& made) {
  // The lambda copies the shared pointer, so the slot outlives the routine that asked for the
  // object, even if creation finishes after that routine has stopped.
  return [made](engine::GameObject* go) { *made = go; };
}

engine::Transform* Attack::ModelTransform() const {
  const Player* actor = player.get();
  engine::Animator* animator = actor ? actor->animator3D.get() : nullptr;
  return animator ? &animator->transform() : nullptr;
}
