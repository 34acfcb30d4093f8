/*
 * Runs a monster's life from start-up to removal on stats of the gold row. Each hit goes through
 * FeedAtk to FeedAtk_Derived, which either lowers hp or, once, sets isDie and starts the death.
 * IE_Die then takes the monster off the live list, reports the kill and finishes with Die. A
 * subclass can stretch the death through IeWaitDeath without touching that order.
 */
#include "stages/Monster_DungeonGold.h"

#include "combat/GameTimeSystem.h"
#include "combat/UIEffectUtil.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "foundation/CachedYields.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/EventManager.h"
#include "foundation/FormatHelper.h"
#include "foundation/ObjectCreator.h"
#include "stages/SpawnManager.h"
#include "stages/StageManager.h"

namespace {
// Null without a stage manager; the readers then use 1 HP, 0 attack and an empty model key.
const Entity_Stage::Param* GoldRow() {
  StageManager* stages = StageManager::Instance();
  return stages ? stages->CurrentRow(Dev::StageType::DungeonGold) : nullptr;
}
}  // namespace

void Monster_DungeonGold::Init(Dev::MonsterType type, Dev::StageType stage) {
  totalDamage = engine::BigDouble(0);
  monsterType = type;
  stageType = stage;
  hp = GetHp();
  originhp = hp;
  atk = GetAtk();
  StartCoroutine(IeInit(), "IeInit");
  StartAttackAndWalk();
  isDie = false;
  // The killing hit switches the collider off, so a reused monster needs it back on.
  if (engine::SphereCollider* collider = _sphereCollider.get()) collider->SetEnabled(true);
}

engine::BigDouble Monster_DungeonGold::GetHp() {
  const Entity_Stage::Param* row = GoldRow();
  return engine::BigDouble(row ? row->bossHp : 1.0);
}

engine::BigDouble Monster_DungeonGold::GetAtk() {
  const Entity_Stage::Param* row = GoldRow();
  return engine::BigDouble(row ? row->bossAtk : 0.0);
}

engine::Routine Monster_DungeonGold::IeSet3D() {
  const Entity_Stage::Param* row = GoldRow();
  engine::Routine wear = IeWearModel(row ? row->bossKey : std::string(), nullptr);
  co_await wear;
}

bool Monster_DungeonGold::PreDie(const AttackData& data) {
  // The same test as in FeedAtk_Derived, so both agree on which hit kills; hp itself is not
  // changed here.
  if (hp - data.ResultData > engine::BigDouble(0)) return false;
  monsterAniType = MonsterAniType::PreDie;
  return true;
}

engine::Routine Monster_DungeonGold::FeedAtk(AttackData data) {
  // Needs data intact, so it runs before the move below hands it on.
  FeedAtk_Internal(data);
  engine::Routine derived = FeedAtk_Derived(std::move(data));
  co_await derived;
}

engine::Routine Monster_DungeonGold::FeedAtk_Derived(AttackData data) {
  if (!Dev::IsPlay) co_return;  // after the time-out the hits change nothing
  const engine::BigDouble damage = data.ResultData;
  Set_DamageTextUI(FormatHelper::Format(damage.Round(), 2, true), transform().position(), data.damageType);
  // Damage equal to hp kills: 100 - 100 is not above 0. The bar and the event come before the
  // subtraction, so both still meet the old hp.
  if (hp - damage > engine::BigDouble(0)) {
    GetMonsterHpBarUi();
    feedAtkEvent.Invoke();
    hp = hp - damage;
    HpCalculation();
    co_return;
  }
  // Further hits during the death show their damage text but cannot start a second death or count
  // the mission twice.
  if (isDie) co_return;
  isDie = true;
  MotionChange(MonsterAniType::Die);
  if (engine::SphereCollider* collider = _sphereCollider.get()) collider->SetEnabled(false);
  if (EventManager* bus = EventManager::Instance()) bus->onMissionReceived.Invoke();
  CoroutineRunner::Instance()->RunCoroutine(UIEffectUtil::ShowGoldFx(transform().position()));
  SetExp();
  co_await engine::WaitForSeconds(engine::Random::Global().Range(0.0f, 0.1f));
  SetHpBarPooling();
  // Asked after the random pause, during which the monster may have been switched off.
  if (gameObject()->activeInHierarchy()) StartCoroutine(IE_Die(), "IE_Die");
}

engine::Routine Monster_DungeonGold::IE_Die() {
  ObjectCreator::FxCreatorFromString("FX_die", nullptr, transform().position(), engine::Vector3::one());
  MotionChange(MonsterAniType::Die);
  // The monster stays on the live list until this wait ends, so a longer death clip also delays
  // the spawn count below.
  engine::Routine wait = IeWaitDeath();
  co_await wait;
  RemoveFromLiveList();
  if (EventManager* bus = EventManager::Instance()) bus->event_QuestUpdateEvent.Invoke("quest_monster", 1);
  if (SpawnManager* spawns = SpawnManager::Instance()) spawns->MonsterSpawnCount();
  co_await CachedYields::EndOfFrame;
  co_await engine::WaitForSeconds(engine::Random::Global().Range(0.0f, 0.1f));
  Die();
  if (GameTimeSystem* gauge = GameTimeSystem::Instance()) gauge->MonsterDie();
}
