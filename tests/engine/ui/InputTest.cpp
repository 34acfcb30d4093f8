// Pointer routing: clicks through the scripted pointer, what blocks them, the highlight hole, masks,
// the recycling list, the drop-down and the labels' per-character positions.

#include "engine/ui/Dropdown.h"
#include "engine/ui/HighlightOverlay.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using engine::testing::Placement;

namespace {

// A canvas with one button in the middle of the screen that counts its clicks.
struct ButtonWorld : engine::testing::UiWorld {
  // Make gets no parent here, so the button hangs under the canvas root with its centre at (960,
  // 540) on a 1920 by 1080 screen, the point the tests below click. The listener captures this, so
  // a ButtonWorld must stay where it was built for as long as its button can fire.
  ButtonWorld() {
    buttonRect = Make("Button", nullptr, {.size = {200, 80}, .position = {0, 0}});
    button = buttonRect->gameObject()->AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
  }
  // Covers the whole parent with an Image that is invisible but still takes raycasts, since a
  // clear colour changes only what is drawn. It is made after the button and becomes a later
  // sibling, so it lies on top and is hit first.
  RectTransform* Blocker(RectTransform* parent = nullptr) {
    RectTransform* b = Make("Blocker", parent, {});
    b->SetAnchor(AnchorPreset::StretchAll);
    // With stretched anchors the size delta is added to the parent's size, so zero makes the
    // blocker exactly as large as its parent.
    b->SetSizeDelta({0, 0});
    b->gameObject()->GetComponent<Image>()->SetColor(Color::clear());
    return b;
  }
  RectTransform* buttonRect;
  Button* button;
  int clicks = 0;
};

// The world comes from a base that is not a gtest class, which lets the table of steps below build
// further worlds as local variables.
class Pointer : public ::testing::Test, public ButtonWorld {};

TEST_F(Pointer, ScriptedClickCallsTemplateAndCodeListenersAndCountsThemApart) {
  int bound = 0;
  // Persistent listeners have a count of their own: each of the two counts is 1, although one
  // click calls both listeners.
  button->onClick.AddPersistentListener([&] { ++bound; });
  EXPECT_EQ(button->onClick.GetPersistentEventCount(), 1);
  EXPECT_EQ(button->onClick.listenerCount(), 1);
  EXPECT_TRUE(EventSystem::Click(*button));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(bound, 1);

  // The same gestures through the queue at the next frame, as a mouse would send them.
  ui->pointer().Click({960, 540});
  // The tick is what handles the queued click. It raises both counters, so bound is 2 from here on
  // even though only clicks is checked.
  runtime.Tick();
  EXPECT_EQ(clicks, 2);

  // Drops only the listener added with AddListener: the next click leaves clicks at 2 and takes
  // bound from 2 to 3.
  button->onClick.RemoveAllListeners();
  EXPECT_EQ(button->onClick.GetPersistentEventCount(), 1) << "template bindings stay";
  EventSystem::Click(*button);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(bound, 3);
}

TEST_F(Pointer, PressAndReleaseOnDifferentControlsIsNoClick) {
  // The button spans 860 to 1060 by 500 to 580, so the press lands on it and the release does not.
  // ProcessInput then runs both queued gestures without a whole tick.
  ui->pointer().gestures().Press({960, 540});
  ui->pointer().gestures().Release({100, 100});
  ui->ProcessInput();
  EXPECT_EQ(clicks, 0);
  // The release has to end the pressed state even though it lands elsewhere, or the button would
  // stay down.
  EXPECT_FALSE(button->isPressed());
}

TEST_F(Pointer, ClicksAreBlockedByGroupsOverlaysAndFiltersAndPassThroughTheHole) {
  struct Step {
    const char* name;
    std::function<void(ButtonWorld&)> arrange;
    bool clicks;
  };
  // Each step starts from a fresh scene (a new fixture) so the arrangements do not add up.
  const Step steps[] = {
      {"plain button", [](ButtonWorld&) {}, true},
      {"a non-interactable group above the button",
       [](ButtonWorld& f) { f.canvasObject->AddComponent<CanvasGroup>()->SetInteractable(false); }, false},
      {"a non-interactable button", [](ButtonWorld& f) { f.button->SetInteractable(false); }, false},
      {"a blocker drawn over the button", [](ButtonWorld& f) { f.Blocker(); }, false},
      {"a blocker whose group lets pointers through",
       [](ButtonWorld& f) { f.Blocker()->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }, true},
      {"a blocker that is no raycast target",
       [](ButtonWorld& f) { f.Blocker()->gameObject()->GetComponent<Image>()->SetRaycastTarget(false); }, true},
      {"a blocker whose filter opens its right half",
       [](ButtonWorld& f) {
         // Returning false makes the blocker transparent to the pointer at that point. The click
         // at x = 960 fails p.x < 900, so it falls through to the button.
         struct RightHalfOpen : Component, RaycastFilter {
           bool IsRaycastLocationValid(Vector2 p, const PerspectiveCamera*) override { return p.x < 900; }
         };
         f.Blocker()->gameObject()->AddComponent<RightHalfOpen>();
       },
       true},
      {"a blocker whose filter keeps the button covered",
       [](ButtonWorld& f) {
         // The opposite test: 960 >= 900 is true, so the blocker counts as hit and the button
         // beneath gets nothing.
         struct LeftHalfOpen : Component, RaycastFilter {
           bool IsRaycastLocationValid(Vector2 p, const PerspectiveCamera*) override { return p.x >= 900; }
         };
         f.Blocker()->gameObject()->AddComponent<LeftHalfOpen>();
       },
       false},
      {"a highlight overlay without a hole",
       [](ButtonWorld& f) { f.Blocker()->gameObject()->AddComponent<HighlightOverlay>(); }, false},
      {"a highlight overlay with a hole over the button",
       [](ButtonWorld& f) {
         // Made without an Image, because a full-screen Image on the same object could take the
         // hit inside the hole. Only the overlay itself decides here what is covered.
         RectTransform* o = f.Make("Overlay", nullptr, {}, false);
         o->SetAnchor(AnchorPreset::StretchAll);
         o->SetSizeDelta({0, 0});
         o->gameObject()->AddComponent<HighlightOverlay>()->SetHoleFromRect(*f.buttonRect, HoleShape::Rect);
       },
       true},
      {"a round hole elsewhere",
       [](ButtonWorld& f) {
         RectTransform* o = f.Make("Overlay", nullptr, {}, false);
         o->SetAnchor(AnchorPreset::StretchAll);
         o->SetSizeDelta({0, 0});
         // Centre and radius are fractions of the screen, the radius of its width: 0.05 * 1920 =
         // 96 pixels around (192, 108). The click at (960, 540) is far outside, so the overlay
         // keeps it.
         o->gameObject()->AddComponent<HighlightOverlay>()->SetHoleCircle({0.1f, 0.1f}, 0.05f);
       },
       false},
      {"a button outside its mask",
       [](ButtonWorld& f) {
         // The mask spans only x 410 to 510. Passing true to SetParent keeps the button where it
         // was on the screen, so it still lies under the click but outside the mask that now clips
         // it, and clipped parts take no hits.
         RectTransform* m = f.Make("Mask", nullptr, {.size = {100, 100}, .position = {-500, 0}});
         m->gameObject()->AddComponent<Mask>();
         f.buttonRect->SetParent(m, true);
       },
       false},
  };
  for (const Step& s : steps) {
    // The fixture's own button also exists at the same spot, so the count is read from f, whose
    // scene is the one that the static ClickAt has to reach.
    ButtonWorld f;  // a runtime and scene of its own
    s.arrange(f);
    EventSystem::ClickAt({960, 540});
    EXPECT_EQ(f.clicks == 1, s.clicks) << s.name;
  }
}

TEST_F(Pointer, RoundHoleLetsTheRimThroughAndBlocksJustOutside) {
  // This blocker lies over the button as well, but without being a raycast target it drops out, so
  // the two hit tests below see only the overlay and the button.
  Blocker()->gameObject()->GetComponent<Image>()->SetRaycastTarget(false);
  RectTransform* o = Make("Overlay", nullptr, {}, false);
  o->SetAnchor(AnchorPreset::StretchAll);
  o->SetSizeDelta({0, 0});
  auto* overlay = o->gameObject()->AddComponent<HighlightOverlay>();
  // A radius of 50 / 1920 of the width is 50 pixels, which puts the rim at x = 960 + 50 = 1010.
  // The rim itself still belongs to the hole; one pixel further the overlay is hit.
  overlay->SetHoleCircle({0.5f, 0.5f}, 50.0f / 1920);
  EXPECT_EQ(EventSystem::ObjectAt({1010, 540}), buttonRect->gameObject()) << "on the rim";
  EXPECT_EQ(EventSystem::ObjectAt({1011, 540}), o->gameObject()) << "just outside";
  auto overlays = ui->BuildUi().Of<OverlayCommand>();
  ASSERT_EQ(overlays.size(), 1u);
  EXPECT_EQ(overlays[0]->hole, HoleShape::Circle);
  // The draw command carries the radius in pixels again, so the hole that is drawn and the hole
  // that lets pointers through have the same size.
  EXPECT_NEAR(overlays[0]->holeRadius, 50, 1e-3f);
}

TEST_F(Pointer, RecyclingListReportsNewIndicesAsItScrolls) {
  RectTransform* view = Make("Scroll", nullptr, {.size = {400, 450}});
  view->gameObject()->AddComponent<Mask>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  // Clamped stops the content at its ends, which the last check relies on: scrolling further up at
  // the top must move nothing.
  scroll->movementType = ScrollRect::MovementType::Clamped;
  // The content hangs from the top edge of the view, which lies at y = 540 + 225 = 765, and is
  // 10000 high, room for 100 items of 100.
  RectTransform* content = Make("Content", view, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 100 * 100}, {0, 0}}, false);
  scroll->content = content;
  auto* list = view->gameObject()->AddComponent<RecyclingListView>();
  list->itemSize = 100;
  list->itemFactory = [this](Transform& parent) {
    return Make("Item", static_cast<RectTransform*>(&parent), {})->gameObject();
  };
  std::vector<std::pair<int, GameObject*>> updates;
  list->onUpdateItem.AddListener([&](int i, GameObject* go) { updates.emplace_back(i, go); });
  // Setup makes the items, so the size, the factory and the listener have to be in place before
  // it. It also reports the first indices, which is why updates is cleared before the drag.
  list->Setup();
  ASSERT_EQ(list->items().size(), 6u) << "450 / 100 rounded up, plus one";
  updates.clear();
  std::vector<GameObject*> before = list->items();

  EventSystem::Drag({960, 400}, {960, 650}, 5);  // 250 canvas units up: items 0 and 1 leave the top
  runtime.Tick();
  ASSERT_EQ(updates.size(), 2u);
  // After 250 units, items 0 (0 to 100) and 1 (100 to 200) are out of view while item 2 (200 to
  // 300) still shows by half. The two free objects are reused for the next indices, 6 and 7, and
  // the others keep theirs.
  EXPECT_EQ(updates[0], std::make_pair(6, before[0]));
  EXPECT_EQ(updates[1], std::make_pair(7, before[1]));
  EXPECT_EQ(list->indexOf(before[2]), 2);
  auto* item6 = static_cast<RectTransform*>(&before[0]->transform());
  // Six items of 100 lie above item 6, so its top is 600 below the view's top at 765, raised again
  // by the 250 scrolled: 415.
  EXPECT_NEAR(ScreenRect(*item6).yMax(), 765 - 600 + 250, 0.01f) << "the recycled item sits below the others";

  updates.clear();
  // A normalized position of 1 is the top. The list held 2 to 7 and needs 0 to 5, so two objects
  // are reused, and walking upwards it reports index 1 before index 0.
  scroll->SetVerticalNormalizedPosition(1);  // back to the top
  runtime.Tick();
  ASSERT_EQ(updates.size(), 2u);
  EXPECT_EQ(updates[0].first, 1);
  EXPECT_EQ(updates[1].first, 0);

  updates.clear();
  EventSystem::Scroll({960, 540}, {0, 1});  // already at the top: nothing moves
  runtime.Tick();
  EXPECT_TRUE(updates.empty());
}

TEST_F(Pointer, DropdownOpensChoosesAndClosesOnAClickOutside) {
  RectTransform* d = Make("Dropdown", nullptr, {.size = {300, 60}, .position = {0, 200}});
  auto* dropdown = d->gameObject()->AddComponent<Dropdown>();
  RectTransform* caption = Make("Caption", d, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, false);
  dropdown->captionText = caption->gameObject()->AddComponent<Text>();
  dropdown->AddOptions({"퀄리티 셋팅", "Low", "Middle", "High"});
  EXPECT_EQ(dropdown->captionText->text(), "퀄리티 셋팅");
  std::vector<int> chosen;
  // Added after the options, so chosen holds only what the clicks below pick.
  dropdown->onValueChanged.AddListener([&](int v) { chosen.push_back(v); });

  EventSystem::Click(*dropdown);
  ASSERT_TRUE(dropdown->IsExpanded());
  auto items = dropdown->itemObjects();
  ASSERT_EQ(items.size(), 4u);
  EventSystem::Click(items[3]->transform());
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(chosen, std::vector<int>{3});
  EXPECT_EQ(dropdown->captionText->text(), "High");

  EventSystem::Click(*dropdown);
  ASSERT_TRUE(dropdown->IsExpanded());
  // While the list is open, a click away from it lands on the drop-down's own blocker, which
  // closes the list without reporting a value.
  EventSystem::ClickAt({50, 50});
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(chosen, std::vector<int>{3}) << "a click outside chooses nothing";
  EXPECT_EQ(clicks, 0) << "the blocker kept the click from what lies below";

  dropdown->ClearOptions();
  dropdown->AddOptions({"프레임 셋팅", "30", "45", "60"});
  // ClearOptions does not reset the value: the 3 chosen earlier survives the empty list and is the
  // last index of the four new options.
  EXPECT_EQ(dropdown->value(), 3) << "new options keep the value";
}

TEST_F(Pointer, LabelGivesCharacterPositionsAndShowsMalformedTagsAsText) {
  RectTransform* l = Make("Gold", nullptr, {.size = {600, 80}}, false);
  auto* label = l->gameObject()->AddComponent<Text>();
  InlineSpriteCodes codes;
  // The first name asked for gets kFirstCode, the character that FindChar looks for below in place
  // of the tag.
  codes.IndexOf("Coin");
  label->SetSpriteCodes(&codes);
  label->SetText("<sprite name=Coin>x1.23K 골드");
  // Lays the text out at once, so textInfo matches the new string without waiting for a frame.
  label->ForceMeshUpdate();
  int at = label->textInfo().FindChar(InlineSpriteCodes::kFirstCode);
  ASSERT_GE(at, 0);
  Vector2 c = label->textInfo().chars[static_cast<size_t>(at)].center();
  // Character positions are in the label's own space; TransformPoint turns them into the screen
  // coordinates that ScreenRect uses.
  Vector3 world = l->TransformPoint({c.x, c.y, 0});
  EXPECT_TRUE(ScreenRect(*l).Contains({world.x, world.y}));
  EXPECT_LT(world.x, 960) << "the coin leads the line";

  label->SetText("<color=#zz>broken");
  label->ForceMeshUpdate();
  // The value zz is no colour, so the tag is not consumed and its opening bracket becomes the
  // first visible character.
  EXPECT_EQ(label->textInfo().chars.front().code, U'<');
  auto texts = ui->BuildUi().Of<TextCommand>();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_FALSE(texts[0]->glyphs.empty());
}

TEST_F(Pointer, MissingArtIsDrawnAsTheNamedSprite) {
  buttonRect->gameObject()->GetComponent<Image>()->SetSprite("NoSuchArt");
  auto sprites = ui->BuildUi().Of<SpriteCommand>();
  // The button's Image is the only sprite in the scene. Its command keeps the unknown name and
  // asks for a label instead of being left out.
  ASSERT_EQ(sprites.size(), 1u);
  EXPECT_EQ(sprites[0]->sprite, "NoSuchArt");
  EXPECT_TRUE(sprites[0]->showLabel);
  EXPECT_FALSE(ui->renderer().sprites().HasArt("NoSuchArt"));
  runtime.Tick();
  ASSERT_NE(ui->headless(), nullptr);
  EXPECT_EQ(ui->headless()->lastFrame().Of<SpriteCommand>().size(), 1u) << "the frame reaches the renderer";
}

}  // namespace

// A run nobody watches draws no frames, yet a tap still finds what it lands on (laid out on the way) and an
// asked-for frame is still drawn.
TEST_F(Pointer, FramesLeftUndrawnStillTakeTapsAndDrawWhenAsked) {
  ui->SetDrawsEachFrame(false);
  HeadlessRenderer* renderer = ui->headless();
  ASSERT_NE(renderer, nullptr);
  // Earlier frames may already be counted, so the checks below compare with this number and not
  // with zero.
  const int before = renderer->framesEnded();
  buttonRect->SetAnchoredPosition({300, 0});  // moved after the last layout
  ui->pointer().Click({1260, 540});
  runtime.Tick();
  runtime.Tick();
  // The button's centre is now 960 + 300 = 1260. The tap finds it there although no frame was
  // drawn since the move, and it counts once over the two ticks.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(renderer->framesEnded(), before);
  ui->RenderFrame();
  EXPECT_EQ(renderer->framesEnded(), before + 1);
  ui->SetDrawsEachFrame(true);
  runtime.Tick();
  EXPECT_EQ(renderer->framesEnded(), before + 2);
}
