#include "ui/CameraSystem.h"

#include "foundation/EventManager.h"
#include "foundation/KeyUtil.h"
#include "foundation/ObscuredPrefsManager.h"
#include "stages/StageFlowManager.h"
#include "stages/StageManager.h"

void CameraSystem::Awake() {
  SetEvent();
  if (!mainCamera) mainCamera = GetComponent<engine::Camera>();
  isInit = true;
}

void CameraSystem::Start() { SubscribeStageTransition(); }

void CameraSystem::SetEvent() {
  SubscribeStageTransition();
  if (EventManager* bus = EventManager::Instance())
    bus->AngleRingTrigger.AddListener(this, &CameraSystem::OnAngelRing);
}

void CameraSystem::SubscribeStageTransition() {
  if (_stageTransition) return;
  StageFlowManager* flow = StageFlowManager::Instance();
  if (!flow) return;
  _stageTransition = &flow->OnStageTransition();
  _stageTransition->AddListener(this, [this](StageData data) { StageChange(data.stageType); });
}

void CameraSystem::StageChange(Dev::StageType stageType) {
  if (stageType == Dev::StageType::Normal || stageType == Dev::StageType::BossStage) {
    StageRepeat();
    return;
  }
  const auto index = static_cast<size_t>(stageType);
  if (index < gameCameraSettingData.CameraSettingData.size())
    ChangeCamera(gameCameraSettingData.CameraSettingData[index]);
}

void CameraSystem::StageRepeat() {
  if (ObscuredPrefsManager::Get<bool>(KeyUtil::BossbreakthroughKey, false))
    ChangeCamera(gameCameraSettingData.CameraSettingData[0]);
  else
    ChangeCamera(stageRepeatCameraData);
}

void CameraSystem::ChangeCamera(const ::CameraSettingData& data) {
  if (engine::VirtualCamera* cam = virtualCamera.get()) {
    cam->transform().SetLocalPosition(data.camLocalPosition);
    cam->transform().SetLocalRotation(data.camLocalRotation);
  }
  if (engine::FramingTransposer* body = framing.get()) {
    body->trackedObjectOffset = data.trackedObjectOffset;
    body->cameraDistance = data.cameraDistance;
  }
}

void CameraSystem::OnAngelRing(bool on) {
  const StageManager* stages = StageManager::Instance();
  if (!stages || stages->currentStageType != Dev::StageType::Normal) return;
  if (!on) {
    StageRepeat();
    return;
  }
  if (engine::FramingTransposer* body = framing.get()) body->cameraDistance = angelRingDistace;
}
