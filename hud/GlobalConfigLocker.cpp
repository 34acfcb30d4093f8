/*
 * Decides when a covered feature button comes alive and what a tap on its cover says. Being
 * enabled, a stage transition and a received mission each lead through StartCheck into the
 * IeLockCheck coroutine, which compares the mission level with the step found in the mission
 * table. Opening drops the stage subscription, and the LockObject kind then also switches its own
 * component off. The Custom kind leaves that path early and takes its answer from
 * UnlockConditionUtil instead.
 */
#include "hud/GlobalConfigLocker.h"

#include <string>

#include "engine/base/TextFormat.h"
#include "foundation/Admin.h"
#include "foundation/EventManager.h"
#include "foundation/tables/TableManager.h"
#include "growth/LvManager.h"
#include "rewards/MissionManager.h"
#include "rewards/MissionPointerUtil.h"
#include "stages/StageFlowManager.h"
#include "ui/AlarmPopup.h"
#include "ui/LocalizationManager.h"
#include "growth/UnlockConditionUtil.h"

namespace {
// No value when the mission table is not there; both callers then return at once, so the lock
// stays as it was and the cover's tap shows nothing.
std::optional<int> OpeningStep(Dev::ContentType type) {
  const TableManager* tables = TableManager::Instance();
  if (!tables || !tables->entityMission) return std::nullopt;
  return tables->entityMission->GetMissionIndexByContentType(static_cast<int>(type));
}
void SetInteractable(engine::Button* button, bool on) {
  if (button) button->SetInteractable(on);
}
}  // namespace

void GlobalConfigLocker::Start() {
  if (isScale) transform().SetLocalScale(engine::Vector3::zero());
  SetInteractable(btn.get(), false);
}

void GlobalConfigLocker::OnEnable() {
  StartCheck();
  if (!_stageTransition)
    if (StageFlowManager* flow = StageFlowManager::Instance()) {
      // The event's address is kept so that UnsubscribeStage removes the listener from the very
      // event it was added to.
      _stageTransition = &flow->OnStageTransition();
      _stageSubscription = _stageTransition->AddListener(this, [this](StageData) { OnStageTransition(); });
    }
  if (EventManager* bus = EventManager::Instance(); bus && !_missionSubscription)
    _missionSubscription = bus->onMissionReceived.AddListener(this, &GlobalConfigLocker::OnMissionReceivedCallback);
  if (engine::Button* cover = lockObjectbtn.get(); cover && !_coverTap)
    _coverTap = cover->onClick.AddListener([this] { LockerObjectBtn(); });
}

// Clearing both fields makes a second call harmless and lets the next OnEnable subscribe again.
void GlobalConfigLocker::UnsubscribeStage() {
  if (_stageTransition && _stageSubscription) _stageTransition->RemoveListener(_stageSubscription);
  _stageTransition = nullptr;
  _stageSubscription = {};
}

void GlobalConfigLocker::OnDisable() {
  UnsubscribeStage();
  if (EventManager* bus = EventManager::Instance(); bus && _missionSubscription)
    bus->onMissionReceived.RemoveListener(_missionSubscription);
  _missionSubscription = {};
  if (engine::Button* cover = lockObjectbtn.get()) cover->onClick.RemoveAllListeners();
  _coverTap = 0;
  StopAllCoroutines();
}

void GlobalConfigLocker::StartCheck() {
  if (gameObject()->activeInHierarchy()) StartCoroutine(IeLockCheck(), "IeLockCheck");
}

void GlobalConfigLocker::OnStageTransition() { StartCheck(); }
void GlobalConfigLocker::OnMissionReceivedCallback() { StartCheck(); }

engine::Routine GlobalConfigLocker::IeLockCheck() {
  co_await Admin::WaitFirstStart();
  if (lockerType == LockerType::Custom) {
    // The answer goes straight into the button, so it can also turn it off again. Returning before
    // UnsubscribeStage keeps the stage event coming for later checks.
    if (contentType == Dev::ContentType::TranscendentArtifact)
      SetInteractable(btn.get(), UnlockConditionUtil::TranscendentArtifactOpen(lockGo.get()));
    co_return;
  }
  const std::optional<int> step = OpeningStep(contentType);
  const MissionManager* missions = MissionManager::Instance();
  // The comparison includes the step itself: with a step of 12, level 11 leaves the lock on and
  // level 12 opens it.
  if (!step || !missions || missions->Lv() < *step) co_return;
  UnsubscribeStage();
  if (isScale) transform().SetLocalScale(engine::Vector3::one());
  engine::GameObject* cover = lockGo.get();
  if (lockerType == LockerType::EnableBtn) {
    SetInteractable(btn.get(), true);
    if (cover && cover->activeSelf()) cover->SetActive(false);
  } else {
    if (cover) cover->SetActive(false);
    SetInteractable(btn.get(), true);
    if (engine::Button* coverBtn = lockObjectbtn.get()) coverBtn->onClick.RemoveAllListeners();
    _coverTap = 0;
    SetEnabled(false);  // a plain button from now on
  }
}

void GlobalConfigLocker::LockerObjectBtn() {
  if (lockerType != LockerType::Custom) {
    const std::optional<int> step = OpeningStep(contentType);
    if (!step) return;
    // The step number fills the placeholder of the localized text, and the pointer event follows
    // the toast.
    AlarmPopup::Show(engine::Format(LocalizationManager::Text("Mission_Opened"), *step), AlarmPopupType::Temporary, 2);
    MissionPointerUtil::PointerPooling.Invoke();
    return;
  }
  // Asks for the condition alone, without handing over a cover, and shows the toast only while the
  // condition is not met.
  if (contentType == Dev::ContentType::TranscendentArtifact && !UnlockConditionUtil::TranscendentArtifactOpen(nullptr))
    if (auto language = LocalizationManager::Current())
      AlarmPopup::Show(language->GetLocalizedString("AllArtifactsMaxLevelCondition"), AlarmPopupType::Temporary, 2);
}

void LvObjectActivator::Open() {
  const LvManager* level = LvManager::Instance();
  if (!level || level->Lv < openLv) return;
  for (const auto& ref : openObject)
    if (engine::GameObject* go = ref.get(); go && !go->activeInHierarchy()) go->SetActive(true);
}
