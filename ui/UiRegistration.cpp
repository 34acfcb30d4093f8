#include "ui/UiRegistration.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/LoadingManager.h"
#include "foundation/SceneSteps.h"
#include "ui/CameraSystem.h"
#include "ui/CanvasSystem.h"
#include "ui/PopupManager.h"
#include "ui/Popup_Prologue.h"
#include "ui/RedDotManager.h"
#include "ui/SettingManager.h"
#include "ui/SfxManager.h"
#include "ui/UiBuilder.h"
#include "ui/UiTemplates.h"

namespace {
using engine::AnchorPreset;
using engine::PivotPreset;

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

// A full-screen layer of the canvas: what is made under it is placed by its own screen position.
engine::Transform* Layer(const char* name, engine::Transform* canvas) {
  return UiBuilder::Place(name, canvas, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
}

// The main canvas and its anchors; the toasts' anchor comes last so it starts above everything.
void BuildMainCanvas() {
  engine::GameObject* canvasGo = engine::GameObject::Create<engine::RectTransform>("Canvas");
  auto* canvases = canvasGo->AddComponent<CanvasSystem>();
  canvases->Canvas = canvasGo->AddComponent<engine::Canvas>();
  engine::Transform* canvas = &canvasGo->transform();
  canvases->canvas = canvas;
  canvases->hpHpBarTf = Layer("HpBarTf", canvas);
  canvases->StageGaugeTr = Layer("StageGaugeTr", canvas);
  canvases->dropItemTf = Layer("DropItemTf", canvas);
  canvases->DamageTextAnchor = Layer("DamageTextAnchor", canvas);
  canvases->Idle_reward_gold_Pos =
      UiBuilder::Place("Idle_reward_gold_Pos", canvas, AnchorPreset::TopLeft, PivotPreset::MiddleCenter, {0, 0},
                       {180, -300});
  canvases->Ui_UnderPos =
      UiBuilder::Place("Ui_UnderPos", canvas, AnchorPreset::BottonCenter, PivotPreset::BottomCenter, {0, 0}, {0, 0});
  canvases->Ui_DeathTf =
      UiBuilder::Place("Ui_DeathTf", canvas, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  canvases->TopTextAnchor =
      UiBuilder::Place("TopTextAnchor", canvas, AnchorPreset::TopCenter, PivotPreset::TopCenter, {0, 0}, {0, -220});
}
}  // namespace

void RegisterUi() {
  // The popup templates go into the pool holder now, before any game scene's bootstrap builds its
  // dictionaries.
  UiTemplates::Register();
  SceneSteps::Add("Loading", [](engine::Scene&) {
    LoadingManager* loading = LoadingManager::Instance();
    if (!loading) return;
    loading->prologue = Popup_Prologue::Build(loading->canvas.get());
  });
  SceneSteps::Add("Game", [](engine::Scene&) {
    BuildCameraRig();
    BuildMainCanvas();
    engine::GameObject::Create("SettingManager")->AddComponent<SettingManager>();
    engine::GameObject::Create("SfxManager")->AddComponent<SfxManager>();
    engine::GameObject::Create("RedDotManager")->AddComponent<RedDotManager>();
  });
  // Scene singletons of the shell that other folders read in "Game".
  SceneSteps::AddManager<PopupManager>("Game", "PopupManager");
}
