/*
 * Runs the class dungeon's boss, which stands still and takes hits until its health is used up.
 * FeedAtk leads to FeedAtk_Derived, which either subtracts the damage or, on the killing hit,
 * clears the stage through the spawner and starts IE_Die. IE_Die plays the death, takes the boss
 * off the live list and tells the time gauge. Hit feedback runs separately, from OnHitEffect
 * through feedFx to the flash component on the worn model.
 */
#include "stages/Monster_DungeonClass.h"

#include <memory>

#include "combat/GameTimeSystem.h"
#include "combat/MonsterFeedFx.h"
#include "engine/core/GameObject.h"
#include "foundation/CachedYields.h"
#include "foundation/DebugUtil.h"
#include "foundation/EventManager.h"
#include "foundation/FormatHelper.h"
#include "foundation/ObjectCreator.h"
#include "growth/ClassManager.h"
#include "stages/SpawnManager.h"
#include "stages/StageManager.h"
#include "stages/StageSpawn_DungeonClass.h"

void Monster_DungeonClass::Init(Dev::MonsterType type, Dev::StageType stage) {
  monsterType = type;
  stageType = stage;
  hp = GetHp();
  originhp = hp;
  gameObject()->SetName("DungeonClass");
  StartCoroutine(IeInit(), "IeInit");
  // No attack and no approach: the boss waits where it stands.
  transform().SetLocalPosition(kLocalPosition);
  // The killing hit disables the collider, so a boss used again needs it switched back on.
  if (engine::SphereCollider* collider = _sphereCollider.get()) collider->SetEnabled(true);
}

engine::BigDouble Monster_DungeonClass::GetHp() {
  StageManager* stages = StageManager::Instance();
  // Without a StageManager stage 1 is used, and without a row the boss gets 1 hit point.
  const Entity_Stage::Param* row = ClassManager::ClassRow(stages ? stages->GetStage(Dev::StageType::DungeonClass) : 1);
  return engine::BigDouble(row ? row->bossHp : 1.0);
}

engine::Routine Monster_DungeonClass::IeSet3D() {
  auto worn = std::make_shared<bool>(false);
  engine::Routine wear = IeWearModel(kModel, worn);
  co_await wear;
  // The flash component sits on the model, so it is hooked up after the model has been put on.
  if (*worn) SetFeedFx();
}

void Monster_DungeonClass::SetFeedFx() {
  engine::Animator* animator = _3dAnimator.get();
  if (!animator) return;
  if (auto* flash = animator->gameObject()->GetComponent<MonsterFeedFx>()) flash->SetEvent(&feedFx, this);
}

void Monster_DungeonClass::GetMonsterHpBarUi() { ShowHpOnGauge(); }

engine::Routine Monster_DungeonClass::FeedAtk(AttackData data) {
  FeedAtk_Internal(data);
  engine::Routine derived = FeedAtk_Derived(std::move(data));
  co_await derived;
}

engine::Routine Monster_DungeonClass::FeedAtk_Derived(AttackData data) {
  if (!Dev::IsPlay) co_return;  // after the time-out a late hit neither counts nor clears
  const engine::BigDouble damage = data.ResultData;
  Set_DamageTextUI(FormatHelper::Format(damage.Round(), 2, true), transform().position(), data.damageType);
  // A hit that exactly uses up the health kills: 30 damage against 30 leaves 0. This branch does
  // not subtract, so later hits arrive here too, and isDie stops them from granting experience or
  // clearing the stage again.
  if (hp - damage <= engine::BigDouble(0)) {
    if (isDie) co_return;
    isDie = true;
    MotionChange(MonsterAniType::Die);
    if (engine::SphereCollider* collider = _sphereCollider.get()) collider->SetEnabled(false);
    if (EventManager* bus = EventManager::Instance()) bus->onMissionReceived.Invoke();
    SetExp();
    StageClear();
    co_await engine::WaitForNextFrame{};
    // The stage was cleared a frame earlier and the boss may have been deactivated since, in which
    // case the death routine is not started.
    if (gameObject()->activeInHierarchy()) StartCoroutine(IE_Die(), "IE_Die");
    co_return;
  }
  GetMonsterHpBarUi();
  feedAtkEvent.Invoke();
  hp = hp - damage;
  HpCalculation();
}

void Monster_DungeonClass::OnHitEffect() {
  feedFx.Invoke();
  SquashOnHit({0.8f, 1.2f, 1}, {1.2f, 0.8f, 1});
}

engine::Routine Monster_DungeonClass::IE_Die() {
  ObjectCreator::FxCreatorFromString("FX_die", nullptr, transform().position(), engine::Vector3::one());
  MotionChange(MonsterAniType::Die);
  RemoveFromLiveList();
  co_await CachedYields::EndOfFrame;
  co_await engine::WaitForSeconds(0.05f);
  Die();
  if (GameTimeSystem* gauge = GameTimeSystem::Instance()) gauge->MonsterDie();
}

void Monster_DungeonClass::StageClear() {
  // If the running spawner is of another type, the warning is logged and no clear is reported.
  if (auto* spawner = Spawner<StageSpawn_DungeonClass>("stageSpawn은 StageSpawn_DungeonClass 타입이 아닙니다.")) spawner->StageClear();
}
