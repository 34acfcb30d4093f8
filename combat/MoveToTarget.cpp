/*
 * Runs a monster's approach and attack rhythm as one coroutine, steered by the monster's state
 * events. Init waits for the model, draws a speed and starts the first walk; from then on
 * ChangeMotion stops the current walk at each event and starts another only for Walk. Each frame
 * of a walk steps, turns and checks for a push, then either goes on or attacks and pauses. The
 * push and the knockback are tweens on the same transform, so stopping the coroutines does not
 * stop them.
 */
#include "combat/MoveToTarget.h"

#include "combat/CombatConfig.h"
#include "combat/Monster.h"
#include "combat/MonsterAttackManager.h"
#include "combat/PlayerSystem.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "foundation/KeyUtil.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/tables/TableManager.h"
#include "ui/PowerSavingMode.h"

namespace {
float Draw(float min, float max) { return engine::Random::Global().Range(min, max); }
}  // namespace

void MoveToTarget::Awake() {
  // The lower bound has to stay above the farthest front place, sqrt(1.5² + 1.2²) or about 1.92;
  // otherwise a monster could arrive there and still be out of reach, never attacking.
  distance = Draw(2, 3);
  if (!monster) monster = GetComponent<Monster>();
  Monster* m = monster.get();
  if (!m) return;
  // Power saving is read when subscribing, not at each hit, so switching it later leaves this
  // subscription as it is.
  if (!_feedAtkEvent && gameObject()->activeInHierarchy() && !PowerSavingMode::PowerSaving())
    _feedAtkEvent = m->feedAtkEvent.AddListener(this, [this] { Knockback(); });
  if (!event_MonsterAnimTypeEvent && gameObject()->activeInHierarchy())
    event_MonsterAnimTypeEvent = m->event_MonsterAnimTypeEvent.AddListener(this, &MoveToTarget::ChangeMotion);
}

void MoveToTarget::Init() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine MoveToTarget::IeInit() {
  // Cleared first so that a walk cannot take the animator of an earlier spawn for the new model's.
  Animator_3D = nullptr;
  while (!monster) {
    monster = GetComponent<Monster>();
    if (!monster) co_await engine::WaitForNextFrame{};
  }
  auto modelLoaded = engine::WaitUntil([this] { return monster && monster->_3dAnimator; });
  co_await modelLoaded;
  Animator_3D = monster->_3dAnimator;
  // Must come before the walk starts: it can stop all coroutines of this component, and the walk
  // copies _moveSpeed once at its start. Since that includes this routine, no wait belongs after
  // it.
  GetMoveSpd(monster->monsterName);
  ChangeMotion(MonsterAniType::Walk);
}

void MoveToTarget::GetMoveSpd(const std::string& name) {
  const Monster* m = monster.get();
  if (!m) return;
  switch (m->monsterType) {
    case Dev::MonsterType::Normal:
    case Dev::MonsterType::Special:
    case Dev::MonsterType::Boss:
    case Dev::MonsterType::DungeonGold:
    case Dev::MonsterType::DungeonDefence: {
      StopAllCoroutines();
      float min = 0, max = 0;
      const TableManager* tables = TableManager::Instance();
      const MonstersData* row = tables && tables->entityMonster ? tables->entityMonster->GetMonsterData(name) : nullptr;
      if (row) {
        min = row->MinSpd;
        max = row->MaxSpd;
      } else {
        moveType = MoveType::Move;
        min = ConfigFloat("minMonsterMoveSpeed");
        max = ConfigFloat("maxMonsterMoveSpeed");
      }
      _moveSpeed = Draw(min, max);
      break;
    }
    case Dev::MonsterType::DungeonCandy:
    case Dev::MonsterType::DungeonSlotMachineCoin:
    case Dev::MonsterType::DungeonClass:
    case Dev::MonsterType::DungeonDamageRank:
      // With None, IeMoveTarget returns at once, so these types neither walk nor attack from here,
      // and Knockback skips them.
      _moveSpeed = 0;
      moveType = MoveType::None;
      break;
  }
}

void MoveToTarget::ChangeMotion(MonsterAniType state) {
  // Stopping first means that a repeated Walk restarts the walk with a new front place instead of
  // running two at once.
  StopCoroutine("IeMoveTarget");
  switch (state) {
    case MonsterAniType::Walk:
      StartCoroutine(IeMoveTarget(), "IeMoveTarget");
      break;
    case MonsterAniType::Die:
      Animator_3D = nullptr;
      // Also ends an IeInit that is still waiting for a model, which would otherwise start a walk
      // after death.
      StopAllCoroutines();
      break;
    default:
      break;  // Idle and Attack wait; PreDie is never raised
  }
}

engine::Transform* MoveToTarget::Hero() const {
  PlayerSystem* system = PlayerSystem::Instance();
  engine::Component* hero = system ? system->player.get() : nullptr;
  return hero ? &hero->transform() : nullptr;
}

engine::Routine MoveToTarget::IeMoveTarget() {
  if (moveType == MoveType::None) co_return;
  auto modelKnown = engine::WaitUntil([this] { return bool(Animator_3D); });
  co_await modelKnown;
  const float speed = _moveSpeed;
  // Each walk aims at its own place along the hero's front, all of them within every monster's reach.
  _front = {Draw(kFrontMin, kFrontMax), Draw(-kFrontHalfWidth, kFrontHalfWidth)};
  // A random starting phase keeps monsters that set off together from stepping in unison.
  if (engine::Animator* animator = Animator_3D.get())
    animator->Play(KeyUtil::MovementStateName, 0, engine::Random::Global().Range(0.0f, 1.0f));
  while (true) {
    // Looked up every frame, so a missing hero only pauses the walk and a replaced one is
    // followed.
    engine::Transform* hero = Hero();
    Monster* m = monster.get();
    if (!hero || !m) {
      co_await engine::WaitForNextFrame{};
      continue;
    }
    engine::Animator* animator = Animator_3D.get();
    if (animator) animator->SetFloat(KeyUtil::SpeedStateName, 1.2f);
    transform().SetPosition(
        engine::Vector3::MoveTowards(transform().position(), FrontPoint(*hero), speed * engine::Time::deltaTime()));
    LeftRightCheck();
    CheckPos();
    // Reach is measured to the hero himself, not to the front place. While isAtk is set the
    // monster keeps closing in but starts no new attack.
    if (engine::Vector3::Distance(transform().position(), hero->position()) >= distance || m->isAtk) {
      co_await engine::WaitForNextFrame{};
      continue;
    }
    if (animator) {
      animator->SetFloat(KeyUtil::SpeedStateName, 0);
      animator->SetInteger(KeyUtil::SkillStateName, 1);
      animator->SetTrigger(KeyUtil::AttackStateName);
    }
    if (MonsterAttackManager* attack = m->monsterAttackManager.get()) attack->GetAttackEvent();
    float t = 0;
    // The monster neither steps nor turns during this pause, but CheckPos still runs, so a hero
    // who advances past it pushes it ahead. The body runs before the test, so even a
    // waitAttackTime of 0 waits a frame here.
    do {
      t += engine::Time::deltaTime();
      CheckPos();
      co_await engine::WaitForNextFrame{};
    } while (t <= m->waitAttackTime && monster);
    co_await engine::WaitForNextFrame{};
  }
}

void MoveToTarget::LeftRightCheck() {
  Monster* m = monster.get();
  engine::Animator* animator = m ? m->_3dAnimator.get() : nullptr;
  if (animator) PlayerViewTr(animator->transform());
}

void MoveToTarget::PlayerViewTr(engine::Transform& model) {
  engine::Transform* hero = Hero();
  if (!hero) return;
  engine::Vector3 flat = hero->position() - model.position();
  // Without height the model turns upright instead of tilting; an offset close to zero gives no
  // direction, so the old rotation stays.
  flat.y = 0;
  if (flat.x * flat.x + flat.z * flat.z < 1e-10f) return;
  model.SetRotation(engine::Quaternion::LookRotation(flat));
}

engine::Vector3 MoveToTarget::FrontPoint(const engine::Transform& hero) const {
  return hero.position() + engine::Vector3{_front.x, 0, _front.y};
}

void MoveToTarget::CheckPos() {
  engine::Transform* hero = Hero();
  if (!hero) return;
  // One push at a time: a monster still being pushed is not pushed again every frame.
  if (_pushTween.IsPlaying()) return;
  const engine::Vector3 p = transform().position();
  // The push counts from the monster's own x, so one far behind needs several: with the hero at
  // 10, a monster at 6 lands between 7 and 9 and is pushed again once the tween ends. The target's
  // y is 0 whatever height it had.
  if (p.x < hero->position().x || engine::Vector3::Distance(p, hero->position()) < 1)
    _pushTween = engine::DOMove(transform(), {p.x + Draw(1, 3), 0, p.z}, 0.5f).SetEase(engine::Ease::InCirc);
}

void MoveToTarget::Knockback() {
  if (moveType == MoveType::None || Draw(0, 100) > 20) return;
  const float x = transform().position().x;
  if (_feedMoveTween) {
    // The reused tween still holds the place of an earlier hit, so both ends are set anew: hit at
    // x 5, the monster jumps to between 6 and 6.5 and springs back to 5.
    _feedMoveTween.ChangeStartValue(x + Draw(1, 1.5f)).ChangeEndValue(x).Restart();
    return;
  }
  if (!gameObject()->activeInHierarchy() || ObscuredPrefsManager::Get<bool>(KeyUtil::AngelRingTimeKey, false)) return;
  // Turning auto-kill off keeps the finished tween alive, which the Restart above depends on.
  _feedMoveTween = engine::DOMoveX(transform(), x, 0.3f)
                       .From(x + Draw(1, 1.5f))
                       .SetEase(engine::Ease::OutBack)
                       .SetAutoKill(false)
                       .Pause();
  _feedMoveTween.Play();
}
