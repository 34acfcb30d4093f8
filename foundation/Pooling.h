#pragma once
// On every poolable object: decides when the object goes back to its pool and what else happens on the way
// (stat recomputation, mission check, red dot). Its fields are set where the template is built, before the
// object is first active (build the template inactive, then activate it): the creation step reads them.
//
// When enabled, by poolingType: ReceiveType waits for its owner's SetPooling; Self returns after
// nextActTime seconds of game time (or drains poolingSlider over that time); Destroy destroys the object;
// Unscale returns after nextActTime unscaled seconds without the side effects; StageTransition is released
// at the next transition (Pooling_AssetReleaser); FirstChildToProcess returns the children of childTran
// first, then itself.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/Slider.h"
#include "foundation/Dev.h"
#include "foundation/EnumNames.h"
#include "foundation/GameEvent.h"
#include "foundation/RedDotType.h"

class Monster;

GAME_ENUM(PoolingDirectoryType, GameObject, UI)

class Pooling : public engine::Component {
 public:
  GAME_NESTED_ENUM(PoolingType, ReceiveType, Self, Destroy, Unscale, StageTransition, FirstChildToProcess)

  PoolingDirectoryType poolingDirectoryType = PoolingDirectoryType::GameObject;  // UI objects close on CloseUi
  PoolingType poolingType = PoolingType::ReceiveType;
  float nextActTime = 0;                          // seconds before a timed return
  engine::Ref<engine::Transform> childTran;       // whose children return first (FirstChildToProcess)
  bool statInit = false;                          // recompute the hero's stats on return
  bool isPoolingSlider = false;                   // Self: drain poolingSlider from 1 to 0 while waiting
  engine::Ref<engine::Slider> poolingSlider;
  bool isRedDotCheck = false;                     // raise the red-dot state of redDotType on return
  RedDotType redDotType = RedDotType::Upgrade;
  bool missionUpdate = false;                     // raise the mission check on return
  EventSubscription closeEvent;                   // the CloseUi subscription, once made

  void Awake() override;    // the creation step: SetEvent
  virtual void SetEvent();  // subscribes a UI object to CloseUi (once)
  void OnEnable() override;

  void SetPooling();  // the side effects set above, then back to its pool
  // Returns a monster's base and model to the monster pools; false (and nothing done) without a monster.
  bool SetMonsterPooling(int num, Dev::MonsterType monsterType, Monster* monster);
  void SetChildPooling();  // starts the child return of FirstChildToProcess
  void SetDestroy();       // destroys the object

  // Content check: "object/child" for every child of a FirstChildToProcess childTran in this hierarchy that
  // carries no Pooling (such a child cannot return; it is detached with an error line).
  static std::vector<std::string> ChildrenWithoutPooling(const engine::GameObject& root);

  // The badge state of a kind now, filled by the interface shell's own code as the program starts (false
  // while empty).
  static inline bool (*redDotState)(RedDotType type) = nullptr;

 private:
  engine::Routine IeSelfPooling();
  engine::Routine IeSliderPooling();
  engine::Routine IeUnscalePooling();
  engine::Routine IeChildPooling();
};
