#pragma once
// Walks a monster toward its own place along the hero's front, turns it to face him, keeps it from passing
// or crowding him (one push at a time), starts its attack once he is within reach and knocks it back a
// little on about one hit in five.

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "foundation/EnumNames.h"
#include "foundation/GameEvent.h"
#include "foundation/MonsterAniType.h"

class Monster;

GAME_ENUM(MoveType, Move, None)

class MoveToTarget : public engine::Component {
 public:
  MoveType moveType = MoveType::Move;   // None: never walks nor recoils
  engine::Ref<Monster> monster;         // its monster (set on the template, else the one of this object)
  float distance = 2.5f;                // reach: it attacks when strictly closer to the hero; drawn at creation
  EventSubscription _feedAtkEvent;      // the monster's hit event, subscribed once
  EventSubscription event_MonsterAnimTypeEvent;  // the monster's state event, subscribed once
  float _moveSpeed = 2.5f;
  float initPos = 0;                    // not read
  engine::Ref<engine::Animator> Animator_3D;
  engine::Tween _feedMoveTween;         // the knockback, built once and reused
  engine::Tween _pushTween;             // the push back in front of the hero while it runs
  // Where a walk ends, as offsets from the hero: ahead by [kFrontMin, kFrontMax] along x, to either side
  // by up to kFrontHalfWidth along z; the farthest place (about 1.92 away) is inside the shortest reach, 2.
  static constexpr float kFrontMin = 1.1f, kFrontMax = 1.5f, kFrontHalfWidth = 1.2f;
  engine::Vector2 _front{kFrontMin, 0};  // this walk's place (x ahead, z aside)

  void Awake() override;                // draws the reach, subscribes to the monster's events
  void Init();                          // starts IeInit (the monster's Init calls it on every spawn)
  void StopAll() { StopAllCoroutines(); }
  void ChangeMotion(MonsterAniType state);  // Walk walks, Die forgets the model and stops
  void GetMoveSpd(const std::string& name);  // the walking speed for the model key
  virtual void LeftRightCheck();
  virtual void PlayerViewTr(engine::Transform& model);  // turns the model toward the hero, horizontally
  void CheckPos();                      // pushes a monster that passed or reached the hero back in front
  engine::Vector3 FrontPoint(const engine::Transform& hero) const;  // this walk's place before the hero
  void MoveTween() { CheckPos(); }

 private:
  engine::Routine IeInit();
  engine::Routine IeMoveTarget();
  void Knockback();
  engine::Transform* Hero() const;
};
