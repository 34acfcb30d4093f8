#include "foundation/Admin.h"

#include <stdexcept>
#include <typeinfo>

#include "combat/PlayerSystem.h"
#include "economy/AdManager.h"
#include "economy/ShopManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Application.h"
#include "foundation/CachedYields.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/DataSoManager.h"
#include "foundation/DebugUtil.h"
#include "foundation/Dev.h"
#include "foundation/EventManager.h"
#include "foundation/ImageSoManager.h"
#include "foundation/LanguageLink.h"
#include "foundation/LoadingManager.h"
#include "foundation/MonsterSoManager.h"
#include "foundation/PoolSoManager.h"
#include "foundation/TablesReady.h"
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
bool Released(const std::type_info& manager) { return !Admin::isReleased || Admin::isReleased(manager); }

template <class T>
bool Ready() {
  const T* manager = T::Instance();
  return manager && manager->isInit && Released(typeid(T));
}

bool TablesLoaded() { return TablesReady() && Released(typeid(TableManager)); }

// A holder's field, loaded from its path when empty.
template <class T>
void LoadHolder(T*& field, const char* name) {
  if (!field) field = T::Load(T::kPath);
  if (!field) DebugUtil::DebugText(std::string(name) + " 로드 실패", DebugUtil::LogType::Error);
}
}  // namespace

void Admin::ScreenSetting() {
  engine::Screen::SetOrientation(engine::ScreenOrientation::AutoRotation);
  engine::Screen::autorotateToPortrait = false;
  engine::Screen::autorotateToPortraitUpsideDown = false;
  engine::Screen::autorotateToLandscapeLeft = true;
  engine::Screen::autorotateToLandscapeRight = true;
  engine::Application::SetTargetFrameRate(60);
  engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);
}

void Admin::Awake() {
  ScreenSetting();
  Dev::IsPlay = false;
  LoadHolder(poolSoManager, "poolSoManager");
  LoadHolder(monsterSoManager, "monsterSoManager");
  LoadHolder(imageSoManager, "imageSoManager");
  LoadHolder(dataSoManager, "dataSoManager");
  try {
    if (poolSoManager) poolSoManager->Initialization();
    if (monsterSoManager) monsterSoManager->Initialization();
  } catch (const std::invalid_argument& e) {
    // An authoring fault (a template listed twice): the first start never completes. It is logged and
    // reported here, inside the creation step, rather than thrown out of the frame loop.
    engine::Log::Error(e.what());
    if (onStartupFailed)
      onStartupFailed(e.what());
    else
      engine::Application::Quit();
    return;
  }
  StartCoroutine(IeFirstStartWindow(), "IeFirstStartWindow");
}

engine::Routine Admin::IeFirstStartWindow() {
  co_await CheckInit("Loading_Tables", &TablesLoaded);
  // Without the configuration or localization tables the start can never complete: stop here, once.
  if (const TableManager* tables = TableManager::Instance(); tables && !tables->startupError.empty()) {
    if (onStartupFailed)
      onStartupFailed(tables->startupError);
    else
      engine::Application::Quit();
    co_return;
  }
  co_await CheckInit("Loading_Upgrades", &Ready<UpgradeManager>);
  co_await CheckInit("Loading_Costumes", &Ready<CostumeManager>);
  co_await CheckInit("Loading_Stages", &Ready<StageManager>);
  co_await CheckInit("Loading_Hero", &Ready<PlayerSystem>);
  co_await CheckInit("Loading_Stages", &Ready<EquipManager>);
  co_await CheckInit("Loading_Cats", &Ready<PetManager>);
  co_await CheckInit("Loading_Rings", &Ready<RingManager>);
  co_await CheckInit("Loading_Spawns", &Ready<SpawnManager>);
  co_await CheckInit("Loading_Camera", &Ready<CameraSystem>);
  co_await CheckInit("Loading_Achievements", &Ready<AchManager>);
  co_await CheckInit("Loading_Classes", &Ready<ClassManager>);
  co_await CheckInit("Loading_Collection", &Ready<CallectManager>);
  co_await CheckInit("Loading_Shop", &Ready<ShopManager>);
  co_await CheckInit("Loading_Ads", &Ready<AdManager>);
  co_await CheckInit("Loading_Chapters", &Ready<ChapterManager>);
  co_await CheckInit("Loading_Scouts", &Ready<ScoutManager>);

  co_await CachedYields::OneSecond;
  // A whole-save restore rewrites what the managers loaded: the first start waits until it has ended.
  while (GameDataSync::IsGameDataSync) co_await engine::WaitForNextFrame{};
  isFirstStartCompleted = true;
  if (EventManager* bus = EventManager::Instance()) {
    bus->event_GoodsUpdateEvent.Invoke();
    bus->event_GoodsInfoReceiver.Invoke();
  }
  // The greeting runs on the host, not waited for: it must not hold the start up.
  const PlayFabLogin* login = PlayFabLogin::Instance();
  const std::string displayName = login ? login->DisplayID() : std::string();
  CoroutineRunner::Instance()->RunCoroutine(ChatUtil::CorUpload(displayName + "님이 접속하였습니다.", ChatType::hello, ""));
}

engine::Routine Admin::CheckInit(std::string systemName, bool (*condition)()) {
  co_await engine::WaitUntil(condition);
  if (LoadingManager* loading = LoadingManager::Instance()) loading->SetDesc(LanguageLink::Text(systemName) + "!");
  co_await engine::WaitForSeconds(engine::Random::Global().Range(0.1f, 0.2f));
}

void Admin::GameStart() {
  if (PlayerSystem* players = PlayerSystem::Instance()) players->PlayerSpawn();
  if (PetManager* pets = PetManager::Instance()) pets->GameStart();
  SingletonBase::GameStart();
}
