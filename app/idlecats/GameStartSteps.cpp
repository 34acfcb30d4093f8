/*
 * Builds the table of steps that the game scene's bootstrap works through: the managers to wait
 * for, a check for a restore in progress, a greeting, and the placing of the actors. Calling it
 * runs none of these steps. The lambdas capture nothing and look up their managers when called, so
 * the table can be built before those managers exist.
 */
#include "app/idlecats/GameStartSteps.h"

#include <string>
#include <typeinfo>

#include "combat/PlayerSystem.h"
#include "economy/AdManager.h"
#include "economy/ShopManager.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/ManagerReady.h"
#include "growth/ClassManager.h"
#include "growth/CostumeManager.h"
#include "growth/EquipManager.h"
#include "growth/RingManager.h"
#include "growth/UpgradeManager.h"
#include "pets/CallectManager.h"
#include "pets/PetManager.h"
#include "rewards/AchManager.h"
#include "rewards/ChapterManager.h"
#include "rewards/ScoutManager.h"
#include "server/ChatUtil.h"
#include "server/GameDataSync.h"
#include "server/PlayFabLogin.h"
#include "stages/SpawnManager.h"
#include "stages/StageManager.h"
#include "ui/CameraSystem.h"

namespace {
// Takes the address of what ManagerReady<T>() refers to, not its present value, so a step built
// early still sees the manager become ready later. The type_info it points at lives as long as the
// program.
template <class T>
GameStartSteps::Step Ready(const char* loadingText) {
  return {loadingText, &ManagerReady<T>(), &typeid(T)};
}
}  // namespace

GameStartSteps ComposedGameStartSteps() {
  GameStartSteps steps;
  steps.managers = {
      Ready<UpgradeManager>("Loading_Upgrades"),
      Ready<CostumeManager>("Loading_Costumes"),
      Ready<StageManager>("Loading_Stages"),
      Ready<PlayerSystem>("Loading_Hero"),
      Ready<EquipManager>("Loading_Stages"),
      Ready<PetManager>("Loading_Cats"),
      Ready<RingManager>("Loading_Rings"),
      Ready<SpawnManager>("Loading_Spawns"),
      Ready<CameraSystem>("Loading_Camera"),
      Ready<AchManager>("Loading_Achievements"),
      Ready<ClassManager>("Loading_Classes"),
      Ready<CallectManager>("Loading_Collection"),
      Ready<ShopManager>("Loading_Shop"),
      Ready<AdManager>("Loading_Ads"),
      Ready<ChapterManager>("Loading_Chapters"),
      Ready<ScoutManager>("Loading_Scouts"),
  };
  // Read afresh at each call, so the caller sees the restore begin and end.
  steps.isRestoring = [] { return GameDataSync::IsGameDataSync; };
  // The greeting runs on the host, not waited for: it must not hold the start up.
  steps.greet = [] {
    // Without a login object the name is empty and the greeting is the fixed text alone.
    const PlayFabLogin* login = PlayFabLogin::Instance();
    const std::string displayName = login ? login->DisplayID() : std::string();
    CoroutineRunner::Instance()->RunCoroutine(
        ChatUtil::CorUpload(displayName + "님이 접속하였습니다.", ChatType::hello, ""));
  };
  // The hero spawns before the pets start; a manager that is absent is skipped and the other still
  // runs.
  steps.putActorsOnField = [] {
    if (PlayerSystem* players = PlayerSystem::Instance()) players->PlayerSpawn();
    if (PetManager* pets = PetManager::Instance()) pets->GameStart();
  };
  return steps;
}
