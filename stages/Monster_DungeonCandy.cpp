/*
 * Runs the candy boss as a damage counter that hits back. Hits enter through FeedAtk and are added
 * to totalDamage in FeedAtk_Derived, which also publishes the new total. On the other side
 * IeAttack ticks at the configured interval and starts the effects and the blow as separate
 * routines; Attack reads the running total and takes its strength from the sheet row that
 * FindMaxDamageCountLessThan picks.
 */
#include "stages/Monster_DungeonCandy.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "combat/CombatConfig.h"
#include "combat/PlayerSystem.h"
#include "combat/Player_Normal.h"
#include "engine/core/GameObject.h"
#include "foundation/DebugUtil.h"
#include "foundation/EventManager.h"
#include "foundation/FormatHelper.h"
#include "foundation/FxManager.h"
#include "foundation/KeyUtil.h"
#include "foundation/ObjectCreator.h"
#include "stages/DungeonManager.h"
#include "ui/FxUtility.h"

// ---- the boss

void Monster_DungeonCandy::Init(Dev::MonsterType type, Dev::StageType stage) {
  monsterType = type;
  stageType = stage;
  // The total belongs to one fight, so a boss initialised again starts from zero and its blows
  // start from the lowest rows.
  totalDamage = engine::BigDouble(0);
  if (!monsterAttackManager) monsterAttackManager = GetComponent<MonsterAttackManager>();
  hp = GetHp();
  originhp = hp;
  atk = GetAtk();
  StartCoroutine(IeInit(), "IeInit");
  StartAttackAndWalk();
}

engine::Routine Monster_DungeonCandy::IeSet3D() {
  engine::Routine wear = IeWearModel(kModel, nullptr);
  co_await wear;
}

engine::Routine Monster_DungeonCandy::FeedAtk(AttackData data) {
  FeedAtk_Internal(data);
  // The data is moved away here, so FeedAtk_Internal has to be given it first.
  engine::Routine derived = FeedAtk_Derived(std::move(data));
  co_await derived;
}

engine::Routine Monster_DungeonCandy::FeedAtk_Derived(AttackData data) {
  if (!Dev::IsPlay) co_return;  // hits during the death animation are not counted
  const engine::BigDouble damage = data.ResultData;
  totalDamage = totalDamage + damage;
  if (EventManager* bus = EventManager::Instance()) bus->DungeonCandyTotalDamage.Invoke(totalDamage);
  // Rounding is for the floating number; the total and the hit points use the exact damage.
  Set_DamageTextUI(FormatHelper::Format(damage.Round(), 2, true), transform().position(), data.damageType);
  feedAtkEvent.Invoke();
  hp = hp - damage;
  HpCalculation();
}

void Monster_DungeonCandy::OnHitEffect() {
  if (!_3dAnimator) return;
  if (engine::SpriteRenderer* renderer = MeshRenderer.get())
    FxUtility::ApplyAlphaEffect(renderer, "FeedAtk", 1, 0.1f, 0.004f, 0.25f);
}

// ---- the blows

void MonsterAttack_Candy::Init() {
  _dungeonCandyBossAtkTime = ConfigFloat("dungeonCandyBossAtkTime");
  if (!monsterDungeonCandy) monsterDungeonCandy = GetComponent<Monster_DungeonCandy>();
  if (Monster_DungeonCandy* boss = monsterDungeonCandy.get()) boss->waitAttackTime = _dungeonCandyBossAtkTime;
  MonsterAttackManager::Init();
  // Stopping the earlier loop first keeps a second Init from leaving two loops striking side by
  // side.
  StopCoroutine("IeAttack");
  StartCoroutine(IeAttack(), "IeAttack");
}

void MonsterAttack_Candy::Stop() { StopAllCoroutines(); }

// The wait comes first, so the first blow lands one interval after Init. Once play stops the loop
// ends, and it takes another Init to start it.
engine::Routine MonsterAttack_Candy::IeAttack() {
  while (Dev::IsPlay) {
    // The floor of 0.1 seconds keeps a zero or negative configured time from producing a blow
    // every frame.
    co_await engine::WaitForSeconds(std::max(0.1f, _dungeonCandyBossAtkTime));
    // The effects run apart from the blow, so a slow effect load does not delay the damage.
    StartCoroutine(Ie_Attack_Fx());
    StartCoroutine(PlayerAttack());
  }
}

// Scans the whole sheet, so rows need not be sorted. With thresholds 0, 100 and 500, a total of
// 100 gives row 0, because equality does not count, and 101 gives row 1.
int MonsterAttack_Candy::FindMaxDamageCountLessThan(const engine::BigDouble& total) {
  const Entity_Stage::Sheet* sheet = DungeonManager::Sheet(Dev::StageType::DungeonCandy);
  if (!sheet) return -1;
  int best = -1;
  for (int i = 0; i < static_cast<int>(sheet->list.size()); ++i) {
    const double threshold = sheet->list[static_cast<size_t>(i)].damageCount;
    if (!(engine::BigDouble(threshold) < total)) continue;
    // The strict comparison keeps the earlier of two equal thresholds.
    if (best < 0 || threshold > sheet->list[static_cast<size_t>(best)].damageCount) best = i;
  }
  return best;
}

void MonsterAttack_Candy::Attack() {
  Monster_DungeonCandy* boss = monsterDungeonCandy.get();
  if (!boss) return;
  const engine::BigDouble total = boss->TotalDamage();
  if (total <= engine::BigDouble(0)) return;
  const int row = FindMaxDamageCountLessThan(total);
  const Entity_Stage::Param* param = DungeonManager::Row(Dev::StageType::DungeonCandy, row);
  // Without a matching row there is neither a swing nor damage.
  if (!param) return;
  if (engine::Animator* animator = boss->_3dAnimator.get()) animator->SetTrigger(KeyUtil::AttackStateName);
  if (PlayerSystem* players = PlayerSystem::Instance())
    if (Player_Normal* hero = players->player.get()) hero->FeedAtk(engine::BigDouble(param->bossAtk));
}

engine::Routine MonsterAttack_Candy::PlayerAttack() {
  Attack();
  co_return;
}

engine::Routine MonsterAttack_Candy::Ie_Attack_Fx() {
  // Visual only. The routine is this component's, so it stops with the boss; the settings live on a model
  // that may go back to its pool meanwhile, hence the handles read again after every wait.
  Monster_DungeonCandy* boss = monsterDungeonCandy.get();
  if (!boss || !fxManager) co_return;
  // The hero's position is taken once, before the effects load, so the burst appears where he
  // stood when the blow began.
  engine::Vector3 heroAt = engine::Vector3::zero();
  if (PlayerSystem* players = PlayerSystem::Instance())
    if (Player_Normal* hero = players->player.get()) heroAt = hero->transform().position();
  const engine::Ref<engine::Transform> turn(&boss->transform());
  auto made = std::make_shared<engine::Ref<engine::GameObject>>();
  const std::function<void(engine::GameObject*)> keep = [made](engine::GameObject* go) { *made = go; };
  if (!fxManager->castFxKey.empty()) {
    engine::Routine create = ObjectCreator::FxCreatorFromStringReturnGoCoroutine(
        fxManager, Dev::PetFxType::cast, nullptr, turn, boss->transform().position(), engine::Vector3::one(), keep);
    co_await create;
    if (engine::GameObject* go = made->get()) go->SetActive(true);
    else DebugUtil::DebugText("Monster CastFx 생성 실패.");
  }
  // The settings may have vanished during the cast's wait, so the pointer is fetched anew.
  FxManager* fx = fxManager.get();
  // Both creations share one holder. It is emptied before the second, or a failed swing would find
  // the cast object there and move that instead.
  if (fx && !fx->atkFxKey.empty()) {
    *made = nullptr;
    // Copied before the wait because the settings may be gone by the time the rotation is applied.
    const engine::Vector3 rotation = fx->rotateValue;
    engine::Routine create = ObjectCreator::FxCreatorFromStringReturnGoCoroutine(
        fxManager, Dev::PetFxType::atk, fx->fxRootBone, turn, boss->transform().position() + fx->position_offset,
        engine::Vector3::one(), keep);
    co_await create;
    if (engine::GameObject* go = made->get()) {
      go->transform().SetLocalPosition(engine::Vector3::zero());
      go->transform().SetLocalEulerAngles(rotation);
      go->SetActive(true);
    }
  }
  engine::Routine hit = IeHitFx(heroAt);
  co_await hit;
}
