#include "ui/UiRegistration.h"

#include "engine/camera/Camera.h"
#include "engine/render/SpriteRenderer.h"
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
// ---- the game screen, music and colours
#include "engine/audio/AudioSource.h"
#include "ui/BgmManager.h"
#include "ui/ColorManager.h"
// ---- the gold burst
#include "engine/render/RichText.h"
#include "ui/ClickEffectSpawner.h"
#include "ui/GoldFx.h"
// ---- tutorials
// ---- dialogue and news
#include "engine/assets/TemplateRegistry.h"
// ---- what foundation asks of the interface shell
#include "foundation/FoundationRegistration.h"
#include "ui/LoadingScreen.h"
#include "ui/LocalizationManager.h"
// ----

namespace {
using engine::AnchorPreset;
using engine::PivotPreset;

// The main camera with the brain of the rig, and the one virtual camera that frames the battle.
void BuildCameraRig() {
  engine::GameObject* cameraGo = engine::GameObject::Create("Main Camera");
  cameraGo->SetTag("MainCamera");
  // ---- a long lens: the formation's depth changes the fighters' size little (battle)
  cameraGo->AddComponent<engine::Camera>()->fieldOfView = CameraSystem::kFieldOfView;
  // ----
  cameraGo->AddComponent<engine::CameraBrain>();
  engine::GameObject* virtualGo = engine::GameObject::Create("CM vcam1");
  auto* vcam = virtualGo->AddComponent<engine::VirtualCamera>();
  auto* framing = virtualGo->AddComponent<engine::FramingTransposer>();
  auto* cameras = cameraGo->AddComponent<CameraSystem>();
  cameras->virtualCamera = vcam;
  cameras->framing = framing;
  // ---- the field's camera placements and the sky behind everything (battle)
  cameras->UseFieldPlacements();
  engine::GameObject* sky = engine::GameObject::Create("Sky", &cameraGo->transform());
  sky->transform().SetLocalPosition({0, 64, 300});
  auto* skyArt = sky->AddComponent<engine::SpriteRenderer>();
  skyArt->sprite = "field_sky";
  skyArt->size = {270, 135};
  skyArt->pivot = {0.5f, 0.5f};
  skyArt->sortingOrder = -20;
  // ----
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
  // The idle reward's chest stands beside the class button, clear of the left column's buttons.
  canvases->Idle_reward_gold_Pos =
      UiBuilder::Place("Idle_reward_gold_Pos", canvas, AnchorPreset::TopLeft, PivotPreset::MiddleCenter, {0, 0},
                       {330, -470});
  canvases->Ui_UnderPos =
      UiBuilder::Place("Ui_UnderPos", canvas, AnchorPreset::BottonCenter, PivotPreset::BottomCenter, {0, 0}, {0, 0});
  canvases->Ui_DeathTf =
      UiBuilder::Place("Ui_DeathTf", canvas, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  // Toasts sit below the top HUD block (the stage display and its mode strip), over the sky, not the field.
  canvases->TopTextAnchor =
      UiBuilder::Place("TopTextAnchor", canvas, AnchorPreset::TopCenter, PivotPreset::TopCenter, {0, 0}, {0, -310});
}

// ---- the game screen, music and colours
constexpr int kLoadingSortingOrder = 100;

// The music source and its manager; the track loops at the source's volume.
void BuildMusic() {
  engine::GameObject* go = engine::GameObject::Create("BgmManager");
  go->SetActive(false);
  auto* source = go->AddComponent<engine::AudioSource>(nullptr, false);
  source->loop = true;
  source->SetVolume(0.6f);
  go->AddComponent<BgmManager>()->audioSource = source;
  go->SetActive(true);
}

// The grade colours of the equipment and cat screens: low grades grey to green, high grades blue to gold.
void BuildColors() {
  engine::GameObject* go = engine::GameObject::Create("ColorManager");
  go->SetActive(false);
  auto* colors = go->AddComponent<ColorManager>();
  const engine::Color ramp[] = {{0.7f, 0.7f, 0.7f, 1},  {0.45f, 0.8f, 0.45f, 1}, {0.35f, 0.6f, 0.95f, 1},
                                {0.7f, 0.45f, 0.95f, 1}, {0.95f, 0.6f, 0.2f, 1},  {0.95f, 0.3f, 0.3f, 1},
                                {1.0f, 0.85f, 0.25f, 1}, {0.3f, 0.95f, 0.9f, 1},  {1.0f, 0.5f, 0.8f, 1},
                                {1.0f, 1.0f, 1.0f, 1}};
  for (int i = 0; i < EnumCount<Dev::EquipItemGradeType>() - 1; ++i)
    colors->equipGradeColorList.push_back({ramp[i % 10], static_cast<Dev::EquipItemGradeType>(i)});
  for (int i = 0; i < EnumCount<Dev::PetGradeType>() - 1; ++i)
    colors->petGradeColorList.push_back({ramp[i % 10], static_cast<Dev::PetGradeType>(i)});
  colors->btnOnOffColorList = {{0.22f, 0.62f, 0.3f, 1}, {0.45f, 0.45f, 0.45f, 1}};
  go->SetActive(true);
}
}  // namespace

void RegisterUi() {
  // ---- what foundation asks of the interface shell: the localization store its table builds, and the
  // loading screen, before the shell's own loading-scene step below builds the prologue under it
  SetLocalizationStoreBuilder(&LocalizationManager::InitializeLocalizationManager);
  SceneSteps::Add("Loading", [](engine::Scene&) { LoadingScreen::Build(); });
  // ----
  // The popup templates go into the pool holder now, before any game scene's bootstrap builds its
  // dictionaries.
  UiTemplates::Register();
  // ---- the gold burst: its coin is the first inline sprite, which the burst looks for in the gold label
  engine::InlineSpriteCodes::Shared().Set("Gold", 0);
  GoldFx::RegisterTemplates();
  ClickEffectSpawner::RegisterTemplates();
  SceneSteps::Add("Loading", [](engine::Scene&) {
    LoadingManager* loading = LoadingManager::Instance();
    if (!loading) return;
    loading->prologue = Popup_Prologue::Build(loading->canvas.get());
    // ---- the game screen, music and colours
    // The loading screen stays above the game screen that is built behind it.
    if (engine::Transform* root = loading->canvas.get())
      if (auto* canvas = root->gameObject()->GetComponent<engine::Canvas>()) canvas->sortingOrder = kLoadingSortingOrder;
  });
  SceneSteps::Add("Game", [](engine::Scene&) {
    BuildCameraRig();
    BuildMainCanvas();
    engine::GameObject::Create("SettingManager")->AddComponent<SettingManager>();
    engine::GameObject::Create("SfxManager")->AddComponent<SfxManager>();
    engine::GameObject::Create("RedDotManager")->AddComponent<RedDotManager>();
    if (GameScreenSteps::addManagers) GameScreenSteps::addManagers();
    // ---- the game screen, music and colours
    BuildMusic();
    BuildColors();
    if (CanvasSystem* canvases = CanvasSystem::Instance()) {
      if (GameScreenSteps::build) GameScreenSteps::build(canvases->canvas.get());
      if (engine::Transform* toasts = canvases->TopTextAnchor.get()) toasts->SetAsLastSibling();
    }
  });
  // Scene singletons of the shell that other folders read in "Game".
  SceneSteps::AddManager<PopupManager>("Game", "PopupManager");
}
