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
      {"모든 업그레이드 체크완료", &Ready<UpgradeManager>},
      {"칼과 무기를 준비중입니다.", &Ready<CostumeManager>},
      {"장비를 챙기고 있습니다.", &Ready<StageManager>},
      {"주인공이 전투를 준비중입니다.", &Ready<PlayerSystem>},
      {"장비를 챙기고 있습니다.", &Ready<EquipManager>},
      {"고양이 친구들과 연락중입니다.", &Ready<PetManager>},
      {"엔젤링을 장착중입니다.", &Ready<RingManager>},
      {"출전명단 작성하기", &Ready<SpawnManager>},
      {"월드 탐험 준비중입니다.", &Ready<CameraSystem>},
      {"업적을 위하여", &Ready<AchManager>},
      {"주사위를 준비중입니다.", &Ready<ClassManager>},
      {"도감을 준비중입니다.", &Ready<CallectManager>},
      {"판매를 준비중입니다.", &Ready<ShopManager>},
      {"광고를 준비중입니다.", &Ready<AdManager>},
      {"챕터를 확인중입니다.", &Ready<ChapterManager>},
      {"수색대도 준비중입니다", &Ready<ScoutManager>},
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
