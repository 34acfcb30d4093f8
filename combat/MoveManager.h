#pragma once
// Movement of the player's side, on the same object as the actor: it listens to the actor's motion and
// walks while the motion is Moving. The hero walks right at the configured speed raised by his move-speed
// stat; a cat follows the hero to its own place in the formation of the stage type, with an eased follow.

#include "foundation/PlayerState.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "foundation/GameEvent.h"

class Player;

class MoveManager : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;   // the actor's model animator (refreshed when it changes)
  engine::Ref<Player> player;               // the actor on this object (set on the template)
  EventSubscription _playerState, _initEvent, _changeAnimator;

  void Awake() override;                    // SetEvent, then IeInit
  virtual engine::Routine IeInit();         // each frame until both the actor and its animator exist
  virtual void SetEvent();
  virtual void ResetPos() {}
  virtual void ChangeMotion(PlayerState state);  // Moving walks; every other motion stops the walk
  virtual engine::Routine IeMove();         // the shared start of a walk
};

class Move_Player : public MoveManager {
 public:
  float speed = 0;        // units per second of the last frame
  bool isRun = false;     // a walk runs
  engine::Tween _tweenDash;  // kept and paused; not played
  float initPos = 0;

  void SetEvent() override;
  void ChangeMotion(PlayerState state) override;
  engine::Routine IeMove() override;
};

class Move_Pet : public MoveManager {
 public:
  float speed = 0;        // not read
  bool isRun = false;

  void ResetPos() override;  // the formation point of the stage type, without the hero's position
  void ChangeMotion(PlayerState state) override;
  engine::Routine IeMove() override;

 private:
  int Slot() const;            // the deck slot that holds this cat
  engine::Vector3 FormationPoint() const;
};
