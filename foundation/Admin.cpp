#include "foundation/Admin.h"

#include <stdexcept>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Application.h"
#include "engine/core/LiveObjects.h"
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

namespace {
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
  co_await CheckInit("Loading_Tables", ManagerReady<TableManager>(), typeid(TableManager));
  // Without the configuration or localization tables the start can never complete: stop here, once.
  if (const TableManager* tables = TableManager::Instance(); tables && !tables->startupError.empty()) {
    if (onStartupFailed)
      onStartupFailed(tables->startupError);
    else
      engine::Application::Quit();
    co_return;
  }
  for (const GameStartSteps::Step& step : steps.managers)
    if (step.ready && step.manager) co_await CheckInit(step.loadingText, *step.ready, *step.manager);

  co_await CachedYields::OneSecond;
  // A whole-save restore rewrites what the managers loaded: the first start waits until it has ended.
  while (steps.isRestoring && steps.isRestoring()) co_await engine::WaitForNextFrame{};
  SetFirstStartCompleted(true);
  if (EventManager* bus = EventManager::Instance()) {
    bus->event_GoodsUpdateEvent.Invoke();
    bus->event_GoodsInfoReceiver.Invoke();
  }
  if (steps.greet) steps.greet();
}

engine::Routine Admin::CheckInit(std::string systemName, const engine::ReadySignal& ready, const std::type_info& manager) {
  co_await engine::WaitForSignal{&ready};
  if (!IsReleased(manager)) {  // a start-up test holds it back: checked with the readiness, as one condition
    auto released = engine::WaitUntil([&ready, &manager] { return ready.raised() && IsReleased(manager); });
    co_await released;
  }
  if (LoadingManager* loading = LoadingManager::Instance()) loading->SetDesc(LanguageLink::Text(systemName) + "!");
  co_await engine::WaitForSeconds(engine::Random::Global().Range(0.1f, 0.2f));
}

void Admin::GameStart() {
  if (steps.putActorsOnField) steps.putActorsOnField();
  SingletonBase::GameStart();
}

void Admin::SetFirstStartCompleted(bool completed) {
  isFirstStartCompleted = completed;
  if (completed)
    ManagerReady<Admin>().Raise(this);
  else
    ManagerReady<Admin>().Lower(this);
}

bool Admin::FirstStartCompleted() {
  const Admin* admin = engine::FindLiveObjectOfType<Admin>();
  return admin && admin->isFirstStartCompleted;
}
