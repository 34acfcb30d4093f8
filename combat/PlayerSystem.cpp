/*
 * Waits for the tables and then the costumes before it sets isInit and raises its ready signal.
 * PlayerSpawn creates the hero and fills player, through which the camera hook below finds him.
 */
#include "combat/PlayerSystem.h"

#include "engine/base/Log.h"
#include "engine/core/Routine.h"
#include "foundation/ManagerReady.h"
#include "foundation/ObjectCreator.h"
#include "foundation/TablesReady.h"
#include "growth/CostumeManager.h"
#include "ui/CameraSystem.h"

void PlayerSystem::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine PlayerSystem::IeInit() {
  co_await WaitReady<TableManager>();
  co_await WaitReady<CostumeManager>();
  isInit = true;
  ManagerReady<PlayerSystem>().Raise(this);
}

void PlayerSystem::PlayerSpawn() {
  engine::GameObject* hero = ObjectCreator::CreateWithAction<Player_Normal>(
      kPlayerTemplate, nullptr, engine::Vector3::zero(), engine::Vector3::one(), [this](Player_Normal* actor) {
        // The reference is stored before Init, so code run by Init can already find the hero here.
        player = actor;
        actor->Init();
      });
  if (!hero) engine::Log::Error("PlayerSystem.PlayerSpawn: no hero template \"" + std::string(kPlayerTemplate) + "\"");
}

// ---- what the camera asks of the hero's owner: the hero it frames once he is on the field
namespace {
// The initializer installs the hook as a side effect. The hook looks the hero up on each call and
// gives null before he is spawned.
[[maybe_unused]] const bool kServesCamera = (CameraSystem::heroOnField = []() -> engine::Transform* {
  const PlayerSystem* players = PlayerSystem::Instance();
  Player_Normal* hero = players ? players->player.get() : nullptr;
  return hero ? &hero->transform() : nullptr;
}, true);
}  // namespace
