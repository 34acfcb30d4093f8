/*
 * Runs a monster from its set-up through hits to its return to the pool. IeInit puts on the model,
 * starts the walk and enters the live list; hits arrive through OnAtkData, a skill's trigger or
 * the angel ring event, and meet in FeedAtk_Internal. monsterAniType is the state shared by all of
 * this: once it is Die, hits are ignored and the hp bar's follow routine hands over to
 * HandleMonsterDeath. Objects are reused, so listeners, routines, the bar and the renderer must be
 * let go before the next life.
 */
#include "combat/Monster.h"

#include <functional>
#include <memory>

#include "combat/AttackClass.h"
#include "combat/AttackData.h"
#include "combat/MonsterAttackManager.h"
#include "combat/MonsterData.h"
#include "combat/MonsterHpBar.h"
#include "combat/MoveToTarget.h"
#include "combat/SkillController.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/tween/TweenShortcuts.h"
#include "foundation/Admin.h"
#include "foundation/CachedYields.h"
#include "foundation/CoroutineRunner.h"
#include "combat/StatData.h"
#include "foundation/DataSoManager.h"
#include "foundation/DebugUtil.h"
#include "foundation/EventManager.h"
#include "foundation/FxManager.h"
#include "foundation/GameMath.h"
#include "foundation/KeyUtil.h"
#include "foundation/ObjectCreator.h"
#include "foundation/Pooling.h"
#include "foundation/PoolingSystem.h"
#include "foundation/tables/TableManager.h"
#include "economy/ShopManager.h"
#include "stages/StageFlowManager.h"
#include "stages/StageManager.h"
#include "ui/CanvasSystem.h"
#include "ui/FxUtility.h"
#include "ui/PowerSavingMode.h"
#include "combat/UIEffectUtil.h"
#include "stages/SpawnManager.h"

namespace {
constexpr const char* kCriticalHitFx = "fx_critical_hit01";
}  // namespace

// ---- set-up

void Monster::Awake() {
  // Each component is looked up only when its field is still empty, so a reference set beforehand
  // is kept.
  if (!pooling) pooling = GetComponent<::Pooling>();
  if (!monsterAttackManager) monsterAttackManager = GetComponent<MonsterAttackManager>();
  if (!_moveToTarget) _moveToTarget = GetComponent<MoveToTarget>();
  if (!_sphereCollider) _sphereCollider = GetComponent<engine::SphereCollider>();
  SetEvent();
}

void Monster::SetEvent() {
  if (_tweenSize) return;
  // One tween serves every hit: it is kept after finishing so that SquashOnHit can restart it, and
  // paused so that it does not play on creation.
  _tweenSize = engine::DOScale(transform(), engine::Vector3::one(), 0.3f)
                   .SetEase(engine::Ease::OutCirc)
                   .SetAutoKill(false)
                   .Pause();
}

void Monster::OnEnable() { RegisterEvents(); }
void Monster::OnDisable() { UnregisterEvents(); }

// An existing handle blocks a second subscription, which would make the monster react twice. If a
// manager is missing, the handle stays empty and the next enable tries again.
void Monster::RegisterEvents() {
  if (StageFlowManager* flow = StageFlowManager::Instance(); flow && !StageTransition)
    StageTransition = flow->OnStageTransition().AddListener(this, [this](const StageData& data) { StageMove(data); });
  if (EventManager* bus = EventManager::Instance()) {
    if (!BossSpawn) BossSpawn = bus->event_BossSpawnEvent.AddListener(this, [this] { Pooling(); });
    if (!AngelRingAttackTrigger)
      AngelRingAttackTrigger = bus->AngelRingAttackTrigger.AddListener(this, [this] { OnAngelRingAttack(); });
  }
}

void Monster::UnregisterEvents() {
  if (StageFlowManager* flow = StageFlowManager::Instance(); flow && StageTransition)
    flow->OnStageTransition().RemoveListener(StageTransition);
  if (EventManager* bus = EventManager::Instance()) {
    if (BossSpawn) bus->event_BossSpawnEvent.RemoveListener(BossSpawn);
    if (AngelRingAttackTrigger) bus->AngelRingAttackTrigger.RemoveListener(AngelRingAttackTrigger);
  }
  // Emptied handles let RegisterEvents subscribe again when the pooled monster is next enabled.
  StageTransition = BossSpawn = AngelRingAttackTrigger = {};
  StopAllCoroutines();
}

engine::Routine Monster::IeInit() {
  // A reused monster may still hold skill names from its last life, because stopping IeTrigger
  // midway skips its clean-up.
  triggerNames.clear();
  co_await IeSet3D();
  isAtk = false;
  isDie = false;
  // Leaves Die, which makes the monster hittable again. It comes after the model step so that
  // listeners of the walk event find the model in place.
  MotionChange(MonsterAniType::Walk);
  // Entered last, so the live list does not offer a monster that is still being set up.
  if (SpawnManager* spawns = SpawnManager::Instance()) spawns->monsters.emplace_back(this);
}

engine::Routine Monster::IeSet3D() { co_return; }

// The arguments are taken by value because the routine outlives the caller's variables while it
// waits. A model already worn is kept; only monsterName changes then. worn turns true only once an
// animator is present.
engine::Routine Monster::IeWearModel(std::string key, std::shared_ptr<bool> worn, std::string failure) {
  monsterName = key;
  if (!_3dAnimator) {
    // The result slot is shared with the callback, so it stays valid for as long as either the
    // routine or the callback holds it.
    auto model = std::make_shared<engine::Ref<engine::GameObject>>();
    std::function<void(engine::GameObject*)> callback = [model, key](engine::GameObject* go) {
      if (!go) return;
      go->SetName(key);
      *model = go;
    };
    engine::Routine create = ObjectCreator::CreateMonster3DModel(num, monsterType, key, &transform(),
                                                                 engine::Vector3::zero(), engine::Vector3{0, -90, 0},
                                                                 engine::Vector3::zero(), engine::Vector3::one(),
                                                                 callback);
    co_await create;
    engine::GameObject* go = model->get();
    if (!go) {
      engine::Log::Error(failure);
      co_return;
    }
    // Remembering the animator is what keeps a second call from creating another model.
    _3dAnimator = go->GetComponent<engine::Animator>();
    go->SetActive(true);
  }
  if (engine::Animator* animator = _3dAnimator.get()) {
    if (!MeshRenderer) MeshRenderer = animator->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
    if (worn) *worn = true;
  }
}

void Monster::StartAttackAndWalk() {
  if (MonsterAttackManager* attack = monsterAttackManager.get()) attack->Init();
  if (MoveToTarget* move = _moveToTarget.get()) move->Init();
}

// Also stores the result in originhp, the full amount HpCalculation divides by, so it must run
// before the bar is drawn. If the percentage call gives 200 for 1000 hp, originhp becomes 800.
// Types other than Boss and Normal get no reduction.
engine::BigDouble Monster::GetHp() {
  const MonsterData data(stageType);
  const DataSoManager* holder = DataSoManager::Load(DataSoManager::kPath);
  switch (monsterType) {
    case Dev::MonsterType::Boss:
      originhp = data.BossHp() - GameMath::GetPercentageValue(data.BossHp(), holder->StatData->reduceData.BossReduceRatio());
      break;
    case Dev::MonsterType::Normal:
      originhp = data.Hp() - GameMath::GetPercentageValue(data.Hp(), holder->StatData->reduceData.NormalReduceRatio());
      break;
    default:
      originhp = data.Hp();
      break;
  }
  return originhp;
}

void Monster::SquashOnHit(engine::Vector3 tall, engine::Vector3 wide) {
  // An even chance of either shape, so that repeated hits do not all look alike.
  const engine::Vector3 squash = engine::Random::Global().Range(0.0f, 100.0f) > 50 ? tall : wide;
  transform().SetLocalScale(squash);
  // The tween restarts from the squashed size and eases back to full scale, even if an earlier
  // hit's tween was still running.
  if (_tweenSize) _tweenSize.ChangeStartValue(squash).Restart();
  if (!_3dAnimator) return;
  if (engine::SpriteRenderer* renderer = MeshRenderer.get())
    FxUtility::ApplyAlphaEffect(renderer, "FeedAtk", 1, 0.1f, 0.004f, 0.25f);
}

engine::BigDouble Monster::GetAtk() { return MonsterData(stageType).Atk(); }

void Monster::MotionChange(MonsterAniType state) {
  // A repeated state raises no second event, so listeners hear each change once.
  if (monsterAniType == state) return;
  // Stored before the event, so a listener that reads the state sees the new one.
  monsterAniType = state;
  switch (state) {
    case MonsterAniType::Idle:
    case MonsterAniType::Walk:
    case MonsterAniType::Attack:
      event_MonsterAnimTypeEvent.Invoke(state);
      break;
    case MonsterAniType::Die:
      event_MonsterAnimTypeEvent.Invoke(state);
      // Checked first, since not every model has a death state.
      if (engine::Animator* animator = _3dAnimator.get(); animator && animator->HasState(0, KeyUtil::DeathStateName))
        animator->Play(KeyUtil::DeathStateName);
      break;
    default:
      break;
  }
}

// ---- hits

void Monster::OnAtkData(const AttackData& data) {
  // An inactive object cannot run a routine, so it is turned away together with a dead one.
  if (monsterAniType == MonsterAniType::Die || !gameObject()->activeInHierarchy()) return;
  StartCoroutine(FeedAtk(data));
}

// data is copied into the routine, so the caller's object may change or go away.
engine::Routine Monster::FeedAtk(AttackData data) {
  FeedAtk_Internal(data);
  co_return;
}

void Monster::OnTriggerEnter(engine::Collider& other) {
  if (monsterAniType == MonsterAniType::Die || !other.CompareTag(KeyUtil::SkillStateName)) return;
  // A name stays in triggerNames for the skill's duration, so a collider with that name does not
  // hit again while it is held.
  for (const std::string& name : triggerNames)
    if (name == other.gameObject()->name()) return;
  SkillController* controller = other.GetComponent<SkillController>();
  // The controller may sit on the collider itself or on an object above it.
  if (!controller) controller = other.GetComponentInParent<SkillController>();
  if (!controller) return;
  // held refers to the very field assigned below. That works because the call has read its
  // arguments and returned before the assignment takes place.
  const AttackData& held = controller->AttackData;
  // Rolled anew for each monster touched, so critical results can differ between targets. It must
  // precede IeTrigger, which reads the name and duration from it.
  controller->AttackData =
      AttackClass::GetAttackData(held.playerType, held.groupIdx, held.gradeIdx, false, engine::Random::Global());
  StartCoroutine(IeTrigger(controller));
  OnAtkData(controller->AttackData);
}

engine::Routine Monster::IeTrigger(engine::Ref<SkillController> controller) {
  SkillController* c = controller.get();
  if (!c) co_return;
  // Copied before the wait, as the skill object may be gone when it ends.
  const std::string name = c->AttackData.skillName;
  const float seconds = c->AttackData.skillTime;
  triggerNames.push_back(name);
  co_await engine::WaitForSeconds(seconds);
  for (auto it = triggerNames.begin(); it != triggerNames.end(); ++it)
    if (*it == name) {
      // Removes one match only. If the same name was added twice, each routine takes away one.
      triggerNames.erase(it);
      break;
    }
}

void Monster::OnAngelRingAttack() {
  if (!gameObject()->activeInHierarchy()) return;
  AttackData data = AttackClass::GetAttackData(PlayerType::normal, 0, 0, true, engine::Random::Global());
  // Counting as a skill, the hit skips HitFx in FeedAtk_Internal.
  data.isSkill = true;
  data.isAngelAtk = true;
  StartCoroutine(DelayAndStartFeedAtk(std::move(data)));
}

engine::Routine Monster::DelayAndStartFeedAtk(AttackData data) {
  // The random part spreads the hits, or every monster would react to the ring in the same frame.
  co_await CachedYields::HalfSecond;
  co_await CachedYields::GetRandomWait();
  StartCoroutine(FeedAtk(std::move(data)));
}

void Monster::FeedAtk_Internal(const AttackData& data) {
  // Checked again because a delayed ring hit can arrive after the monster has died.
  if (monsterAniType == MonsterAniType::Die) return;
  OnHitEffect();
  // Hosted outside the monster, because Pooling stops the monster's own routines and would cut the
  // effect off before it appears.
  CoroutineRunner::Instance()->RunCoroutine(IeNomalHitFx(data));
  if (data.isCri || data.isSuperCri || data.isSuperSuperCri) CriFx();
  if (!data.isSkill) HitFx();
}

engine::Routine Monster::IeNomalHitFx(AttackData data) {
  // Runs on the shared host: the monster may be gone after a wait.
  engine::Ref<Monster> self(this);
  FxManager* fx = data.fxManager.get();
  if (!fx || fx->atkHitFxKey.empty()) {
    DebugUtil::DebugText("FxManager has no hit effect key", DebugUtil::LogType::Warning);
    co_return;
  }
  auto made = std::make_shared<engine::Ref<engine::GameObject>>();
  engine::Ref<engine::Transform> at(&transform());
  auto callback = [made](engine::GameObject* go) { *made = go; };
  // The position is read before the wait, so it is where the monster stood when it was hit.
  co_await ObjectCreator::FxCreatorFromStringReturnGoCoroutine(data.fxManager, Dev::PetFxType::atk_Hit, nullptr, at,
                                                               transform().position(), engine::Vector3::one(),
                                                               callback);
  if (engine::GameObject* go = made->get())
    go->SetActive(true);
  else
    DebugUtil::DebugText("Hit 이펙트 생성 실패", DebugUtil::LogType::Warning);
}

void Monster::CriFx() {
  if (PowerSavingMode::PowerSaving()) return;
  ObjectCreator::FxCreatorFromString(kCriticalHitFx, nullptr,
                                     transform().position() + engine::Vector3{0, 1, 0}, engine::Vector3::one());
}

void Monster::Set_DamageTextUI(const std::string& text, engine::Vector3 position, Dev::DamageType damageType) {
  UIEffectUtil::ShowDamageText(text, position, static_cast<int>(damageType));
}

void Monster::GetMonsterHpBarUi() {
  // One bar per monster: a further call while one is held takes nothing from the pool.
  if (monsterHpBar) return;
  PoolingSystem* pools = PoolingSystem::Instance();
  engine::GameObject* go = pools ? pools->GameObjectsInstantiate(MonsterHpBar::kKey) : nullptr;
  if (!go) return;
  go->SetName(MonsterHpBar::kKey);
  CanvasSystem* canvases = CanvasSystem::Instance();
  go->transform().SetParent(canvases ? canvases->hpHpBarTf.get() : nullptr, false);
  // A pooled bar can carry a scale from earlier use, so it is set back after the new parent is
  // assigned.
  go->transform().SetLocalScale(engine::Vector3::one());
  monsterHpBar = go->GetComponent<MonsterHpBar>();
  go->SetActive(true);
  // The follow routine needs an active monster. Without it the bar would hang in place, so it goes
  // straight back to the pool.
  if (gameObject()->activeInHierarchy())
    StartCoroutine(IE_UpdateMonsterHpBarPosition(), "IE_UpdateMonsterHpBarPosition");
  else
    SetHpBarPooling();
}

void Monster::HpCalculation() {
  MonsterHpBar* bar = monsterHpBar.get();
  engine::Image* fill = bar ? bar->gaugeImg.get() : nullptr;
  // 250 of 1000 hp fills 0.25. Before GetHp has set originhp the bar is left alone, which also
  // avoids dividing by zero.
  if (fill && originhp > engine::BigDouble(0)) fill->SetFillAmount(Dev::GetBigdoubleToFloat(hp / originhp));
}

engine::Routine Monster::IE_UpdateMonsterHpBarPosition() {
  while (true) {
    co_await CachedYields::EndOfFrame;
    // Death is noticed here, at the end of a frame, and handled once before the loop ends.
    // Stopping this routine, as Pooling does, therefore also prevents the call to
    // HandleMonsterDeath.
    if (monsterAniType == MonsterAniType::Die) {
      HandleMonsterDeath();
      co_return;
    }
    MoveMonsterHpBarToScreenPosition();
  }
}

void Monster::MoveMonsterHpBarToScreenPosition() {
  MonsterHpBar* bar = monsterHpBar.get();
  if (!bar) return;
  if (auto* rect = dynamic_cast<engine::RectTransform*>(&bar->transform()))
    rect->SetAnchoredPosition(UIEffectUtil::AnchoredPosition(transform().position() + uiOffset));
}

// ---- death

void Monster::SetExp() {
  const TableManager* tables = TableManager::Instance();
  const Entity_Stage::Param* row =
      tables && tables->entityStage ? tables->entityStage->TryRow(0, stageNum) : nullptr;
  const DataSoManager* holder = DataSoManager::Load(DataSoManager::kPath);
  float e = 0;
  float ratio = 0;
  switch (monsterType) {
    case Dev::MonsterType::Normal:
      e = row ? row->mobExp : 0;
      ratio = holder->StatData->expData.NormalExpRatio();
      break;
    case Dev::MonsterType::Boss:
      e = row ? row->bossExp : 0;
      ratio = holder->StatData->expData.BossExpRatio();
      break;
    default:
      return;  // the dungeons pay in their own way
  }
  // The ratio adds to the base: 100 with a percentage part of 50 gives 150, and the double booster
  // then sends 300.
  const float exp = e + GameMath::GetPercentageValue(e, ratio);
  const ShopManager* shop = ShopManager::Instance();
  const bool doubled = shop && shop->HasDoubleBooster();
  if (EventManager* bus = EventManager::Instance()) bus->expEvent.Invoke(doubled ? exp * 2 : exp);
  DebugUtil::DebugText("exp:" + std::to_string(exp) + " , value:" + std::to_string(exp * 2));
}

void Monster::SetHpBarPooling() {
  MonsterHpBar* bar = monsterHpBar.get();
  // Cleared before the bar is handed back, so a second call finds nothing and cannot return the
  // same bar twice.
  monsterHpBar = nullptr;
  if (bar) bar->SetPooling();
}

// ---- pooling

void Monster::RemoveFromLiveList() {
  SpawnManager* spawns = SpawnManager::Instance();
  if (!spawns) return;
  const engine::Ref<Monster> self(this);
  std::erase(spawns->monsters, self);
}

void Monster::StageMove(const StageData& /*data*/) {
  SetHpBarPooling();
  // Set directly, not through MotionChange, so leaving the stage raises no animation event and
  // plays no death motion. It also makes late hits bounce off.
  monsterAniType = MonsterAniType::Die;
  RemoveFromLiveList();
  // Stops the follow routine before it can see the Die state, so a monster cleared by a stage
  // change does not go through HandleMonsterDeath.
  Pooling();
}

void Monster::Pooling() {
  // An inactive monster has already left the field; returning it again could put it into the pool
  // twice.
  if (!gameObject()->activeInHierarchy()) return;
  SetHpBarPooling();
  MeshRenderer = nullptr;  // the model goes back to its own pool; the next one is looked up again
  StopAllCoroutines();
  // A monster no pool takes must still leave the field.
  ::Pooling* link = pooling.get();
  if (!link || !link->SetMonsterPooling(num, monsterType, this)) gameObject()->SetActive(false);
}

// ---- what foundation asks of a monster: its model, which goes back to the pools apart from the base
namespace {
// Runs while statics are initialised: the comma operator installs the hook and then yields true
// for the constant, which has no other use.
[[maybe_unused]] const bool kServesFoundation = (PoolingSystem::detachMonsterModel = [](Monster& monster) {
  engine::Animator* animator = monster._3dAnimator.get();
  if (!animator) animator = monster.GetComponentInChildren<engine::Animator>(true);
  // Forgetting the animator makes the next IeWearModel create a model instead of keeping one that
  // has gone back to its pool.
  monster._3dAnimator = nullptr;
  return animator ? animator->gameObject() : nullptr;
}, true);
}  // namespace
