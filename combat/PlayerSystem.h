#pragma once
// Spawns the hero and keeps the reference to it. Ready once the tables and the costumes are (the hero
// wears the equipped costume).

#include "engine/core/GameObject.h"
#include "foundation/Singleton.h"

class PlayerSystem : public Singleton<PlayerSystem> {
 public:
  static constexpr const char* kPlayerTemplate = "Player";  // the hero's object template

  bool isInit = false;                   // ready; never lowered while the game scene lives
  engine::Ref<engine::GameObject> player;  // the hero on the field; none before PlayerSpawn

  void Awake() override;  // starts IeInit
  // Creates the hero from its pooled template at the origin, scale one, in the game scene; logs when the
  // template is missing.
  void PlayerSpawn();

 private:
  engine::Routine IeInit();
};
