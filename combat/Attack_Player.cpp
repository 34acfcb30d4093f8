/*
 * Runs the hero's attack loop and his angel-ring strike. IeStart waits for isAttackReady, takes a
 * living monster and starts IeAttack, which plays the swing and hands the hit to the shared
 * CoroutineRunner, so that stopping the hero's own coroutines doesn't cancel a hit under way. The
 * angel-ring event does stop them all and runs IeAngelAttack in their place. Both paths wait for
 * the model's animator first, because the model may be loaded later than the hero.
 */
#include "combat/Attack_Player.h"

#include <cmath>

#include "combat/AttackData.h"
#include "combat/Monster.h"
#include "combat/Player.h"
#include "engine/core/GameObject.h"
#include "foundation/CachedYields.h"
#include "foundation/CoroutineRunner.h"
#include "combat/StatData.h"
#include "foundation/DataSoManager.h"
#include "foundation/DebugUtil.h"
#include "foundation/EventManager.h"
#include "foundation/FxManager.h"
#include "foundation/KeyUtil.h"
#include "foundation/ObjectCreator.h"

namespace {
bool Playing() { return Dev::IsPlay; }
}  // namespace

void Attack_Player::SetEvent() {
  Attack::SetEvent();
  EventManager* bus = EventManager::Instance();
  // The kept subscription marks that the listener is in place, so a repeated call doesn't add a
  // second one. Without a bus nothing is stored and a later call can still subscribe.
  if (!bus || _angelRing) return;
  _angelRing = bus->AngleRingTrigger.AddListener(this, [this](bool on) {
    if (!on || !gameObject()->activeInHierarchy()) return;
    StopAllCoroutines();
    StartCoroutine(IeAngelAttack(), "IeAngelAttack");
  });
}

void Attack_Player::GetAtkSpd() { AtkSpd = DataSoManager::Load(DataSoManager::kPath)->StatData->atkSpdData.GetAtkSpd(); }

engine::Routine Attack_Player::IeStart() {
  co_await engine::WaitUntil(&Playing);
  while (Dev::IsPlay) {
    auto ready = engine::WaitUntil([this] { return isAttackReady; });
    co_await ready;
    Monster* found = FindMonster();
    targetMonster = found;
    if (found && !found->IsDying()) {
      if (Player* actor = player.get()) actor->ChangeMotion(PlayerState::Attacking);
      // The timer is stopped before the flag is cleared; one still running could set the flag
      // again during this attack.
      StopCoroutine("IeAtkTime");
      isAttackReady = false;
      StartCoroutine(IeAttack(found), "IeAttack");
      co_await CachedYields::EndOfFrame;
      co_await CachedYields::EndOfFrame;
    } else {
      co_await CachedYields::EndOfFrame;
    }
  }
  co_await CachedYields::EndOfFrame;
}

engine::Routine Attack_Player::IeAttack(engine::Ref<Monster> monster) {
  if (Player* actor = player.get()) actor->ChangeMotion(PlayerState::Attacking);
  auto modelLoaded = engine::WaitUntil([this] { return player && player->animator3D; });
  co_await modelLoaded;
  player->animator3D->SetTrigger(KeyUtil::AttackStateName);
  // Not awaited: turning to the monster and the next search go on at once while the hit runs its
  // course.
  CoroutineRunner::Instance()->RunCoroutine(Ie_Direct_Attack_Fx(monster));
  if (Monster* m = monster.get()) LookAt(m->transform().position());
  SearchNearMonsters();
}

engine::Routine Attack_Player::IeCastFx() {
  auto made = std::make_shared<engine::Ref<engine::GameObject>>();
  co_await ObjectCreator::CreatorFromStringReturnGoCoroutine(KeyUtil::MasterCastBasicKey, nullptr, nullptr,
                                                             transform().position(), engine::Vector3::one(),
                                                             Keep(made));
  if (engine::GameObject* go = made->get())
    go->SetActive(true);
  else
    DebugUtil::DebugText("Fx 생성 실패.");
  co_await CachedYields::OneTenthSecond;
}

engine::Routine Attack_Player::Ie_Direct_Attack_Fx(engine::Ref<Monster> monster) {
  // On the shared host: hold everything by handle and test it after each wait.
  engine::Ref<Attack_Player> self(this);
  // Runs alongside, so its loading and its wait don't delay the strike below.
  CoroutineRunner::Instance()->RunCoroutine(IeCastFx());
  AttackData record = GetAttackData();
  record.fxManager = fxManager;
  // Rounded down once, before the waits, so PreDie and OnAtkData both get the same whole number:
  // 1234.8 becomes 1234.
  const engine::BigDouble damage = record.ResultData.Floor();
  engine::Ref<engine::Transform> model(ModelTransform());
  // Position and offsets are copied now, so the effects stay where the swing began even if the
  // hero moves or his settings go away.
  const engine::Vector3 at = transform().position();
  FxManager* fx = fxManager.get();
  const engine::Vector3 startOffset = fx ? fx->position_offset : engine::Vector3::zero();
  const engine::Vector3 offset = fx ? fx->offset : engine::Vector3::zero();
  const engine::Vector3 rotate = fx ? fx->rotateValue : engine::Vector3::zero();
  auto cast = std::make_shared<engine::Ref<engine::GameObject>>();
  co_await ObjectCreator::FxCreatorFromStringReturnGoCoroutine(fxManager, Dev::PetFxType::cast, nullptr, model, at,
                                                               engine::Vector3::one(), Keep(cast));
  if (engine::GameObject* go = cast->get())
    go->SetActive(true);
  else
    DebugUtil::DebugText("castFx null.");
  auto strike = std::make_shared<engine::Ref<engine::GameObject>>();
  co_await ObjectCreator::FxCreatorFromStringReturnGoCoroutine(fxManager, Dev::PetFxType::atk, nullptr, model,
                                                               at + startOffset, engine::Vector3::one(), Keep(strike));
  if (engine::GameObject* go = strike->get()) {
    go->transform().SetPosition(at + offset);
    go->transform().SetLocalEulerAngles(rotate);
    go->SetActive(true);
  }
  record.ResultData = damage;
  // The monster learns of the coming hit here and takes it only after the wait. Its handle is
  // tested both times, since it may vanish in between.
  if (Monster* m = monster.get()) m->PreDie(record);
  co_await CachedYields::HalfSecond;
  if (Monster* m = monster.get()) m->OnAtkData(record);
  if (Attack_Player* me = self.get()) me->targetMonster = nullptr;
  co_await CachedYields::EndOfFrame;
}

engine::Routine Attack_Player::IeAngelAttack() {
  auto modelLoaded = engine::WaitUntil([this] { return player && player->animator3D; });
  co_await modelLoaded;
  player->ChangeMotion(PlayerState::Idle);
  engine::Animator* animator = player->animator3D.get();
  animator->Play(KeyUtil::SkillStateName);
  auto made = std::make_shared<engine::Ref<engine::GameObject>>();
  co_await ObjectCreator::CreatorFromStringReturnGoCoroutine(KeyUtil::AngelAtkFxKey, nullptr, nullptr,
                                                             animator->transform().position(),
                                                             engine::Vector3::one(), Keep(made));
  if (engine::GameObject* go = made->get()) {
    go->SetActive(true);
    // Raised only once the effect exists; if its creation fails, the listeners hear nothing.
    if (EventManager* bus = EventManager::Instance()) bus->AngelRingAttackTrigger.Invoke();
  } else {
    DebugUtil::DebugText("Fx 생성 실패.");
  }
  transform().SetLocalEulerAngles(engine::Vector3::zero());
  // The skill state returns to movement by itself when its clip ends. A model that has gone counts
  // as finished, or this wait would never end.
  auto backToMovement = engine::WaitUntil([this] {
    engine::Animator* a = player ? player->animator3D.get() : nullptr;
    return !a || a->GetCurrentAnimatorStateInfo(0).IsName(KeyUtil::MovementStateName);
  });
  co_await backToMovement;
  if (player && player->animator3D) player->animator3D->SetBool("Angel", false);
  targetMonster = nullptr;
  SearchNearMonsters();
}

void Attack_Player::LookAt(engine::Vector3 target) {
  engine::Transform* model = ModelTransform();
  if (!model) return;
  engine::Vector3 flat = target - model->position();
  flat.y = 0;
  // A target straight above or below, such as (1, 5, 3) for a model at (1, 2, 3), leaves no
  // horizontal direction to turn to, so the rotation stays as it is.
  if (flat.x * flat.x + flat.z * flat.z < 1e-10f) return;
  model->SetRotation(engine::Quaternion::LookRotation(flat));
}
