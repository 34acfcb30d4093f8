#include "app/idlecats/GameStartSteps.h"

#include <string>
#include <typeinfo>

#include "combat/PlayerSystem.h"
#include "economy/AdManager.h"
#include "economy/ShopManager.h"
#include "foundation/CoroutineRunner.h"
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
template <class T>
bool Ready() {
  const T* manager = T::Instance();
  return manager && manager->isInit && Admin::IsReleased(typeid(T));
}
}  // namespace

GameStartSteps ComposedGameStartSteps() {
  GameStartSteps steps;
  steps.managers = {
      {"Loading_Upgrades", &Ready<UpgradeManager>},
      {"Loading_Costumes", &Ready<CostumeManager>},
      {"Loading_Stages", &Ready<StageManager>},
      {"Loading_Hero", &Ready<PlayerSystem>},
      {"Loading_Stages", &Ready<EquipManager>},
      {"Loading_Cats", &Ready<PetManager>},
      {"Loading_Rings", &Ready<RingManager>},
      {"Loading_Spawns", &Ready<SpawnManager>},
      {"Loading_Camera", &Ready<CameraSystem>},
      {"Loading_Achievements", &Ready<AchManager>},
      {"Loading_Classes", &Ready<ClassManager>},
      {"Loading_Collection", &Ready<CallectManager>},
      {"Loading_Shop", &Ready<ShopManager>},
      {"Loading_Ads", &Ready<AdManager>},
      {"Loading_Chapters", &Ready<ChapterManager>},
      {"Loading_Scouts", &Ready<ScoutManager>},
  };
  steps.isRestoring = [] { return GameDataSync::IsGameDataSync; };
  // The greeting runs on the host, not waited for: it must not hold the start up.
  steps.greet = [] {
    const PlayFabLogin* login = PlayFabLogin::Instance();
    const std::string displayName = login ? login->DisplayID() : std::string();
    CoroutineRunner::Instance()->RunCoroutine(
        ChatUtil::CorUpload(displayName + "님이 접속하였습니다.", ChatType::hello, ""));
  };
  steps.putActorsOnField = [] {
    if (PlayerSystem* players = PlayerSystem::Instance()) players->PlayerSpawn();
    if (PetManager* pets = PetManager::Instance()) pets->GameStart();
  };
  return steps;
}
