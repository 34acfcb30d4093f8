/*
 * Turns the actor's motion events into a coroutine named "IeMove", which ChangeMotion starts and
 * stops. The player and animator references may arrive late, so IeInit polls for them and the
 * walks wait before using them. The derived movers run their frame loops while isRun holds. A walk
 * that finds isRun already true returns at once, so a repeated Moving event adds no second loop.
 */
#include "combat/MoveManager.h"

#include <algorithm>

#include "combat/CombatConfig.h"
#include "combat/Player.h"
#include "combat/PlayerSystem.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "foundation/CachedYields.h"
#include "combat/StatData.h"
#include "foundation/DataSoManager.h"
#include "foundation/KeyUtil.h"
#include "pets/PetManager.h"
#include "stages/StageManager.h"

namespace {
// Falls back to Normal while there is no StageManager, so the formation lookup and the defence
// test need no null check.
Dev::StageType CurrentStageType() {
  const StageManager* stages = StageManager::Instance();
  return stages ? stages->currentStageType : Dev::StageType::Normal;
}
constexpr engine::Vector3 kFacingRight{0, 90, 0};
}  // namespace

// ---- the base

void MoveManager::Awake() {
  SetEvent();
  StartCoroutine(IeInit(), "IeInit");
}

// The actor is looked up first because the animator is taken from it; when both are already there
// the break ends the routine without waiting a frame.
engine::Routine MoveManager::IeInit() {
  while (!player || !animator) {
    if (!player) player = GetComponent<Player>();
    if (Player* actor = player.get()) animator = actor->animator3D;
    if (player && animator) break;
    co_await engine::WaitForNextFrame{};
  }
}

// Each subscription is made only while its handle is empty, so another call adds no duplicate
// listener. Without an actor it subscribes nothing, and a later call can still do so.
void MoveManager::SetEvent() {
  if (!player) player = GetComponent<Player>();
  Player* actor = player.get();
  if (!actor) return;
  if (!_playerState) _playerState = actor->stateEvent.AddListener(this, [this](PlayerState s) { ChangeMotion(s); });
  if (!_initEvent)
    _initEvent = actor->initEvent.AddListener(this, [this] {
      // Move_Pet::ResetPos logs an error on an inactive object, so the event is ignored then.
      if (gameObject()->activeInHierarchy()) ResetPos();
    });
  if (!_changeAnimator)
    _changeAnimator = actor->changeAnimator.AddListener(this, [this] {
      // The walk loops read this field anew each frame, so a walk in progress carries on with the
      // new model's animator.
      if (player) animator = player->animator3D;
    });
}

void MoveManager::ChangeMotion(PlayerState state) {
  if (state == PlayerState::Moving) {
    StartCoroutine(IeMove(), "IeMove");
    return;
  }
  StopCoroutine("IeMove");
}

engine::Routine MoveManager::IeMove() {
  while (!animator || !player) {
    StartCoroutine(IeInit(), "IeInit");
    co_await engine::WaitForNextFrame{};
  }
  if (engine::Animator* a = animator.get()) a->transform().SetLocalEulerAngles(kFacingRight);
  auto inMovement = engine::WaitUntil([this] {
    // A lost animator also ends the wait, so a removed model cannot hang the walk; code after it
    // has to test the pointer again.
    return !animator || animator->GetCurrentAnimatorStateInfo(0).IsName(KeyUtil::MovementStateName);
  });
  co_await inMovement;
}

// ---- the hero

void Move_Player::SetEvent() {
  MoveManager::SetEvent();
  // The tween also marks that this part has run: initPos keeps the x of the first call.
  if (_tweenDash) return;
  initPos = transform().position().x;
  _tweenDash = engine::DOMoveX(transform(), initPos, 0.5f).SetEase(engine::Ease::OutCirc).SetAutoKill(false).Pause();
}

void Move_Player::ChangeMotion(PlayerState state) {
  MoveManager::ChangeMotion(state);
  if (state == PlayerState::Moving) return;
  // Needed although the base has already stopped the coroutine: a flag left true would make the
  // next IeMove return before its loop.
  isRun = false;
  if (engine::Animator* a = animator.get()) a->SetFloat(KeyUtil::SpeedStateName, 0);
}

engine::Routine Move_Player::IeMove() {
  co_await MoveManager::IeMove();
  const float defaultMoveSpeed = ConfigFloat("defaultMoveSpeed");
  if (isRun) co_return;
  isRun = true;
  if (engine::Animator* a = animator.get()) a->transform().SetLocalEulerAngles(kFacingRight);
  const StatData& stats = *DataSoManager::Load(DataSoManager::kPath)->StatData;
  while (isRun) {
    // In the defence stage the hero stands still, but the loop keeps running, so a change of stage
    // type takes effect on the next frame.
    if (CurrentStageType() != Dev::StageType::DungeonDefence) {
      if (engine::Animator* a = animator.get()) a->SetFloat(KeyUtil::SpeedStateName, 1.2f);
      const float m = Dev::GetBigdoubleToFloat(stats.moveSpdStruct.GetMoveSpd());
      // The stat is a percentage read every frame, so an upgrade counts in mid-walk: a base of 2
      // and a stat of 50 give 2 * 1.5 = 3.
      speed = defaultMoveSpeed * (1 + m * 0.01f);
      transform().Translate(engine::Vector3::right() * (speed * engine::Time::deltaTime()));
    }
    co_await engine::WaitForNextFrame{};
  }
}

// ---- a cat

int Move_Pet::Slot() const {
  // Gives -1 without an actor or a PetManager; both callers raise that to 0, so the cat then takes
  // place 0.
  const Player* actor = player.get();
  const PetManager* pets = PetManager::Instance();
  if (!actor || !pets) return -1;
  return PetManager::FindKeyByValue(pets->petSlotDic, actor->petIdx, actor->petGradeType);
}

engine::Vector3 Move_Pet::FormationPoint() const {
  const int slot = Slot();
  return DataSoManager::Load(DataSoManager::kPath)->GetPos(CurrentStageType(), std::max(slot, 0));
}

void Move_Pet::ResetPos() {
  if (!gameObject()->activeInHierarchy()) engine::Log::Error("현재 해당 스크립트가 꺼져있다. 근데 호출?");
  transform().SetPosition(FormationPoint());
}

void Move_Pet::ChangeMotion(PlayerState state) {
  if (state == PlayerState::Idle || state == PlayerState::Attacking) {
    isRun = false;
    if (engine::Animator* a = animator.get()) a->SetFloat(KeyUtil::SpeedStateName, 0);
  }
  MoveManager::ChangeMotion(state);
}

engine::Routine Move_Pet::IeMove() {
  auto hasAnimator = engine::WaitUntil([this] { return bool(animator); });
  co_await hasAnimator;
  animator->transform().SetLocalEulerAngles(kFacingRight);
  if (isRun) co_return;
  isRun = true;
  auto inMovement = engine::WaitUntil([this] {
    return !animator || animator->GetCurrentAnimatorStateInfo(0).IsName(KeyUtil::MovementStateName);
  });
  co_await inMovement;
  // Read once per walk, so a deck change shows at the next walk, while the stage type below is
  // read every frame.
  const int slot = std::max(Slot(), 0);
  const DataSoManager* holder = DataSoManager::Load(DataSoManager::kPath);
  while (isRun) {
    // Waiting at the top matters: the continue below would otherwise spin without ever yielding
    // while there is no hero.
    co_await CachedYields::EndOfFrame;
    PlayerSystem* system = PlayerSystem::Instance();
    engine::Component* hero = system ? system->player.get() : nullptr;
    if (!hero) continue;
    const engine::Vector3 target = holder->GetPos(CurrentStageType(), slot) + hero->transform().position();
    const float d = engine::Vector3::Distance(transform().position(), target);
    // The follow rate is twice the distance, held between 1 and 10 per second: 0.2 away gives 1, 3
    // away gives 6, 8 away gives 10. At rate 6 a frame of 1/60 s covers a tenth of the gap.
    // Clamp01 stops a long frame from overshooting.
    const float f = engine::Mathf::Clamp01(engine::Mathf::Clamp(2 * d, 1.0f, 10.0f) * engine::Time::deltaTime());
    transform().SetPosition(engine::Vector3::Lerp(transform().position(), target, f));
    if (engine::Animator* a = animator.get()) a->SetFloat(KeyUtil::SpeedStateName, d);
  }
}
