#pragma once
// The attack of a fighter on the player's side (the hero's Attack_Player, a cat's Attack_Pet): a charge
// timer driven by attack speed, a search for the first monster in reach (in the overlap query's order,
// never the one still held, never a dying one), and one attack routine per charge.

#include <functional>
#include <memory>

#include "combat/AttackData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "foundation/GameEvent.h"

class Monster;
class Player;

class Attack : public engine::Component {
 public:
  engine::Ref<Monster> targetMonster;   // the monster chosen, none when idle
  bool isAttackReady = false;           // the charge is full
  engine::Ref<Player> player;           // the actor (it sets this when it wires its events)
  float AtkSpd = 1;                     // attack-speed multiplier (1 = base)
  EventSubscription _bossSpawn;

  void Awake() override { SetEvent(); }
  void Start() override { StopAllCoroutines(); }

  virtual void SetEvent();              // a boss spawn drops the held target and searches again
  virtual void GetAtkSpd() {}
  virtual engine::Routine IeAtkTime();  // one charge: 2 / AtkSpd seconds of game time
  virtual float GetAtkDistance() const; // 2.5 for the hero, 6 for a cat
  virtual void SearchNearMonsters();    // (re)starts the charge and the loop
  virtual engine::Routine IeStart() { co_return; }
  virtual engine::Routine IeAttack(engine::Ref<Monster> /*monster*/) { co_return; }
  virtual engine::Routine IeAngelAttack() { co_return; }
  virtual Monster* FindMonster();       // the first one in reach; none sets the actor Moving
  virtual void StopAllTasks() { StopAllCoroutines(); }
  virtual AttackData GetAttackData() const;  // a fresh record for this attacker

 protected:
  using Made = std::shared_ptr<engine::Ref<engine::GameObject>>;
  static std::function<void(engine::GameObject*)> Keep(const Made& made);  // a creation callback into `made`
  engine::Transform* ModelTransform() const;  // the actor's model, none before it loads
};
