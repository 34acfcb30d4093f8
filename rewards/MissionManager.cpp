#include "rewards/MissionManager.h"

#include "foundation/KeyUtil.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/tables/TableManager.h"
// ---- the first mission's tutorial
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "foundation/Admin.h"
#include "foundation/MissionUtil.h"
#include "rewards/MissionPointerUtil.h"
#include "ui/GameScreenHooks.h"
#include "ui/MenuOpener.h"

void MissionManager::Awake() {
  Singleton<MissionManager>::Awake();
  if (ObscuredPrefsManager::HasKey(KeyUtil::MissionLvKey)) {
    lv_ = ObscuredPrefsManager::Get<int>(KeyUtil::MissionLvKey, 1);
  } else {
    lv_ = 1;
    ObscuredPrefsManager::Set<int>(KeyUtil::MissionLvKey, lv_);
  }
  StartCoroutine(IeInit(), "IeInit");
}

void MissionManager::SetLv(int lv) {
  lv_ = lv;
  ObscuredPrefsManager::Set<int>(KeyUtil::MissionLvKey, lv_);
  ReadCurrentMission();
}

engine::Routine MissionManager::IeInit() {
  co_await engine::WaitUntil([] {
    TableManager* tables = TableManager::Instance();
    return tables && tables->isInit;
  });
  ReadCurrentMission();
  // ---- the first mission's tutorial: offered on the game screen once the start is over and the loading
  // screen (with the prologue) has gone.
  co_await engine::WaitUntil([] {
    const Admin* admin = Admin::Instance();
    return admin && admin->isFirstStartCompleted && !engine::SceneManager::GetSceneByName("Loading");
  });
  if (lv_ == 1) GameScreenHooks::OfferFirstMissionTutorial();
}

void MissionManager::ReadCurrentMission() {
  TableManager* tables = TableManager::Instance();
  const auto* row = tables && tables->entityMission ? tables->entityMission->TryRow(0, lv_) : nullptr;
  currentMissionType = row ? static_cast<Dev::MissionType>(row->missionType) : Dev::MissionType::None;
}

// ---- what foundation asks of the mission chain: its current step, and its pointers put away when the
// counter of the current mission's type moves
namespace {
[[maybe_unused]] const bool kServesFoundation =
    (MissionUtil::currentStep = []() -> std::optional<MissionUtil::ChainStep> {
       const MissionManager* missions = MissionManager::Instance();
       if (!missions) return std::nullopt;
       return MissionUtil::ChainStep{missions->CurrentMissionType(), missions->Lv()};
     },
     MissionUtil::putPointersAway = [] { MissionPointerUtil::PointerPooling.Invoke(); }, true);
}  // namespace

// ---- what the menu buttons ask of the mission chain: whether its pointer holds them
namespace {
[[maybe_unused]] const bool kServesMenus = (MenuOpener::pointerHoldsMenus = [] {
  const MissionManager* missions = MissionManager::Instance();
  return missions && missions->menuOpenLock;
}, true);
}  // namespace
