#pragma once
// Content locks on the game screen. GlobalConfigLocker keeps a feature covered (and its button dead) until
// the mission step that opens its content type is reached, or, for the transcendent artifacts, until every
// artifact is at its top level; it checks again when enabled, when a mission is received and when the stage
// changes. LvObjectActivator switches objects on from a player level.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "foundation/Dev.h"
#include "foundation/EnumNames.h"
#include "foundation/GameEvent.h"

class StageTransition;

GAME_ENUM(LockerType, LockObject, EnableBtn, Custom)

class GlobalConfigLocker : public engine::Component {
 public:
  Dev::ContentType contentType = Dev::ContentType::None;
  engine::Ref<engine::GameObject> lockGo;      // the cover while locked
  LockerType lockerType = LockerType::LockObject;
  engine::Ref<engine::Button> lockObjectbtn;   // the cover's button (optional)
  engine::Ref<engine::Button> btn;             // the feature's own button, dead while locked
  bool isScale = false;                        // scale zero (invisible) until open

  void Start() override;      // scale zero for isScale; the feature's button dead
  void OnEnable() override;   // the check, the stage and mission events, the cover's tap
  void OnDisable() override;

  void LockerObjectBtn();     // the cover's tap: says which mission opens it
  void OnStageTransition();
  void OnMissionReceivedCallback();

 private:
  engine::Routine IeLockCheck();
  void StartCheck();
  void UnsubscribeStage();
  StageTransition* _stageTransition = nullptr;
  EventSubscription _stageSubscription, _missionSubscription;
  int _coverTap = 0;
};

class LvObjectActivator : public engine::Component {
 public:
  int openLv = 0;
  std::vector<engine::Ref<engine::GameObject>> openObject;

  void OnEnable() override { Open(); }
  void Init() { Open(); }
  void Open();  // from openLv on, switches on each object not active in the hierarchy; never off
};
