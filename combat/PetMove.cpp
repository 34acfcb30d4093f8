/*
 * Hunts in a loop made of two routines. IeStart waits until an attack is ready, a living target is
 * held and that target is within kStopDistance, then starts IeAttack and ends. IeAttack stores a
 * hit record, shows the effect, drops the target and calls SearchNearMonsters, which starts
 * IeStart again. They share targetMonster, which FindMonster fills, and isAttackReady, which Start
 * raises.
 */
#include "combat/PetMove.h"

#include <limits>

#include "combat/AttackClass.h"
#include "combat/Monster.h"
#include "combat/PlayerSystem.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "foundation/CachedYields.h"
#include "foundation/DataSoManager.h"
#include "foundation/ObjectCreator.h"

namespace {
// Null counts as dead, so a monster that passes this test can be used without a null check.
bool Dead(const Monster* m) { return !m || m->monsterAniType == MonsterAniType::Die; }
}  // namespace

void PetMove::Start() {
  isAttackReady = true;
  StopAllCoroutines();
}

void PetMove::SearchNearMonsters() { StartCoroutine(IeStart(), "IeStart"); }

Monster* PetMove::FindMonster() {
  PlayerSystem* system = PlayerSystem::Instance();
  const Player_Normal* hero = system ? system->player.get() : nullptr;
  const engine::Vector3 from = hero ? hero->transform().position() : transform().position();
  Monster* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  // The radius is drawn on every call: a monster 8 away is found on a draw of 9 and missed on a
  // draw of 7. The sphere is centred on the cat, but candidates are ranked by their distance from
  // the hero.
  const float radius = engine::Random::Global().Range(6.0f, 10.0f);
  for (engine::Collider* c : engine::Physics::OverlapSphere(transform().position(), radius)) {
    Monster* m = c->GetComponent<Monster>();
    if (!m || m == targetMonster.get() || Dead(m)) continue;
    const float d = engine::Vector3::Distance(from, m->transform().position());
    if (d < best) {
      best = d;
      nearest = m;
    }
  }
  // When nothing is found the held target is left alone, and the null result keeps IeStart
  // waiting.
  if (nearest) targetMonster = nearest;
  return nearest;
}

engine::Routine PetMove::IeStart() {
  while (Dev::IsPlay) {
    auto ready = engine::WaitUntil([this] { return isAttackReady; });
    co_await ready;
    auto found = engine::WaitUntil([this] { return !Dead(targetMonster.get()) || FindMonster(); });
    co_await found;
    auto near = engine::WaitUntil([this] {
      return Dead(targetMonster.get()) ||
             engine::Vector3::Distance(transform().position(), targetMonster->transform().position()) <= kStopDistance;
    });
    co_await near;
    // The wait above also ends when the target dies, so the loop goes back to look for another.
    if (Dead(targetMonster.get())) continue;
    StartCoroutine(IeAttack(targetMonster), "IeAttack");
    co_return;
  }
}

engine::Routine PetMove::IeAttack(engine::Ref<Monster> monster) {
  auto ready = engine::WaitUntil([this] { return isAttackReady; });
  co_await ready;
  if (Monster* m = monster.get(); !Dead(m)) {
    lastAttackData = AttackClass::ResultAtkValData(engine::Random::Global());
    ++attackCount;
    ObjectCreator::FxCreatorFromString("PlayerAtkFx", nullptr, m->transform().position(), engine::Vector3::one());
  }
  co_await CachedYields::EndOfFrame;
  targetMonster = nullptr;
  co_await CachedYields::PointThreeSecond;
  co_await CachedYields::EndOfFrame;
  SearchNearMonsters();
}
