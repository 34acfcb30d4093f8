#pragma once
// The actor base of the player's side, the hero (Player_Normal) and each cat (Player_Pet): its motion
// state and the event that tells its movement and attack, its HP and HP gauge, and its bus subscriptions.
//
// Sections: state · set-up · HP · motion

#include <string>

#include "foundation/PlayerState.h"
#include "combat/PlayerType.h"
#include "engine/animation/Animator.h"
#include "engine/base/BigDouble.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "foundation/Dev.h"
#include "foundation/GameEvents.h"

class Attack;
class StageData;

class Player : public engine::Component {
 public:
  // ---- state
  ::PlayerType PlayerType = ::PlayerType::normal;
  PlayerState state = PlayerState::Idle;
  float _initPos = 0;                            // not read by the hero
  engine::Ref<::Attack> attack;                  // the attack on the same object
  engine::Tween _tweenFeedHpColor;               // the HP gauge's flash, made on first use
  engine::BigDouble origin_HP;                   // the maximum HP
  engine::BigDouble hP;                          // the current HP, within [0, origin_HP]
  std::string hpStr;                             // the last HP text
  FeedAtkEvent feedAtkEvent;                     // every hit that was not evaded
  EventSubscription bossSpawnEvent, _stageTransition, _event_DungeonRouletteCoinClear, _lvUp, playerCostume;
  PlayrerAnimTypeEvent stateEvent;               // every motion change
  GameEvent<> initEvent;                         // moved to a new stage
  int petIdx = 0;                                // the cat's species (cats only)
  Dev::PetGradeType petGradeType = Dev::PetGradeType::E;  // the cat's grade (cats only)
  engine::Ref<engine::Animator> animator3D;      // the loaded model's animator
  GameEvent<> changeAnimator;                    // the model was replaced

  void Awake() override { OnCreate(); }

  // ---- set-up
  virtual void OnCreate() { SetEvent(); }        // the creation hook
  void Init();                                   // loads the model when there is none, then IeInit
  virtual engine::Routine IeInit();              // recomputes the stats, fills HP, waits a frame end
  virtual void CostumeChange() {}
  virtual void SetEvent();
  virtual void Set3D() {}
  virtual void HpBarDoColor(engine::Color /*colour*/) {}
  virtual engine::Routine AnimatorInit();        // waits for the model's "Movement" state and plays it
  virtual void StageMove(const StageData& data);
  virtual void HpInit();                         // HP refilled to the stat maximum
  virtual void FeedAtk(const engine::BigDouble& /*damage*/) {}
  virtual engine::Routine IeDie() { co_return; }
  virtual void FeedHpBar(engine::Color /*colour*/) {}

  // ---- HP
  void AddHP(const engine::BigDouble& amount);   // clamped to [0, origin_HP]
  // Takes damage, not below 0; nothing while the stage flow's invincibility holds on a normal stage.
  void TakeDamage(const engine::BigDouble& damage);
  static bool Invincible();                      // that invincibility now

  // ---- motion
  void ChangeMotion(PlayerState next);           // raises stateEvent on a change
  void AllStop();                                // stops the attack and holds still
};
