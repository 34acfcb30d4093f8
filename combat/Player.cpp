/*
 * Carries what the hero and the cats share, with virtual hooks for their differences. SetEvent
 * ties outside events to StageMove, IeDie, CostumeChange and HpInit, so a derived class changes
 * the reaction by overriding the method. HpInit, AddHP and TakeDamage write the HP here, and
 * ChangeMotion is the way to change the motion state, because it also tells the listeners.
 */
#include "combat/Player.h"

#include "combat/Attack.h"
#include "engine/core/GameObject.h"
#include "foundation/CachedYields.h"
#include "combat/StatData.h"
#include "foundation/DataSoManager.h"
#include "foundation/EventManager.h"
#include "foundation/KeyUtil.h"
#include "growth/LvManager.h"
#include "stages/StageFlowManager.h"
#include "stages/StageManager.h"

// ---- set-up

void Player::Init() {
  if (!animator3D) Set3D();
  StartCoroutine(IeInit(), "IeInit");
}

engine::Routine Player::IeInit() {
  DataSoManager::Load(DataSoManager::kPath)->StatData->Init();
  HpInit();
  co_await CachedYields::EndOfFrame;
}

void Player::SetEvent() {
  // Each subscription is made only while its handle is empty. A second call therefore adds no
  // duplicate listener, and it can still subscribe to a manager that was absent the first time.
  if (StageFlowManager* flow = StageFlowManager::Instance(); flow && !_stageTransition)
    _stageTransition = flow->OnStageTransition().AddListener(this, [this](const StageData& data) { StageMove(data); });
  if (EventManager* bus = EventManager::Instance()) {
    if (!_event_DungeonRouletteCoinClear)
      _event_DungeonRouletteCoinClear =
          bus->_event_DungeonRouletteCoinClear.AddListener(this, [this] { StartCoroutine(IeDie(), "IeDie"); });
    if (!bossSpawnEvent)
      bossSpawnEvent = bus->event_BossSpawnEvent.AddListener(this, [this] { ChangeMotion(PlayerState::Moving); });
    if (!playerCostume) playerCostume = bus->PlayerCostume.AddListener(this, [this] { CostumeChange(); });
  }
  if (LvManager* levels = LvManager::Instance(); levels && !_lvUp)
    _lvUp = levels->LvUpEvent.AddListener(this, [this] { HpInit(); });
  if (!attack) attack = GetComponent<::Attack>();
  if (::Attack* a = attack.get()) a->player = this;
}

engine::Routine Player::AnimatorInit() {
  auto hasAnimator = engine::WaitUntil([this] { return bool(animator3D); });
  co_await hasAnimator;
  // A model that disappears during the wait also ends it, which is why the animator is tested
  // again before Play.
  auto hasMovement = engine::WaitUntil(
      [this] { return !animator3D || animator3D->HasState(0, KeyUtil::MovementStateName); });
  co_await hasMovement;
  if (engine::Animator* animator = animator3D.get()) animator->Play(KeyUtil::MovementStateName);
}

void Player::StageMove(const StageData& data) {
  if (::Attack* a = attack.get()) a->targetMonster = nullptr;
  initEvent.Invoke();
  // IeInit is virtual, so this runs the derived class's start-up.
  if (data.isInit) StartCoroutine(IeInit(), "IeInit");
}

// ---- HP

void Player::HpInit() {
  origin_HP = DataSoManager::Load(DataSoManager::kPath)->StatData->hpData.GetHp();
  hP = origin_HP;
  FeedHpBar(engine::Color::green());
}

void Player::AddHP(const engine::BigDouble& amount) {
  // With 90 of 100 HP, adding 30 gives 100, not 120. A negative amount stops at 0.
  hP = hP + amount;
  if (hP < engine::BigDouble(0)) hP = 0;
  if (hP > origin_HP) hP = origin_HP;
}

bool Player::Invincible() {
  const StageFlowManager* flow = StageFlowManager::Instance();
  const StageManager* stages = StageManager::Instance();
  return flow && flow->PlayerInvincible() && stages && stages->currentStageType == Dev::StageType::Normal;
}

void Player::TakeDamage(const engine::BigDouble& damage) {
  if (Invincible()) return;
  hP = hP - damage;
  if (hP < engine::BigDouble(0)) hP = 0;
}

// ---- motion

void Player::ChangeMotion(PlayerState next) {
  if (next == state) return;
  // The state is stored before the event, so a listener that reads it sees the new motion.
  state = next;
  stateEvent.Invoke(next);
}

void Player::AllStop() {
  if (::Attack* a = attack.get()) a->StopAllCoroutines();
  ChangeMotion(PlayerState::AllStop);
}
