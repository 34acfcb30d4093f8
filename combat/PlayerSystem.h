#pragma once
// Spawns the hero and keeps the reference to him. Ready once the tables and the costumes are (the hero
// wears the equipped costume).

#include "combat/Player_Normal.h"
#include "engine/core/GameObject.h"
#include "foundation/Singleton.h"

class PlayerSystem : public Singleton<PlayerSystem> {
 public:
  static constexpr const char* kPlayerTemplate = "Player";  // the hero's object template

  bool isInit = false;                  // ready; never lowered while the game scene lives
  engine::Ref<Player_Normal> player;    // the hero's actor on the field; none before PlayerSpawn

  void Awake() override;  // starts IeInit
  // Creates the hero from his pooled template at the origin, scale one, in the game scene, and starts
  // him; logs when the template is missing.
  void PlayerSpawn();

 private:
  engine::Routine IeInit();
};
