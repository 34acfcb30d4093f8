/*
 * Runs the one-time tutorials: the offer that loads an overlay, the overlay that walks through its
 * steps with a hole over the highlighted control, and the list of which tutorials are done. The
 * name of the tutorial type ties them together, as it is the template's address and also the key
 * of the saved "done" flag. An enabled offer loads the overlay, whose Awake shows step 0; taps on
 * the highlight or the advanceTutorial hook then call NextStep until the steps run out. The guide
 * card with its reward text stands apart from this flow, and the hooks at the end let other
 * subsystems start an offer or move a step on.
 */
#include "hud/OneTimeTutorial.h"

#include <stdexcept>

#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/Admin.h"
#include "foundation/AssetReleaser.h"
#include "foundation/AssetUtil.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/DebugUtil.h"
#include "foundation/FormatHelper.h"
#include "foundation/ManagerReady.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/Pooling.h"
#include "foundation/tables/TableManager.h"
#include "rewards/MissionPointerUtil.h"
#include "ui/CanvasSystem.h"
#include "hud/GameScreen.h"
#include "ui/GameScreenHooks.h"
#include "ui/LocalizationManager.h"
#include "ui/UiBuilder.h"

// ---- the offer

void Popup_Tutorial::OnEnable() {
  if (ran_) return;
  // Set before the saved flag is even looked at, so switching this component off and on again does
  // not load a second overlay.
  ran_ = true;
  const std::string key = EnumToString(tutorialType);
  if (ObscuredPrefsManager::HasKey(key)) {
    SetEnabled(false);
    return;
  }
  CanvasSystem* canvases = CanvasSystem::Instance();
  // Runs on the shared runner, so the load does not depend on this component staying enabled. The
  // address is passed by value and the parent as a reference, which the coroutine then holds
  // itself.
  CoroutineRunner::Instance()->RunCoroutine(Load(key, canvases ? canvases->canvas.get() : nullptr));
  MissionPointerUtil::PointerPooling.Invoke();
}

engine::Routine Popup_Tutorial::Load(std::string address, engine::Ref<engine::Transform> parent) {
  engine::GameObject* loaded = nullptr;
  bool failed = false;
  // The callbacks are locals: g++ 12 destroys a capturing lambda inside a co_await expression too early.
  std::function<void(engine::GameObject*)> onSuccess = [&loaded](engine::GameObject* go) {
    loaded = go;
    go->transform().SetLocalPosition(engine::Vector3::zero());  // at the parent's origin, not the world's
  };
  std::function<void(const std::string&)> onFail = [&failed](const std::string&) { failed = true; };
  engine::Routine load = AssetUtil::InstantiateGO(address, parent, engine::Vector3::zero(), onSuccess, onFail);
  co_await load;
  if (failed || !loaded) {
    DebugUtil::DebugText("튜토리얼을 불러오지 못했습니다: " + address, DebugUtil::LogType::Error);
    co_return;
  }
  // An object without the overlay component could not be stepped through or closed by NextStep, so
  // it is reported and the flag stays unset.
  if (!loaded->GetComponent<OneTimeTutorial>()) {
    DebugUtil::DebugText("'" + address + "'에 OneTimeTutorial 컴포넌트가 없습니다.", DebugUtil::LogType::Error);
    co_return;
  }
  // Written only once the overlay is up, so a failed load is offered again on a later run. It does
  // not wait for the last step: a player who leaves halfway is not shown the tutorial again.
  ObscuredPrefsManager::Set<bool>(address, true);
}

// ---- the overlay

void OneTimeTutorial::Awake() {
  _instance = this;
  // The steps are all put out first, so that just one is visible whatever state the template left
  // them in. Empty slots are tolerated.
  for (auto& step : tutorial)
    if (step) step->SetActive(false);
  _currentStep = 0;
  if (!tutorial.empty() && tutorial[0]) {
    tutorial[0]->SetActive(true);
    ApplyHoleFromTutorial(tutorial[0].get());
  }
}

void OneTimeTutorial::OnDestroy() {
  // A newer overlay may have taken the slot since; only the holder may clear it.
  if (_instance.get() == this) _instance = nullptr;
}

void OneTimeTutorial::LateUpdate() {
  // The target can move after the step begins, so the hole is worked out again each frame.
  if (_currentHoleTarget) SetHoleFromRect(_currentHoleTarget.get());
}

void OneTimeTutorial::ApplyHoleFromTutorial(engine::GameObject* step) {
  engine::Transform* target = step ? step->transform().Find(kHighlightTarget) : nullptr;
  // Only a direct child of the step counts as its highlight; one found deeper is treated as none.
  if (!target || target->parent() != &step->transform()) {
    _currentHoleTarget = nullptr;  // the hole keeps its last place
    return;
  }
  if (auto* rect = dynamic_cast<engine::RectTransform*>(target)) {
    _currentHoleTarget = rect;
    SetHoleFromRect(rect);
  }
  if (auto* button = target->gameObject()->GetComponent<engine::Button>()) {
    // Old listeners go first, so the highlight's tap does nothing but advance, and applying the
    // same step twice does not advance by two.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { NextStep(); });
  }
}

void OneTimeTutorial::SetHoleFromRect(engine::RectTransform* rect) {
  if (!rect || !mat) return;
  engine::Canvas* canvas = rect->gameObject()->GetComponentInParent<engine::Canvas>();
  if (!canvas) return;
  // The hole is given as fractions of the root canvas, so a nested canvas must not be used for the
  // measure.
  engine::Canvas* root = canvas->rootCanvas();
  auto* canvasRect = dynamic_cast<engine::RectTransform*>(&root->transform());
  if (!canvasRect) return;
  const engine::PerspectiveCamera* camera = root->worldCamera();
  engine::Vector3 corners[4];
  rect->GetWorldCorners(corners);
  engine::Vector2 bl, tr;
  // Corner 0 is the bottom left and corner 2 the top right. Both go from world to screen to the
  // root canvas's local space.
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
      *canvasRect, engine::RectTransformUtility::WorldToScreenPoint(camera, corners[0]), camera, bl);
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
      *canvasRect, engine::RectTransformUtility::WorldToScreenPoint(camera, corners[2]), camera, tr);
  const engine::Vector2 size = canvasRect->size();
  // Local points are measured from the canvas centre, so half the size is added before dividing.
  // On a 1000 by 500 canvas, corners (-250, -50) and (250, 50) give left 0.25, bottom 0.4, width
  // 0.5 and height 0.2. This relies on the root canvas having its pivot in the middle.
  const float left = (bl.x + size.x / 2) / size.x, bottom = (bl.y + size.y / 2) / size.y;
  mat->SetHoleRect({left, bottom, (tr.x + size.x / 2) / size.x - left, (tr.y + size.y / 2) / size.y - bottom});
}

engine::Button* OneTimeTutorial::CurrentTargetButton() const {
  // After the last step the counter equals the number of steps, so there is no current target any
  // more.
  if (_currentStep >= static_cast<int>(tutorial.size())) return nullptr;
  engine::GameObject* step = tutorial[static_cast<size_t>(_currentStep)].get();
  engine::Transform* target = step ? step->transform().Find(kHighlightTarget) : nullptr;
  return target && target->gameObject()->activeInHierarchy() ? target->gameObject()->GetComponent<engine::Button>()
                                                              : nullptr;
}

void OneTimeTutorial::NextStep() {
  if (_currentStep < static_cast<int>(tutorial.size()) && tutorial[static_cast<size_t>(_currentStep)])
    tutorial[static_cast<size_t>(_currentStep)]->SetActive(false);
  // The last sibling is drawn on top, which brings the overlay back over siblings added since the
  // previous step.
  transform().SetAsLastSibling();
  ++_currentStep;
  // With three steps the counter goes 0, 1, 2 and the third call reaches 3, which ends the
  // tutorial. An empty slot shows nothing, but the next call still moves past it.
  if (_currentStep < static_cast<int>(tutorial.size())) {
    if (engine::GameObject* step = tutorial[static_cast<size_t>(_currentStep)].get()) {
      step->SetActive(true);
      ApplyHoleFromTutorial(step);
    }
    return;
  }
  _currentHoleTarget = nullptr;
  // The slot is freed here and not left to OnDestroy, because the object may merely be hidden
  // below; the advanceTutorial hook must not find a finished overlay.
  if (_instance.get() == this) _instance = nullptr;
  if (AssetReleaser* releaser = poolingAssetReleaser.get()) {
    releaser->Release();
    return;
  }
  gameObject()->SetActive(false);
}

// ---- the manager

void TutorialStruct::Init(int i) {
  index = i;
  type = static_cast<::TutorialType>(i);
  Load();
}

// Reads the key that the offer writes after a successful load; a key never written counts as not
// complete.
void TutorialStruct::Load() { isComplete = ObscuredPrefsManager::Get<bool>(EnumToString(type), false); }

void TutorialManager::Awake() {
  Singleton<TutorialManager>::Awake();
  StartCoroutine(IeInit());
}

engine::Routine TutorialManager::IeInit() {
  co_await WaitReady<TableManager>();
  co_await Admin::WaitFirstStart();
  tutorialStructs.clear();
  // The last enumerator is left out: an enum of five names gives entries 0 to 3. Clearing the list
  // first keeps each entry's position equal to its index.
  for (int i = 0; i < EnumCount<::TutorialType>() - 1; ++i) {
    TutorialStruct entry;
    entry.Init(i);
    tutorialStructs.push_back(entry);
  }
}

// ---- the guide card

void Tutorial::Awake() {
  // Adds the tap in code only when the button has no persistent listener, so that one tap does not
  // run two handlers.
  if (btn && btn->onClick.GetPersistentEventCount() == 0) btn->onClick.AddListener([this] { GetBtn(); });
}

void Tutorial::Initialization() {
  button = true;
  if (fx) fx->SetActive(false);
  // A function and not a value, so the name is parsed only for the kinds that use it. An unknown
  // name throws and does not fall back to some other reward.
  auto parsed = [this] {
    auto type = EnumParse<Dev::RewardType>(rewardType);
    if (!type) throw std::invalid_argument("Tutorial: no reward type named " + rewardType);
    return *type;
  };
  std::string text;
  // SlotOpen returns before the labels are touched, leaving their texts as they are. RecordStageLv
  // pays in gold and ignores the reward name set on the card.
  switch (guideRewardType) {
    case GuideRewardType::Lv: text = LocalizationManager::Text("Tutorial_LevelReward"); _rewardType = parsed(); break;
    case GuideRewardType::UpgradeLv: text = LocalizationManager::Text("Tutorial_UpgradeReward"); _rewardType = parsed(); break;
    case GuideRewardType::SlotOpen: return;
    case GuideRewardType::MenuOpen: text = desc; _rewardType = parsed(); break;
    case GuideRewardType::RecordStageLv: text = LocalizationManager::Text("Tutorial_StageReward"); _rewardType = Dev::RewardType::Gold; break;
    default: throw std::out_of_range("Tutorial: unknown guide kind");
  }
  if (descTmp) descTmp->SetText(text);
  if (rewardsTmp) rewardsTmp->SetText(FormatHelper::FormatGoodsAmount(_rewardType, std::to_string(rewardValue)));
}

engine::Routine Tutorial::Fx() {
  if (!fx) co_return;
  fx->SetActive(true);
  // Without an animator there is nothing to wait for: the effect would stay on for good.
  if (fxAnim) {
    const engine::Ref<engine::Animator> anim = fxAnim;
    // Waits for the current state on layer 0 to pass 99 percent, about 1.98 seconds into a
    // two-second clip. The captured reference turns false if the animator is destroyed, which also
    // ends the wait.
    auto playing = [anim] { return anim && anim->GetCurrentAnimatorStateInfo(0).normalizedTime <= 0.99f; };
    co_await engine::WaitWhile(playing);
  }
  if (fx) fx->SetActive(false);
}

// ---- the shipped overlays

namespace {
// "TutorialFirstMission": the screen darkened but for the growth button, a tap there ends it.
engine::GameObject* BuildFirstMission(engine::Transform* parent) {
  using engine::AnchorPreset;
  using engine::PivotPreset;
  engine::RectTransform* root = UiBuilder::Place("TutorialFirstMission", parent, AnchorPreset::StretchAll,
                                                 PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  engine::GameObject& go = *root->gameObject();
  // Kept inactive while it is built: OneTimeTutorial's Awake shows the first step and cuts the
  // hole, so it needs the step list and the overlay already set. Activating the root at the end is
  // what starts it.
  go.SetActive(false);
  auto* overlay = go.AddComponent<engine::HighlightOverlay>();
  engine::RectTransform* step = UiBuilder::Place("Step0", root, AnchorPreset::StretchAll, PivotPreset::MiddleCenter,
                                                 {0, 0}, {0, 0});
  // The highlight sits where the growth button is on the game screen.
  engine::Vector2 at{-643, -451}, size{196, 96};
  // The position and size above stay in force when the button is missing or either corner cannot
  // be converted.
  if (engine::GameObject* growth = GameScreen::FindMenuButton("Btn_Upgrade"))
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&growth->transform())) {
      engine::Vector3 corners[4];
      rect->GetWorldCorners(corners);
      const engine::Vector2 bl = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[0]);
      const engine::Vector2 tr = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[2]);
      engine::Vector2 a, b;
      if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*root, bl, nullptr, a) &&
          engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*root, tr, nullptr, b)) {
        // Centre and extent of the button in the root's own space: corners (-741, -499) and (-545,
        // -403) give centre (-643, -451) and size 196 by 96.
        at = (a + b) * 0.5f;
        size = b - a;
      }
    }
  engine::RectTransform* target = UiBuilder::Place(OneTimeTutorial::kHighlightTarget, step, AnchorPreset::MiddleCenter,
                                                   PivotPreset::MiddleCenter, size, at);
  UiBuilder::Panel(target, engine::Color{1, 1, 1, 0});  // clear, but it takes the tap
  // Gets its listener from ApplyHoleFromTutorial, so the tap lands on this clear button and calls
  // NextStep, not on the growth button underneath.
  target->gameObject()->AddComponent<engine::Button>();
  // A speech card above the highlight, and a paw pointing down at it.
  engine::RectTransform* card = UiBuilder::Place("Card", step, AnchorPreset::MiddleCenter, PivotPreset::BottomCenter,
                                                 {760, 170}, {at.x + 260, at.y + size.y / 2 + 150});
  UiBuilder::Panel(card, engine::Color{0.98f, 0.95f, 0.85f, 1})->SetRaycastTarget(false);
  engine::RectTransform* face = UiBuilder::Place("Cat", card, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft,
                                                 {140, 140}, {12, 0});
  engine::Image* cat = UiBuilder::Panel(face, engine::Color::white());
  cat->SetSprite("cat_orange");
  cat->showLabel = false;
  cat->SetRaycastTarget(false);
  // The stretched text is 170 narrower than the card and shifted 75 to the right. On the 760 wide
  // card it runs from 160 to 750, clear of the cat, which ends at 152.
  engine::RectTransform* textRect = UiBuilder::Place("Text", card, AnchorPreset::StretchAll, PivotPreset::MiddleCenter,
                                                     {-170, 0}, {75, 0});
  engine::Text* text = UiBuilder::Localize(UiBuilder::Label(textRect, "", 36), "Tutorial_FirstMission");
  text->SetColor(engine::Color{0.15f, 0.1f, 0.05f, 1});
  // With the default position the paw stands at -393 and reaches up to -273, just under the card's
  // lower edge at -253.
  engine::RectTransform* paw = UiBuilder::Place("Arrow", step, AnchorPreset::MiddleCenter, PivotPreset::BottomCenter,
                                                {90, 120}, {at.x, at.y + size.y / 2 + 10});
  engine::Image* arrow = UiBuilder::Panel(paw, engine::Color{1, 0.85f, 0.2f, 1});
  arrow->SetSprite("sword_katana");
  arrow->showLabel = false;
  arrow->SetRaycastTarget(false);
  auto* releaser = go.AddComponent<AssetReleaser>();
  auto* tutorial = go.AddComponent<OneTimeTutorial>();
  tutorial->tutorialType = TutorialType::TutorialFirstMission;
  // A single step, so the first NextStep already ends the tutorial and hands the object to the
  // releaser.
  tutorial->tutorial = {step->gameObject()};
  tutorial->mat = overlay;
  tutorial->poolingAssetReleaser = releaser;
  go.SetActive(true);
  return &go;
}
}  // namespace

void TutorialOverlays::Register() {
  // Registered under the enum's name, the same string the offer passes as its address; the two
  // must stay equal.
  engine::TemplateRegistry::Register(EnumToString(TutorialType::TutorialFirstMission),
                                     [](engine::Transform* parent) { return BuildFirstMission(parent); });
}

// ---- what the subsystems ask of the tutorials: the first mission's offer, on its holder of the screen, and
// a step of the tutorial on screen when the player did what it shows
namespace {
// The constant exists for its initializer: the hook is assigned during static initialization, and
// the comma expression then yields true.
[[maybe_unused]] const bool kStepsTutorials = (GameScreenHooks::advanceTutorial = [] {
  if (OneTimeTutorial* tutorial = OneTimeTutorial::Instance()) tutorial->NextStep();
}, true);
[[maybe_unused]] const bool kServesSubsystems = (GameScreenHooks::offerFirstMissionTutorial = [] {
  // Enabling the component is the trigger, as it runs Popup_Tutorial's OnEnable. An offer that is
  // already enabled is left alone, and without the holder nothing happens.
  if (engine::GameObject* holder = engine::GameObject::Find(GameScreen::kFirstMissionTutorial))
    if (auto* offer = holder->GetComponent<Popup_Tutorial>(); offer && !offer->enabled()) offer->SetEnabled(true);
}, true);
}  // namespace
