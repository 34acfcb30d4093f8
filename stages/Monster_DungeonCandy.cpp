#include "stages/Monster_DungeonCandy.h"

#include <algorithm>
#include <vector>

#include "combat/CombatConfig.h"
#include "combat/PlayerSystem.h"
#include "combat/Player_Normal.h"
#include "engine/core/GameObject.h"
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
  engine::Routine derived = FeedAtk_Derived(std::move(data));
  co_await derived;
}

engine::Routine Monster_DungeonCandy::FeedAtk_Derived(AttackData data) {
  if (!Dev::IsPlay) co_return;  // hits during the death animation are not counted
  const engine::BigDouble damage = data.ResultData;
  totalDamage = totalDamage + damage;
  if (EventManager* bus = EventManager::Instance()) bus->DungeonCandyTotalDamage.Invoke(totalDamage);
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
  StopCoroutine("IeAttack");
  StartCoroutine(IeAttack(), "IeAttack");
}

void MonsterAttack_Candy::Stop() { StopAllCoroutines(); }

engine::Routine MonsterAttack_Candy::IeAttack() {
  while (Dev::IsPlay) {
    co_await engine::WaitForSeconds(std::max(0.1f, _dungeonCandyBossAtkTime));
    StartCoroutine(Ie_Attack_Fx());
    Attack();
  }
}

int MonsterAttack_Candy::FindMaxDamageCountLessThan(const engine::BigDouble& total) {
  const Entity_Stage::Sheet* sheet = DungeonManager::Sheet(Dev::StageType::DungeonCandy);
  if (!sheet) return -1;
  int best = -1;
  for (int i = 0; i < static_cast<int>(sheet->list.size()); ++i) {
    const double threshold = sheet->list[static_cast<size_t>(i)].damageCount;
    if (!(engine::BigDouble(threshold) < total)) continue;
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
  if (!param) return;
  if (engine::Animator* animator = boss->_3dAnimator.get()) animator->SetTrigger(KeyUtil::AttackStateName);
  if (PlayerSystem* players = PlayerSystem::Instance())
    if (Player_Normal* hero = players->player.get()) hero->FeedAtk(engine::BigDouble(param->bossAtk));
}

engine::Routine MonsterAttack_Candy::Ie_Attack_Fx() {
  FxManager* fx = fxManager.get();
  Monster_DungeonCandy* boss = monsterDungeonCandy.get();
  if (!fx || !boss || fx->atkHitFxKey.empty()) co_return;
  engine::Vector3 at = engine::Vector3::zero();
  if (PlayerSystem* players = PlayerSystem::Instance())
    if (Player_Normal* hero = players->player.get()) at = hero->transform().position();
  ObjectCreator::FxCreatorFromString(fx->atkHitFxKey, nullptr, at + fx->offset, engine::Vector3::one());
  co_return;
}
