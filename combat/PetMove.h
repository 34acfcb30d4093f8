#pragma once
// An older cat component the current game does not start: after its SearchNearMonsters it walks a cat to
// the monster nearest the hero, computes a hit's record and shows a hit effect there (the record is kept,
// never delivered to the monster).

#include "combat/AttackData.h"
#include "engine/core/Component.h"
#include "foundation/GameEvent.h"

class Monster;

class PetMove : public engine::Component {
 public:
  static constexpr float kStopDistance = 3;
  engine::Ref<Monster> targetMonster;
  GameEvent<> _gameEnd;        // not raised
  bool isAttackReady = false;
  AttackData lastAttackData;   // the record of its last attack (ResultAtkValData), not delivered
  int attackCount = 0;         // attacks made since it started

  void Start() override;       // ready, and no routine runs
  void SearchNearMonsters();   // starts IeStart
  float GetAtkDistance() const { return kStopDistance; }
  Monster* FindMonster();      // within a radius of 6 to 10: the one nearest the hero, not held, not dead

 private:
  engine::Routine IeStart();
  engine::Routine IeAttack(engine::Ref<Monster> monster);
};
