/*
 * Turns a cat's charge into strikes. IeAtkTime fills a timer and sets isAttackReady; IeStart waits
 * for that flag, picks a living monster and starts IeAttack, which hands the strike to the shared
 * CoroutineRunner. The strike coroutine computes its damage first, shows the effects, clears
 * targetMonster and only then starts the next charge. It holds a handle to the cat, because the
 * cat may be deactivated while it waits. Whether the strike is direct or a volley comes from the
 * FxManager found under the cat's model.
 */
#include "combat/Attack_Pet.h"

#include <algorithm>

#include "combat/AttackClass.h"
#include "combat/AttackData.h"
#include "combat/Monster.h"
#include "combat/Player.h"
#include "combat/SkillController.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/CachedYields.h"
#include "foundation/CoroutineRunner.h"
#include "combat/StatData.h"
#include "foundation/DataSoManager.h"
#include "foundation/DebugUtil.h"
#include "foundation/FxManager.h"
#include "foundation/GameMath.h"
#include "foundation/KeyUtil.h"
#include "foundation/ObjectCreator.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/tables/TableManager.h"
#include "pets/PetManager.h"

namespace {
bool Playing() { return Dev::IsPlay; }
void PlayAttack(const Player* actor) {
  if (engine::Animator* animator = actor ? actor->animator3D.get() : nullptr)
    animator->Play(KeyUtil::AttackStateName);
}
}  // namespace

// ---- the affinity bonuses

// ---- cats: the affinity bonuses as the damage reads them
float PetAffinityCoolTimeExtensions::GetPetAffinityCoolTime(int petGroup) {
  return PetAffinityAtkExtensions::GetPetAffinityAtk(petGroup, AffinityType::CoolTimeBuff);
}
float PetAffinityCoolTimeExtensions::GetAllPetAffinityAtk() { return PetAffinityAtkExtensions::GetAllPetAffinityAtk(); }
// ---- end cats

// ---- cool time and search

FxManager* Attack_Pet::FindFxManager() {
  // The settings object hangs below the model, not on the cat, so each child's subtree is searched
  // and the first match wins. Null is no failure in Start, since IeAttack repeats the search each
  // frame.
  for (engine::Transform* child : transform().children())
    if (FxManager* fx = child->gameObject()->GetComponentInChildren<FxManager>(); fx) return fx;
  return nullptr;
}

void Attack_Pet::Start() {
  StopAllCoroutines();
  if (!fxManager) fxManager = FindFxManager();
}

PetItem* Attack_Pet::Item() const {
  const Player* actor = player.get();
  PetManager* pets = PetManager::Instance();
  return actor && pets ? pets->FindPetItem(actor->petIdx, static_cast<int>(actor->petGradeType)) : nullptr;
}

// time is the filled share of the charge, 0 to 1, not seconds. Until SetSlot has given the item
// its event, reports are dropped.
void Attack_Pet::Indicate(float time, const char* eventName) const {
  if (PetItem* item = Item(); item && item->AttackIndicator) item->AttackIndicator->Invoke(AttackEventData(time, eventName));
}

void Attack_Pet::GetAtkSpd() {
  const Player* actor = player.get();
  const TableManager* tables = TableManager::Instance();
  // A missing table or row gives a cool time of 0, which lets IeAtkTime finish on its first pass.
  // A row with 12 gives a coolTime of 6.
  const Entity_NewCatList::Param* row =
      actor && tables && tables->entityNewCatList
          ? tables->entityNewCatList->TryRow(actor->petIdx, static_cast<int>(actor->petGradeType))
          : nullptr;
  // A fixed half of the table's cool time; the species' cool-time bonus is only reported.
  coolTime = GameMath::GetReducedPercentageValue(row ? row->coolTime : 0, 50);
  const float bonus = PetAffinityCoolTimeExtensions::GetPetAffinityCoolTime(actor ? actor->petIdx : 0);
  DebugUtil::DebugText("coolTime:" + std::to_string(coolTime) + " affinity:" + std::to_string(bonus));
}

// Charges one attack and ends, so it must be started again after each strike. Each pass adds one
// frame's deltaTime but waits two frames: at a steady frame rate a coolTime of 6 takes about 12
// seconds, or about 6 with the angel-ring flag, which doubles the step.
engine::Routine Attack_Pet::IeAtkTime() {
  co_await CachedYields::EndOfFrame;
  isAttackReady = false;
  float t = 0;
  co_await engine::WaitUntil(&Playing);
  const StatData& stats = *DataSoManager::Load(DataSoManager::kPath)->StatData;
  while (stats.atkSpdData.GetAtkSpd() <= 0) co_await CachedYields::EndOfFrame;
  GetAtkSpd();
  while (true) {
    const bool angel = ObscuredPrefsManager::Get<bool>(KeyUtil::AngelRingTimeKey, false);
    t += engine::Time::deltaTime() * (angel ? 2.0f : 1.0f);
    // A coolTime of 0 reports a full bar instead of dividing by zero, and the clamp hides the last
    // step's overshoot.
    Indicate(coolTime > 0 ? std::clamp(t / coolTime, 0.0f, 1.0f) : 1.0f, "Explosion");
    if (t >= coolTime) {
      isAttackReady = true;
      co_return;
    }
    co_await CachedYields::EndOfFrame;
    co_await CachedYields::EndOfFrame;
  }
}

void Attack_Pet::SearchNearMonsters() {
  if (gameObject()->activeInHierarchy()) Attack::SearchNearMonsters();
}

void Attack_Pet::SetSlot() {
  // An existing event is kept, since replacing it would cut off the listeners already added to it.
  if (PetItem* item = Item(); item && !item->AttackIndicator) item->AttackIndicator = std::make_shared<::AttackIndicator>();
}

// The charge is spent only on a living target: without one the flag stays true and the search
// repeats next frame. A pass that finds play stopped ends the loop, which must then be started
// anew.
engine::Routine Attack_Pet::IeStart() {
  SetSlot();
  if (Player* actor = player.get()) actor->ChangeMotion(PlayerState::Moving);
  co_await engine::WaitUntil(&Playing);
  while (true) {
    if (!Dev::IsPlay) {
      co_await CachedYields::EndOfFrame;
      co_return;
    }
    auto ready = engine::WaitUntil([this] { return isAttackReady; });
    co_await ready;
    Monster* target = FindMonster();
    if (target && target->monsterAniType != MonsterAniType::Die) {
      // Cleared before the attack starts, or the next pass would still find it true and start a
      // second strike from the same charge.
      isAttackReady = false;
      if (Player* actor = player.get()) actor->ChangeMotion(PlayerState::Attacking);
      StartCoroutine(IeAttack(target), "IeAttack");
    }
    co_await CachedYields::EndOfFrame;
  }
}

// ---- the attack

engine::Routine Attack_Pet::IeAttack(engine::Ref<Monster> monster) {
  while (!fxManager) {
    fxManager = FindFxManager();
    engine::Log::Warning("버그 : FxManager가 빠져있습니다.");
    co_await CachedYields::EndOfFrame;
  }
  Indicate(1, "Atk");
  FxData data{monster};
  if (fxManager->atkType == AtkType::indirectAttack)
    CoroutineRunner::Instance()->RunCoroutine(Ie_Indirect_Attack_Fx(data));
  else
    CoroutineRunner::Instance()->RunCoroutine(Ie_Direct_Attack_Fx(data));
}

engine::Routine Attack_Pet::Ie_Direct_Attack_Fx(FxData /*data*/) {
  // On the shared host: the cat may be pooled meanwhile.
  engine::Ref<Attack_Pet> self(this);
  DebugUtil::DebugText("펫 직접공격");
  PlayAttack(player.get());
  // The damage is fixed at the swing, so stat changes during the effect waits don't alter this
  // hit.
  AttackData record = GetAttackData();
  record.fxManager = fxManager;
  engine::Ref<engine::Transform> model(ModelTransform());
  const engine::Vector3 at = transform().position();
  FxManager* fx = fxManager.get();
  // An empty key skips the cast effect together with its waits. The slot is shared with the
  // creator, which fills it during the wait, so it is read only afterwards.
  if (fx && !fx->castFxKey.empty()) {
    auto cast = std::make_shared<engine::Ref<engine::GameObject>>();
    co_await ObjectCreator::FxCreatorFromStringReturnGoCoroutine(fxManager, Dev::PetFxType::cast, nullptr, model, at,
                                                                 engine::Vector3::one(), Keep(cast));
    if (cast->get()) {
      co_await CachedYields::EndOfFrame;
      if (engine::GameObject* go = cast->get()) go->SetActive(true);
    } else {
      DebugUtil::DebugText("Pet CastFx 생성 실패.");
    }
  }
  fx = fxManager.get();
  auto strike = std::make_shared<engine::Ref<engine::GameObject>>();
  co_await ObjectCreator::FxCreatorFromStringReturnGoCoroutine(
      fxManager, Dev::PetFxType::atk, nullptr, model, at + (fx ? fx->position_offset : engine::Vector3::zero()),
      engine::Vector3::one(), Keep(strike));
  if (!strike->get()) {
    DebugUtil::DebugText("Pet AttackFx 생성 실패.");
  } else {
    co_await CachedYields::EndOfFrame;
    // Creation can take several frames, so everything is tested again and the effect goes where
    // the cat stands now, not to the earlier position in at.
    if (engine::GameObject* go = strike->get(); go && self && fxManager) {
      go->transform().SetPosition(transform().position() + fxManager->offset);
      go->transform().SetLocalEulerAngles(fxManager->rotateValue);
      go->SetActive(true);
    }
    co_await CachedYields::OneTenthSecond;
  }
  // A strike effect that couldn't be made doesn't cancel the hit, but a cat that is gone does. The
  // hit goes to targetMonster as it stands now; if that is empty, nobody is hit.
  Attack_Pet* me = self.get();
  if (!me) co_return;
  if (Monster* target = me->targetMonster.get()) target->OnAtkData(record);
  me->targetMonster = nullptr;
  if (me->gameObject()->activeInHierarchy()) me->StartCoroutine(me->IeAtkTime(), "IeAtkTime");
  me->SearchNearMonsters();
}

engine::Routine Attack_Pet::Ie_Indirect_Attack_Fx(FxData data) {
  engine::Ref<Attack_Pet> self(this);
  PlayAttack(player.get());
  const Monster* monster = data.Targetmonster.get();
  const engine::Vector3 at = transform().position();
  // The aim point is copied once at the cat's own height, so the volley keeps it when the monster
  // moves. With the cat at height 0 and the monster at (4, 2, 7), it is (4, 0, 7).
  const engine::Vector3 target =
      monster ? engine::Vector3{monster->transform().position().x, at.y, monster->transform().position().z} : at;
  AttackData record = GetAttackData();
  record.fxManager = fxManager;
  engine::Ref<engine::Transform> model(ModelTransform());
  auto cast = std::make_shared<engine::Ref<engine::GameObject>>();
  co_await ObjectCreator::FxCreatorFromStringReturnGoCoroutine(fxManager, Dev::PetFxType::cast, nullptr, model, at,
                                                               engine::Vector3::one(), Keep(cast));
  if (cast->get()) {
    co_await CachedYields::PointTwoSecond;
    if (engine::GameObject* go = cast->get()) go->SetActive(true);
  } else {
    DebugUtil::DebugText("castGo 생성 실패.");
  }
  // At least one shot, which also keeps the division below from a zero. A ResultData of 300 with
  // fxCounts 3 gives three projectiles of 100 each.
  const int counts = fxManager ? std::max(1, fxManager->fxCounts) : 1;
  record.ResultData = record.ResultData / engine::BigDouble(counts);
  for (int i = 0; i < counts; ++i) {
    Attack_Pet* me = self.get();
    if (!me || !me->gameObject()->activeInHierarchy()) co_return;  // its cool time waits for the next start
    me->StartCoroutine(me->ElementIndirectAttack(nullptr, record, target), "ElementIndirectAttack");
    co_await CachedYields::HalfOneTenthSecond;
  }
  Attack_Pet* me = self.get();
  if (!me) co_return;
  me->targetMonster = nullptr;
  if (me->gameObject()->activeInHierarchy()) me->StartCoroutine(me->IeAtkTime(), "IeAtkTime");
  me->SearchNearMonsters();
}

engine::Routine Attack_Pet::ElementIndirectAttack(engine::Ref<engine::GameObject> /*fx*/,
                                                  AttackData record, engine::Vector3 targetPosition) {
  FxManager* settings = fxManager.get();
  if (!settings) co_return;
  engine::Ref<engine::Transform> model(ModelTransform());
  auto made = std::make_shared<engine::Ref<engine::GameObject>>();
  co_await ObjectCreator::FxCreatorFromStringReturnGoCoroutine(fxManager, Dev::PetFxType::projectile, nullptr, model,
                                                               transform().position() + settings->position_offset,
                                                               engine::Vector3::one(), Keep(made));
  engine::GameObject* go = made->get();
  // Read again because the settings may have gone with the model during the wait.
  settings = fxManager.get();
  if (!go || !settings) co_return;
  SkillController* controller = go->GetComponent<SkillController>();
  if (controller) {
    // The record and the aim must be in place before Init runs at the end. targetDir receives a
    // point in the world, despite its name.
    controller->AttackData = record;
    controller->targetDir = targetPosition;
  }
  switch (settings->fxPositionType) {
    case FxPositionType::TargetPosition:
      go->transform().SetPosition(targetPosition + settings->offset);
      break;
    case FxPositionType::MyPosition: {
      engine::Vector3 p = transform().position() + settings->offset;
      // With the cat at (2, 0, 5) and an offset of (0.3, 0.6, 0), the shot starts at (2.3, 0.6,
      // 5), or at z 4 when the draw is -1.
      if (settings->isfxStartPosRandom && engine::Random::Global().Range(-1, 1) == -1) p.z -= 1;
      go->transform().SetPosition(p);
      break;
    }
  }
  go->transform().SetLocalEulerAngles(engine::Vector3::zero());
  go->SetActive(true);
  if (controller) controller->Init();
  co_await CachedYields::EndOfFrame;
}
