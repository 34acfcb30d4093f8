#include "ui/CameraSystem.h"

#include "foundation/EventManager.h"
#include "foundation/KeyUtil.h"
#include "foundation/ManagerReady.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/StageTransition.h"

void CameraSystem::Awake() {
  SetEvent();
  if (!mainCamera) mainCamera = GetComponent<engine::Camera>();
  isInit = true;
  ManagerReady<CameraSystem>().Raise(this);
}

void CameraSystem::Start() { SubscribeStageTransition(); }

void CameraSystem::SetEvent() {
  SubscribeStageTransition();
  if (EventManager* bus = EventManager::Instance())
    bus->AngleRingTrigger.AddListener(this, &CameraSystem::OnAngelRing);
}

void CameraSystem::SubscribeStageTransition() {
  if (_stageTransition) return;
  _stageTransition = StageTransition::Find();
  if (!_stageTransition) return;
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
  if (StageTransition::CurrentType() != Dev::StageType::Normal) return;
  if (!on) {
    StageRepeat();
    return;
  }
  if (engine::FramingTransposer* body = framing.get()) body->cameraDistance = angelRingDistace;
}

// The battle seen from the side, a little from above: the hero stands left of centre with room on the
// right for the monsters walking in, and the fighters fill about a fifth of the screen's height.
void CameraSystem::UseFieldPlacements() {
  ::CameraSettingData side;
  side.stageName = "Side";
  side.camLocalPosition = {0, 0, 0};  // the framing body places the camera while it follows the hero
  side.camLocalRotation = engine::Quaternion::Euler(10, 0, 0);
  side.trackedObjectOffset = {2.2f, 1.0f, 0};
  side.cameraDistance = 11.5f;
  stageRepeatCameraData = side;
  for (::CameraSettingData& placement : gameCameraSettingData.CameraSettingData) placement = side;
  // Pushing through to the boss: a step further back, the boss stands taller than his wave.
  ::CameraSettingData& breakthrough = gameCameraSettingData.CameraSettingData[0];
  breakthrough.stageName = "Breakthrough";
  breakthrough.trackedObjectOffset = {2.6f, 1.3f, 0};
  breakthrough.cameraDistance = 13.0f;
  angelRingDistace = 9.5f;
}

void CameraSystem::LateUpdate() {
  engine::VirtualCamera* cam = virtualCamera.get();
  if (!cam || cam->follow) return;
  if (engine::Transform* hero = heroOnField ? heroOnField() : nullptr) cam->follow = hero;
}
