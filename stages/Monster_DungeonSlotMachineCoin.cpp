/*
 * Runs a single boss whose death is the dungeon's clear. FeedAtk passes each hit to
 * FeedAtk_Derived, which adds it to totalDamage and then either updates the gauge and hp or,
 * guarded by isDie, ends the fight. The clear is asked of the spawner straight from the killing
 * hit, before the death routine starts, so it does not depend on IE_Die running.
 */
#include "stages/Monster_DungeonSlotMachineCoin.h"

#include "engine/core/GameObject.h"
#include "foundation/CachedYields.h"
#include "foundation/DebugUtil.h"
#include "foundation/EventManager.h"
#include "foundation/FormatHelper.h"
#include "foundation/ObjectCreator.h"
#include "stages/SpawnManager.h"
#include "stages/StageManager.h"
#include "stages/StageSpawn_DungeonSlotMachineCoin.h"
#include "ui/PowerSavingMode.h"

namespace {
const Entity_Stage::Param* CoinRow() {
  StageManager* stages = StageManager::Instance();
  return stages ? stages->CurrentRow(Dev::StageType::DungeonSlotMachineCoin) : nullptr;
}
}  // namespace

void Monster_DungeonSlotMachineCoin::Init(Dev::MonsterType, Dev::StageType stage) {
  // The type passed in is ignored: this boss registers as the slot-coin kind whatever the caller
  // gives.
  monsterType = Dev::MonsterType::DungeonSlotMachineCoin;
  stageType = stage;
  totalDamage = engine::BigDouble(0);
  if (!monsterAttackManager) monsterAttackManager = GetComponent<MonsterAttackManager>();
  hp = GetHp();
  originhp = hp;
  gameObject()->SetName("DungeonSlotCoin");
  StartCoroutine(IeInit(), "IeInit");
  StartAttackAndWalk();
  if (engine::SphereCollider* collider = _sphereCollider.get()) collider->SetEnabled(true);
}

engine::BigDouble Monster_DungeonSlotMachineCoin::GetHp() {
  const Entity_Stage::Param* row = CoinRow();
  // Without a row the boss has 1 HP, so any hit of 1 or more kills it.
  const engine::BigDouble value(row ? row->bossHp : 1.0);
  DebugUtil::DebugText("룰렛코인 보스 HP : " + value.ToString() + "/스테이지:" + std::to_string(stageNum));
  return value;
}

engine::Routine Monster_DungeonSlotMachineCoin::IeSet3D() {
  const Entity_Stage::Param* row = CoinRow();
  engine::Routine wear = IeWearModel(row ? row->bossKey : std::string(), nullptr);
  co_await wear;
}

void Monster_DungeonSlotMachineCoin::GetMonsterHpBarUi() { ShowHpOnGauge(); }

bool Monster_DungeonSlotMachineCoin::PreDie(const AttackData& data) {
  // Mirrors the kill test of FeedAtk_Derived and only marks the motion; the hit itself is applied
  // there.
  if (hp - data.ResultData > engine::BigDouble(0)) return false;
  monsterAniType = MonsterAniType::PreDie;
  return true;
}

engine::Routine Monster_DungeonSlotMachineCoin::FeedAtk(AttackData data) {
  FeedAtk_Internal(data);
  engine::Routine derived = FeedAtk_Derived(std::move(data));
  co_await derived;
}

engine::Routine Monster_DungeonSlotMachineCoin::FeedAtk_Derived(AttackData data) {
  // Once play has stopped, a hit adds no damage, shows no text and cannot clear the dungeon.
  if (!Dev::IsPlay) co_return;
  const engine::BigDouble damage = data.ResultData;
  // Counts the full hit, overkill included: 50 damage against 20 HP adds 50. It stands before the
  // isDie check, so hits on the dying boss count too.
  totalDamage = totalDamage + damage;
  Set_DamageTextUI(FormatHelper::Format(damage.Round(), 2, true), transform().position(), data.damageType);
  if (hp - damage <= engine::BigDouble(0)) {
    // Keeps the mission event and the clear to one per death when several hits land together.
    if (isDie) co_return;
    isDie = true;
    if (engine::SphereCollider* collider = _sphereCollider.get()) collider->SetEnabled(false);
    MotionChange(MonsterAniType::Die);
    if (EventManager* bus = EventManager::Instance()) bus->onMissionReceived.Invoke();
    GetRewards();
    // Checked after GetRewards, so a boss that the clear has switched off starts no death routine.
    if (gameObject()->activeInHierarchy()) StartCoroutine(IE_Die(), "IE_Die");
    co_return;
  }
  // The gauge reads hp before it drops: at 100 HP a hit of 30 shows 100, and the next surviving
  // hit shows 70.
  GetMonsterHpBarUi();
  feedAtkEvent.Invoke();
  hp = hp - damage;
  HpCalculation();
}

void Monster_DungeonSlotMachineCoin::OnHitEffect() {
  if (PowerSavingMode::PowerSaving()) return;
  // The two shapes are tall and narrow, and low and wide.
  SquashOnHit({0.9f, 1.2f, 1}, {1.2f, 0.9f, 1});
}

engine::Routine Monster_DungeonSlotMachineCoin::IE_Die() {
  ObjectCreator::FxCreatorFromString("FX_die", nullptr, transform().position(), engine::Vector3::one());
  MotionChange(MonsterAniType::Die);
  // Leaves the live list in the same step as the death motion, while Die waits for the end of the
  // frame.
  RemoveFromLiveList();
  co_await CachedYields::EndOfFrame;
  Die();
}

void Monster_DungeonSlotMachineCoin::GetRewards() {
  // Spawner is given the message for a spawner of another type; with a null result the clear is
  // skipped.
  if (auto* spawner = Spawner<StageSpawn_DungeonSlotMachineCoin>("stageSpawn은 StageSpawn_DungeonRouletteCoin 타입이 아닙니다.")) spawner->StageClear();
}

// Only logs; the base class's Stop is not called.
void MonsterAttack_DungeonRouletteCoin::Stop() { DebugUtil::DebugText("던전룰렛 몬스터는 공격하지않습니다."); }
