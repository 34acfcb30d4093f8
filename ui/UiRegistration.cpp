#include "ui/UiRegistration.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "foundation/LoadingManager.h"
#include "foundation/SceneSteps.h"
#include "ui/CameraSystem.h"
#include "ui/Popup_Prologue.h"
#include "ui/RedDotManager.h"

namespace {
// The main camera with the brain of the rig, and the one virtual camera that frames the battle.
void BuildCameraRig() {
  engine::GameObject* cameraGo = engine::GameObject::Create("Main Camera");
  cameraGo->SetTag("MainCamera");
  cameraGo->AddComponent<engine::Camera>();
  cameraGo->AddComponent<engine::CameraBrain>();
  engine::GameObject* virtualGo = engine::GameObject::Create("CM vcam1");
  auto* vcam = virtualGo->AddComponent<engine::VirtualCamera>();
  auto* framing = virtualGo->AddComponent<engine::FramingTransposer>();
  auto* cameras = cameraGo->AddComponent<CameraSystem>();
  cameras->virtualCamera = vcam;
  cameras->framing = framing;
  cameras->StageRepeat();
}
}  // namespace

void RegisterUi() {
  SceneSteps::Add("Loading", [](engine::Scene&) {
    LoadingManager* loading = LoadingManager::Instance();
    if (!loading) return;
    loading->prologue = Popup_Prologue::Build(loading->canvas.get());
  });
  SceneSteps::Add("Game", [](engine::Scene&) {
    BuildCameraRig();
    engine::GameObject::Create("RedDotManager")->AddComponent<RedDotManager>();
  });
}
