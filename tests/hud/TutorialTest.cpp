// Tutorials on the booted game screen: shown once by the key's presence, the hole over the highlighted
// control (following it), the steps to the end.

#include <gtest/gtest.h>

#include "tests/ui/PopupTestScene.h"
#include "tests/ui/ShellTestScene.h"
#include "engine/assets/AssetSystem.h"
#include "foundation/ObscuredPrefsManager.h"
#include "ui/CanvasSystem.h"
#include "hud/OneTimeTutorial.h"
#include "growth/EquipScreens.h"
#include "pets/PopUp_Full_PetMain.h"
#include "ui/UiBuilder.h"

namespace {

// Runs one-time tutorials from the offer to the last step. An enabled Popup_Tutorial loads the
// overlay of its type unless that type's key is already saved, and OneTimeTutorial::Instance() is
// set only while a tutorial is on screen. The overlay moves on through NextStep, reached by a tap
// in its hole or by a screen when the player does what is shown. Some tests use the real first
// mission overlay, others build one with a chosen number of steps. The last test covers a separate
// guide card and its effect.
class TutorialTest : public ShellAssetScene {
 protected:
  // Enables a screen's offer of that tutorial, as the feature's screen would.
  void Offer(TutorialType type) {
    engine::GameObject* screen = engine::GameObject::Create<engine::RectTransform>("FeatureScreen",
                                                                                   CanvasSystem::Instance()->canvas.get());
    // Kept off until the type is set, because enabling the component is what makes the offer.
    screen->SetActive(false);
    auto* offer = screen->AddComponent<Popup_Tutorial>();
    offer->tutorialType = type;
    screen->SetActive(true);
    Seconds(0.2);
  }
};

TEST_F(TutorialTest, ATutorialShowsOnceDecidedByItsKeysPresence) {
  const std::string key = "TutorialFirstMission";
  struct Case {
    const char* name;
    int stored;  // -1 absent
    bool shown;
  } cases[] = {{"stored true", 1, false}, {"stored false still counts", 0, false}, {"absent", -1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with no key: a tutorial that is shown saves its key, which would decide the
    // next offer.
    ObscuredPrefsManager::DeleteKey(key);
    // The stored value makes no difference. A saved false blocks the tutorial just as a saved true
    // does.
    if (c.stored >= 0) ObscuredPrefsManager::Set<bool>(key, c.stored == 1);
    Offer(TutorialType::TutorialFirstMission);
    EXPECT_EQ(OneTimeTutorial::Instance() != nullptr, c.shown);
    if (c.shown) {
      EXPECT_TRUE(ObscuredPrefsManager::HasKey(key)) << "saved as soon as it loaded, before any step";
      EXPECT_TRUE(ObscuredPrefsManager::Get<bool>(key, false));
      // This overlay has a single step, so one call ends it and clears the instance for the check
      // after the loop.
      OneTimeTutorial::Instance()->NextStep();
    }
  }
  EXPECT_EQ(OneTimeTutorial::Instance(), nullptr);
}

TEST_F(TutorialTest, ATutorialWithNoOverlaySavesNothing) {
  // No overlay can be loaded for this type here. Saving the key anyway would use up the tutorial
  // without the player having seen it.
  Offer(TutorialType::TutorialRing);
  EXPECT_EQ(OneTimeTutorial::Instance(), nullptr);
  EXPECT_FALSE(ObscuredPrefsManager::HasKey("TutorialRing")) << "offered again next time";
}

// The first mission's overlay: a hole over the growth button, pointers pass only there, a tap ends it.
TEST_F(TutorialTest, TheFirstMissionHoleSitsOverTheGrowthButtonAndItsTapEndsTheTutorial) {
  Offer(TutorialType::TutorialFirstMission);
  OneTimeTutorial* tutorial = OneTimeTutorial::Instance();
  ASSERT_NE(tutorial, nullptr);
  auto* growth = static_cast<engine::RectTransform*>(&GameScreen::FindMenuButton("Btn_Upgrade")->transform());
  engine::Vector3 corners[4];
  // Corner 0 is the lower left and corner 2 the upper right, so their difference is the button's
  // size.
  growth->GetWorldCorners(corners);
  // The hole is given in fractions of the screen, so it is scaled by 1920 and 1080 before it is
  // compared with the corners, to within one pixel.
  const engine::Rect hole = tutorial->mat->holeRect();
  EXPECT_NEAR(hole.x * 1920, corners[0].x, 1);
  EXPECT_NEAR(hole.y * 1080, corners[0].y, 1);
  EXPECT_NEAR(hole.width * 1920, corners[2].x - corners[0].x, 1);

  // A point outside the hole: the overlay takes the tap itself, so nothing below it reacts and the
  // step stays.
  ASSERT_TRUE(engine::EventSystem::ClickAt({1700, 900})) << "the dark outside takes the tap";
  EXPECT_EQ(OneTimeTutorial::Instance(), tutorial);
  const engine::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  // The middle of the button lies in the hole, so this tap gets through and finishes the only
  // step.
  ASSERT_TRUE(engine::EventSystem::ClickAt(centre));
  EXPECT_EQ(OneTimeTutorial::Instance(), nullptr) << "after the last step";
  Seconds(0.1);
  EXPECT_TRUE(engine::FindObjectsOfType<OneTimeTutorial>().empty()) << "the overlay was given back";
}

// An overlay built here: its steps, the first over a canvas-sized target, the others with none.
struct BuiltOverlay {
  engine::RectTransform* root = nullptr;
  engine::HighlightOverlay* overlay = nullptr;
  std::vector<engine::Ref<engine::GameObject>> steps;
  engine::RectTransform* target = nullptr;
  OneTimeTutorial* tutorial = nullptr;
};
// Needs at least one step, since the target is placed under the first. The root stays inactive
// until the steps and the overlay are wired; activating it starts the tutorial at step 0, and from
// then on it is the current instance.
BuiltOverlay BuildOverlay(int stepCount) {
  BuiltOverlay b;
  engine::Transform* canvas = CanvasSystem::Instance()->canvas.get();
  b.root = UiBuilder::Place("Overlay", canvas, engine::AnchorPreset::StretchAll, engine::PivotPreset::MiddleCenter, {0, 0},
                            {0, 0});
  b.root->gameObject()->SetActive(false);
  b.overlay = b.root->gameObject()->AddComponent<engine::HighlightOverlay>();
  for (int i = 0; i < stepCount; ++i)
    b.steps.push_back(UiBuilder::Place("Step" + std::to_string(i), b.root, engine::AnchorPreset::StretchAll,
                                       engine::PivotPreset::MiddleCenter, {0, 0}, {0, 0})
                          ->gameObject());
  // The tutorial is handed no pointer to the target, so the object's name is the link between
  // them.
  b.target = UiBuilder::Place(OneTimeTutorial::kHighlightTarget, &b.steps[0]->transform(), engine::AnchorPreset::StretchAll,
                              engine::PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  b.tutorial = b.root->gameObject()->AddComponent<OneTimeTutorial>();
  b.tutorial->tutorial = b.steps;
  b.tutorial->mat = b.overlay;
  b.root->gameObject()->SetActive(true);
  return b;
}

TEST_F(TutorialTest, TheHoleFollowsItsTargetAndAStepWithoutOneKeepsTheLastHole) {
  BuiltOverlay built = BuildOverlay(2);
  engine::HighlightOverlay* overlay = built.overlay;
  auto& steps = built.steps;
  engine::RectTransform* target = built.target;
  OneTimeTutorial* tutorial = built.tutorial;
  engine::RectTransform* root = built.root;

  // The target is stretched over the canvas, so the hole is the full screen: origin 0, 0 and size
  // 1, 1. The second step was created active, and the tutorial has to hide it.
  engine::Rect hole = overlay->holeRect();
  EXPECT_NEAR(hole.x, 0, 1e-4f);
  EXPECT_NEAR(hole.y, 0, 1e-4f);
  EXPECT_NEAR(hole.width, 1, 1e-4f);
  EXPECT_NEAR(hole.height, 1, 1e-4f);
  EXPECT_FALSE(steps[1]->activeSelf());

  target->SetAnchor(engine::AnchorPreset::MiddleCenter);
  target->SetSizeDelta({192, 108});
  // Offsets count from the centre of a 1920 by 1080 canvas. The left edge is 960 - 480 - 96 = 384,
  // or 0.2 of the width; the bottom is 540 + 270 - 54 = 756, or 0.7 of the height; the width is
  // 192 / 1920 = 0.1.
  target->SetAnchoredPosition({-480, 270});
  rt_->Tick();  // followed after the frame's updates
  hole = overlay->holeRect();
  EXPECT_NEAR(hole.x, 0.2f, 1e-3f);
  EXPECT_NEAR(hole.y, 0.7f, 1e-3f);
  EXPECT_NEAR(hole.width, 0.1f, 1e-3f);

  tutorial->NextStep();
  EXPECT_TRUE(steps[1]->activeSelf());
  EXPECT_EQ(tutorial->CurrentTargetButton(), nullptr) << "only the feature can advance it";
  // Moves the first step's target while the second step is showing. If it were still followed, the
  // hole would start at (960 - 96) / 1920 = 0.45 and not at 0.2.
  target->SetAnchoredPosition({0, 0});
  rt_->Tick();
  EXPECT_NEAR(overlay->holeRect().x, 0.2f, 1e-3f) << "no target: the last hole stays";
  // Going past the last step clears the instance and switches the root off. The root is not
  // destroyed at once, so it can still be read below.
  tutorial->NextStep();
  EXPECT_EQ(OneTimeTutorial::Instance(), nullptr);
  EXPECT_FALSE(root->gameObject()->activeSelf());
}

// The equipment window and the cat screen step the tutorial on screen when the player does what it shows.
TEST_F(TutorialTest, TheEquipmentWindowAndTheCatScreenStepTheTutorialOnScreen) {
  // Four steps leave room for the two that the table takes and the two after the loop.
  BuiltOverlay built = BuildOverlay(4);
  engine::GameObject* window = engine::GameObject::Create<engine::RectTransform>("Window", CanvasSystem::Instance()->canvas.get());
  auto* item = window->AddComponent<MainItemOpenTran>();
  engine::GameObject* catScreen = engine::GameObject::Create<engine::RectTransform>("Cats", CanvasSystem::Instance()->canvas.get());
  catScreen->SetActive(false);  // its press alone, without the screen's rows
  auto* cats = catScreen->AddComponent<PopUp_Full_PetMain>();
  // Each entry runs once, in order, and is paired by index with the step expected after it. The
  // window starts out shown, so the second entry really hides it.
  const std::function<void()> actions[] = {
      [&] { item->Set(); },  // nothing drawn: no step
      [&] { window->SetActive(false); },  // the window put away
      [&] { cats->RecommendDeck(); },
      [&] { window->SetActive(true); },  // shown again: no step
  };
  const int stepAfter[] = {0, 1, 2, 2};
  for (size_t i = 0; i < std::size(actions); ++i) {
    actions[i]();
    // Stops at the first mismatch, because the step counter is only worth reading while this
    // tutorial is the current one.
    ASSERT_EQ(OneTimeTutorial::Instance(), built.tutorial) << i;
    EXPECT_EQ(built.tutorial->currentStep(), stepAfter[i]) << i;
  }
  // Step 2 becomes 3 when the window closes, and the recommended deck then goes past the last
  // step.
  window->SetActive(false);
  cats->RecommendDeck();
  EXPECT_EQ(OneTimeTutorial::Instance(), nullptr) << "the last step ends it";
}

class GuideCardTest : public PopupScene {};

TEST_F(GuideCardTest, ItsEffectShowsUntilItsAnimationHasPlayedThrough) {
  engine::GameObject* card = engine::GameObject::Create<engine::RectTransform>("Guide", canvases->canvas.get());
  auto* guide = card->AddComponent<Tutorial>();
  engine::GameObject* fx = engine::GameObject::Create<engine::RectTransform>("Fx", &card->transform());
  guide->fx = fx;
  guide->fxAnim = fx->AddComponent<engine::Animator>();
  auto controller = std::make_shared<engine::AnimatorController>();
  auto clip = std::make_shared<engine::AnimationClip>();
  // The clip plays for 0.5 s and does not loop, so its state has an end to pass. The checks fall
  // on both sides of it: still shown at 0.4 s, hidden at 0.6 s.
  clip->length = 0.5f;
  clip->loop = false;
  controller->layers.push_back({{{"Shine", clip}}, {}, ""});
  guide->fxAnim->SetController(controller);
  // Off to begin with, so that the next check proves the coroutine turned it on, and did so before
  // its first wait.
  fx->SetActive(false);

  guide->StartCoroutine(guide->Fx());
  EXPECT_TRUE(fx->activeSelf());
  Seconds(0.4);
  EXPECT_TRUE(fx->activeSelf());
  Seconds(0.2);
  EXPECT_FALSE(fx->activeSelf()) << "hidden once the state passed its end";

  // Without an animator the coroutine ends inside the starting call, so the effect is off again
  // with no time passing.
  guide->fxAnim = nullptr;  // nothing to wait for: it does not stay on
  guide->StartCoroutine(guide->Fx());
  EXPECT_FALSE(fx->activeSelf());
}

}  // namespace
