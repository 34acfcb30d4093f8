#pragma once
// An older cat component the current game does not start: after its SearchNearMonsters it walks a cat to
// the monster nearest the hero and shows a hit effect there (the hit itself is not delivered).

#include "engine/core/Component.h"
#include "foundation/GameEvent.h"

class Monster;

class PetMove : public engine::Component {
 public:
  static constexpr float kStopDistance = 3;
  engine::Ref<Monster> targetMonster;
  GameEvent<> _gameEnd;        // not raised
  bool isAttackReady = false;

  void Start() override;       // ready, and no routine runs
  void SearchNearMonsters();   // starts IeStart
  float GetAtkDistance() const { return kStopDistance; }
  Monster* FindMonster();      // within a radius of 6 to 10: the one nearest the hero, not held, not dead

 private:
  engine::Routine IeStart();
  engine::Routine IeAttack(engine::Ref<Monster> monster);
};
