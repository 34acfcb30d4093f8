#pragma once
// The alarm shown when a normal-stage boss is being spawned.

#include "engine/core/GameObject.h"
#include "foundation/GameEvent.h"

class BossAlarmInfo : public engine::Component {
 public:
  static constexpr float kShowSeconds = 2;  // the alarm's animation

  engine::Ref<engine::GameObject> BossAlarmAnim;  // the alarm's object

  void Awake() override;  // hides the alarm and hears the boss spawn
  void OnBossSpawn();

 private:
  EventSubscription _bossSpawn;
};
