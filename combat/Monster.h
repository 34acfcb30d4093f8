#pragma once
// The base of every field monster (the normal-stage one and the dungeon ones): its state, HP and attack,
// its events, the hit routine up to the moment of death, the skill-projectile contact and the angel-ring
// hit, the model it wears, its HP bar, leaving the field at a stage transition and its return to the
// pools. Monster_Normal fills in the normal stage's set-up, hit effects and death; Monster_Dungeon is the
// base of the dungeon monsters.
//
// Sections: state · set-up · hits · death · pooling

#include <memory>
#include <string>
#include <vector>

#include "combat/AttackData.h"
#include "foundation/MonsterAniType.h"
#include "engine/animation/Animator.h"
#include "engine/base/BigDouble.h"
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "foundation/Dev.h"
#include "foundation/GameEvents.h"

class MonsterAttackManager;
class MonsterHpBar;
class MoveToTarget;
class Pooling;
class SkillController;
class StageData;

class Monster : public engine::Component {
 public:
  // ---- state
  MonsterAniType monsterAniType = MonsterAniType::Idle;  // Die and PreDie mark a dead or doomed monster
  Dev::MonsterType monsterType = Dev::MonsterType::Normal;  // the pool its base returns to; set by Init
  Dev::StageType stageType = Dev::StageType::Normal;
  FeedAtkEvent feedAtkEvent;                              // every hit that does not kill (the knockback)
  EventSubscription StageTransition;                      // the subscriptions it holds while enabled
  EventSubscription BossSpawn;
  EventSubscription AngelRingAttackTrigger;
  engine::BigDouble hp;                                   // current HP
  engine::BigDouble originhp;                             // HP at spawn (the bar's 100 %)
  engine::BigDouble atk;                                  // what one attack deals to the hero
  int num = 0;                                            // pool number: 0 ordinary, 1 boss (the spawner's)
  int stageNum = 0;                                       // stage row: model key, experience and gold
  int monsterOrder = 0;                                   // not read
  float waitAttackTime = 1;                               // pause after each attack (the template's)
  engine::Ref<::Pooling> pooling;                           // its pool link
  engine::Ref<engine::Animator> _3dAnimator;              // the worn model's animator; empty without a model
  engine::Vector3 uiOffset{0, 2, 0};                      // where the HP bar floats above it
  engine::Ref<MonsterHpBar> monsterHpBar;                 // the floating HP bar while one is shown
  bool isAtk = false;                                     // attacking: the walk waits
  engine::Ref<MonsterAttackManager> monsterAttackManager;
  MonsterAnimTypeEvent event_MonsterAnimTypeEvent;        // state changes (the walk listens)
  engine::Ref<MoveToTarget> _moveToTarget;
  std::vector<std::string> triggerNames;                  // skill hits ignored for a short time
  engine::Ref<engine::SphereCollider> _sphereCollider;
  bool isDie = false;                                     // set once, by the killing hit
  engine::Tween _tweenSize;                               // the hit squash, built once and restarted
  engine::Ref<engine::SpriteRenderer> MeshRenderer;       // the model's picture, cached for the hit flash
  static inline const std::string FeedAtkKey = "FeedAtk";  // not read
  std::string monsterName;                                // the model key of this spawn

  void Awake() override;      // the creation hook: SetEvent
  void OnEnable() override;   // RegisterEvents
  void OnDisable() override;  // UnregisterEvents
  void OnTriggerEnter(engine::Collider& other) override;  // a skill projectile's contact

  // ---- set-up
  virtual void SetEvent();          // builds the squash tween once
  virtual void UnregisterEvents();  // drops the three subscriptions, stops every routine
  virtual void RegisterEvents();    // stage transition, boss spawn, angel-ring attack
  virtual void Init(Dev::MonsterType /*monsterType*/, Dev::StageType /*stageType*/) {}
  virtual engine::Routine IeInit();  // the model, Walk, the live list
  virtual engine::Routine IeSet3D();
  virtual engine::BigDouble GetHp();  // also stores originhp
  virtual engine::BigDouble GetAtk();
  virtual void MotionChange(MonsterAniType state);  // raises the state event; Die plays "Death"
  bool IsDying() const {  // dead or about to die: no attacker picks it
    return monsterAniType == MonsterAniType::Die || monsterAniType == MonsterAniType::PreDie;
  }

  // ---- hits
  void OnAtkData(const AttackData& data);  // the attackers' delivery; refused once dead
  virtual bool PreDie(const AttackData& /*data*/) { return false; }  // the hero's check before delivering
  virtual engine::Routine FeedAtk(AttackData data);  // effects, then the damage
  virtual engine::Routine IeTrigger(engine::Ref<SkillController> controller);
  void OnAngelRingAttack();
  engine::Routine DelayAndStartFeedAtk(AttackData data);
  virtual void FeedAtk_Internal(const AttackData& data);  // the effects of a hit
  virtual void OnHitEffect() {}
  // The squash of a hit, tall or wide at random, eased back by the size tween; a model also flashes.
  void SquashOnHit(engine::Vector3 tall, engine::Vector3 wide);
  virtual engine::Routine IeNomalHitFx(AttackData data);
  virtual void CriFx();
  virtual void HitFx() {}
  void Set_DamageTextUI(const std::string& text, engine::Vector3 position, Dev::DamageType damageType);
  virtual void GetMonsterHpBarUi();  // shows the HP bar on the first surviving hit
  virtual void HpCalculation();      // the bar's fill
  virtual engine::Routine IE_UpdateMonsterHpBarPosition();  // keeps the bar over it until it dies
  virtual void MoveMonsterHpBarToScreenPosition();

  // ---- death
  virtual void HandleMonsterDeath() { SetHpBarPooling(); }
  virtual engine::Routine IE_Die() { co_return; }
  virtual void Die() { Pooling(); }
  // Grants the kill's experience: Normal and Boss only (every other type grants nothing).
  virtual void SetExp();
  virtual void SetHpBarPooling();

  // ---- pooling
  virtual void StageMove(const StageData& data);  // the bar goes, it leaves the live list and the field
  // Only while active: the bar goes, routines stop, back to its pool (deactivated if the pool refuses it).
  virtual void Pooling();

 protected:
  static bool Alive(const engine::Ref<Monster>& self) { return self.get() != nullptr; }
  // Wears the model `key` unless it wears one already (a reused monster may); `worn` (optional) tells
  // whether it wears one afterwards. A model that cannot be made logs `failure`.
  engine::Routine IeWearModel(std::string key, std::shared_ptr<bool> worn,
                              std::string failure = "몬스터 생성 실패.");
  void RemoveFromLiveList();  // out of SpawnManager's live monsters
  void StartAttackAndWalk();  // the attack component's Init, then the walk's
};
