// Where nested anchors and layout groups put rectangles on the screen, and that hit-testing finds them there.

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;
using engine::testing::ExpectRectNear;
using engine::testing::Placement;

namespace {

class Layout : public engine::testing::UiScene {};

struct Case {
  const char* name;
  Vector2 screen;
  std::function<RectTransform*(Layout&)> build;  // returns the rectangle to check
  Rect expected;                                  // screen pixels, origin lower-left
};

// Lets the captureless builders below make objects through the fixture they are handed. Positional
// placements list minimum anchor, maximum anchor, pivot, size and position; an omitted anchor or
// pivot means the centre.
RectTransform* MakeIn(Layout& f, const char* n, RectTransform* parent, const Placement& p, bool image = true) {
  return f.Make(n, parent, p, image);
}

// A bare container without an Image: it is neither drawn nor hit, so hits inside it go to its
// children or to nothing.
RectTransform* Group(Layout& f, Placement p) { return MakeIn(f, "Group", nullptr, p, false); }

// Expected rectangles follow from the screen size: the centred 200 by 100 child starts at 960 -
// 100 = 860 and 540 - 50 = 490, and the top-left one has its bottom at 1080 - 20 - 50 = 1010.
const Case kCases[] = {
    {"centred child", {1920, 1080}, [](Layout& f) { return MakeIn(f, "A", nullptr, {.size = {200, 100}}); },
     {860, 490, 200, 100}},
    {"top-left anchor and pivot", {1920, 1080},
     [](Layout& f) { return MakeIn(f, "A", nullptr, {{0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -20}}); },
     {10, 1010, 100, 50}},
    {"stretched with offsets", {1920, 1080},
     [](Layout& f) {
       RectTransform* rt = MakeIn(f, "A", nullptr, {});
       // The anchors come first because the offsets are measured from them. The edges end up at 10
       // and 20 on the lower left and at 1920 - 30 = 1890 and 1080 - 40 = 1040 on the upper right,
       // which gives 1880 by 1020.
       rt->SetAnchor(AnchorPreset::StretchAll);
       rt->SetOffsetMin({10, 20});
       rt->SetOffsetMax({-30, -40});
       return rt;
     },
     {10, 20, 1880, 1020}},
    {"vertical stretch inside a corner panel", {1920, 1080},
     [](Layout& f) {
       RectTransform* panel = MakeIn(f, "Panel", nullptr, {{1, 0}, {1, 0}, {1, 0}, {400, 300}, {-50, 50}});
       // The panel covers 1470 to 1870 by 50 to 350. Along the stretched axis the size is a
       // difference, so the height is 300 - 20 = 280, centred at y = 200; across it the width is
       // plainly 100, centred at x = 1670.
       return MakeIn(f, "A", panel, {{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {100, -20}, {0, 0}});
     },
     {1620, 60, 100, 280}},
    {"child of a half-scaled parent", {1920, 1080},
     [](Layout& f) {
       RectTransform* panel = MakeIn(f, "Panel", nullptr, {.size = {400, 400}});
       // The scale shrinks the panel about its central pivot to 860 to 1060 by 440 to 640. It
       // applies to the child too, whose 100 units become 50 pixels in the upper right corner.
       panel->SetLocalScale({0.5f, 0.5f, 1});
       return MakeIn(f, "A", panel, {{1, 1}, {1, 1}, {1, 1}, {100, 100}, {0, 0}});
     },
     {1010, 590, 50, 50}},
    {"canvas scaled to a 4K screen", {3840, 2160}, [](Layout& f) { return MakeIn(f, "A", nullptr, {.size = {200, 100}}); },
     {1720, 980, 400, 200}},
    {"pivot preset moves the rectangle, not the anchor", {1920, 1080},
     [](Layout& f) {
       RectTransform* rt = MakeIn(f, "A", nullptr, {.size = {200, 100}});
       // The anchored position stays (0, 0), so the lower left corner now sits on the anchor at
       // the centre of the screen and the rectangle shifts by half its size.
       rt->SetPivot(PivotPreset::BottomLeft);
       return rt;
     },
     {960, 540, 200, 100}},
    {"vertical group with padding and spacing", {1920, 1080},
     [](Layout& f) {
       RectTransform* g = Group(f, {{0, 1}, {0, 1}, {0, 1}, {300, 400}, {0, 0}});
       auto* v = g->gameObject()->AddComponent<VerticalLayoutGroup>();
       v->padding = {10, 10, 20, 20};
       v->spacing = 5;
       RectTransform* last = nullptr;
       // Each child takes 50 plus a spacing of 5. The third one's top is 1080 - 20 - 2 * 55 = 950
       // and its bottom 900; the left padding gives x = 10.
       for (const char* n : {"0", "1", "2"}) last = MakeIn(f, n, g, {.size = {100, 50}});
       return last;
     },
     {10, 900, 100, 50}},
    {"horizontal group centred", {1920, 1080},
     [](Layout& f) {
       RectTransform* g = Group(f, {.size = {300, 100}});
       auto* h = g->gameObject()->AddComponent<HorizontalLayoutGroup>();
       h->spacing = 10;
       h->childAlignment = TextAnchor::MiddleCenter;
       RectTransform* second = nullptr;
       // The row needs 3 * 50 + 2 * 10 = 170 of the 300, which leaves 65 on either side. It starts
       // at 810 + 65 = 875, and the second child at 875 + 60 = 935.
       for (int i = 0; i < 3; ++i) {
         RectTransform* c = MakeIn(f, "c", g, {.size = {50, 50}});
         if (i == 1) second = c;
       }
       return second;
     },
     {935, 515, 50, 50}},
    {"horizontal group controls and expands widths", {1920, 1080},
     [](Layout& f) {
       RectTransform* g = Group(f, {{0, 0}, {0, 0}, {0, 0}, {300, 100}, {0, 0}});
       auto* h = g->gameObject()->AddComponent<HorizontalLayoutGroup>();
       h->childControlWidth = h->childControlHeight = true;
       h->childForceExpandWidth = h->childForceExpandHeight = true;
       RectTransform* c = nullptr;
       // The children ask for no size of their own, so the whole 300 by 100 is spare room shared
       // out by the expand flags: 100 each, with the last starting at 200.
       for (int i = 0; i < 3; ++i) c = MakeIn(f, "c", g, {.size = {0, 0}});
       return c;
     },
     {200, 0, 100, 100}},
    {"grid with a fixed column count", {1920, 1080},
     [](Layout& f) {
       RectTransform* g = Group(f, {{0, 1}, {0, 1}, {0, 1}, {300, 300}, {0, 0}});
       auto* grid = g->gameObject()->AddComponent<GridLayoutGroup>();
       grid->spacing = {10, 10};
       grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
       grid->constraintCount = 2;
       RectTransform* c = nullptr;
       // With two columns the third cell opens the second row: its top is 1080 - 100 - 10 = 970
       // and its bottom 870. The grid gives the children its own cell size, left here at 100 by
       // 100.
       for (int i = 0; i < 3; ++i) c = MakeIn(f, "c", g, {});
       return c;
     },
     {0, 870, 100, 100}},
    {"size fitter follows its vertical group", {1920, 1080},
     [](Layout& f) {
       // The starting height of 10 is replaced by 3 * 50 + 2 * 5 = 160, growing down from the
       // pivot at the top. This group has an Image and is hit-tested at x = 150, beside its
       // children, which reach only to 100.
       RectTransform* g = MakeIn(f, "Group", nullptr, {{0, 1}, {0, 1}, {0, 1}, {300, 10}, {0, 0}});
       auto* v = g->gameObject()->AddComponent<VerticalLayoutGroup>();
       v->spacing = 5;
       g->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
       for (int i = 0; i < 3; ++i) MakeIn(f, "c", g, {.size = {100, 50}});
       return g;
     },
     {0, 920, 300, 160}},
    {"group re-arranges when a child is switched off", {1920, 1080},
     [](Layout& f) {
       RectTransform* g = Group(f, {{0, 1}, {0, 1}, {0, 1}, {300, 400}, {0, 0}});
       g->gameObject()->AddComponent<VerticalLayoutGroup>();
       RectTransform* first = MakeIn(f, "0", g, {.size = {100, 50}});
       RectTransform* second = MakeIn(f, "1", g, {.size = {100, 50}});
       // Laying out first puts the second child below the first, at 980. Only then does switching
       // the first one off prove that the group moves it up to 1030.
       UiSystem::Get().UpdateLayout();
       first->gameObject()->SetActive(false);
       return second;
     },
     {0, 1030, 100, 50}},
};

TEST_F(Layout, NestedAnchorsAndGroupsPlaceRectanglesAndHitTestingFindsThem) {
  for (const Case& c : kCases) {
    Screen::SetResolution(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    // Destroy takes effect at a tick, so the previous case's objects are still there during this
    // round. Switching them off at once keeps them out of layout and hit tests. The list is copied
    // so that the walk does not depend on the live one.
    for (Transform* t : std::vector<Transform*>(root->children())) {
      t->gameObject()->SetActive(false);
      GameObject::Destroy(t->gameObject());
    }
    RectTransform* rt = c.build(*this);
    ui->UpdateLayout();
    ui->UpdateLayout();  // a size that follows its content settles on the second pass
    ExpectRectNear(ScreenRect(*rt), c.expected, c.name);
    // A bare group has nothing to hit, so only cases with an Image are hit-tested: at the centre,
    // and two pixels past the right edge, where some other object or nothing may answer.
    if (rt->gameObject()->GetComponent<Image>()) {
      EXPECT_EQ(EventSystem::ObjectAt(c.expected.center()), rt->gameObject()) << c.name;
      EXPECT_NE(EventSystem::ObjectAt({c.expected.xMax() + 2, c.expected.center().y}), rt->gameObject()) << c.name;
    }
    runtime.Tick();  // destroys the case's objects
  }
}

TEST_F(Layout, SetAllZeroOffsetsFillTheParentExactly) {
  RectTransform* panel = Make("Panel", nullptr, {.size = {500, 300}, .position = {100, 50}});
  // The size and position given here are deliberately uneven: with stretched anchors, setting both
  // offsets to zero must wipe them out and leave exactly the parent's rectangle.
  RectTransform* fill = Make("Fill", panel, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {37, 12}, {3, 4}});
  fill->SetOffsetMin({0, 0});
  fill->SetOffsetMax({0, 0});
  ExpectRectNear(ScreenRect(*fill), ScreenRect(*panel), "stretched child");
}

TEST_F(Layout, LocalPositionWrittenFromOutsideMovesTheAnchoredPosition) {
  RectTransform* a = Make("A", nullptr, {.size = {100, 100}, .position = {40, 30}});
  ui->UpdateLayout();
  // Parent pivot and child anchor are both central, so local zero is also anchored zero. The old
  // (40, 30) must not come back at the next layout.
  a->SetLocalPosition({0, 0, 0});
  EXPECT_EQ(a->anchoredPosition(), Vector2(0, 0));
  // Puts the centre of the 100 by 100 rectangle on the lower left corner of the screen, so it
  // starts at -50 on both axes.
  a->SetAnchoredPosition({-960, -540});
  ExpectRectNear(ScreenRect(*a), {-50, -50, 100, 100}, "anchored after a local write");
}

TEST_F(Layout, NothingChangedReusesTheFrameAndAChangeRebuildsIt) {
  RectTransform* a = Make("A", nullptr, {});
  ui->UpdateLayout();
  ui->UpdateLayout();
  // Read after two passes, so that the new object has been taken in and a further pass has no
  // reason to build.
  int builds = ui->uiBuilds();
  ui->UpdateLayout();
  EXPECT_EQ(ui->uiBuilds(), builds) << "an unchanged UI is not rebuilt";
  a->gameObject()->GetComponent<Image>()->SetColor(Color::red());
  ui->BuildUi();
  EXPECT_EQ(ui->uiBuilds(), builds + 1);
  a->SetSizeDelta({300, 300});
  // There is no UpdateLayout after the resize, so ScreenRect has to reflect the new size by
  // itself: 960 - 150 = 810 and 540 - 150 = 390.
  ExpectRectNear(ScreenRect(*a), {810, 390, 300, 300}, "resized");
}

// A hit-test or layout request walks the UI again only when more than looks changed, and a hit-test only
// when the change can reach something to hit; the draw list follows every change. The hit-test after each
// change must see it (a change taken for a look would leave it stale).
TEST_F(Layout, OnlyChangesOfShapeOrHitsWalkTheUiForAHitTest) {
  // Handles to the objects that a change may touch. They are made anew for each change, so the
  // references are valid only within one round of the loop.
  struct Pieces {
    RectTransform& target;  // hit at the centre of the screen
    RectTransform& fitted;  // a text a size fitter follows
    RectTransform& coin;    // nothing to hit in it, no layout around it
    GameObject& world;      // an object of the field, outside the UI
  };
  // One change to a settled scene and what the next hit-test should do about it. The two flags are
  // independent: the fitted text causes a walk although the target is still hit.
  struct Change {
    const char* name;
    bool walks;     // a hit-test after it walks the UI again
    bool stillHit;  // the target is still what the centre hits
    std::function<void(Pieces&)> apply;
  };
  const Change kChanges[] = {
      {"colour", false, true, [](Pieces& p) { p.target.gameObject()->GetComponent<Image>()->SetColor(Color::red()); }},
      {"sprite and fill", false, true,
       [](Pieces& p) {
         auto* image = p.target.gameObject()->GetComponent<Image>();
         image->SetSprite("Other");
         // A quarter fill is only drawn differently; the hit area remains the whole rectangle.
         image->SetFillAmount(0.25f);
       }},
      {"fade and interactable of a group", false, true,
       [](Pieces& p) {
         auto* group = p.target.gameObject()->GetComponent<CanvasGroup>();
         group->SetAlpha(0.5f);
         // An object in a non-interactable group is still found by a hit-test. It merely does not
         // react to the click, so this needs no walk.
         group->SetInteractable(false);
       }},
      {"text that nothing lays out", false, true,
       [](Pieces& p) { p.target.GetComponentInChildren<Text>()->SetText("a longer label"); }},
      {"something with nothing to hit moves over the target", false, true,
       [](Pieces& p) { p.coin.SetAnchoredPosition({0, 0}); }},
      {"something with nothing to hit grows", false, true, [](Pieces& p) { p.coin.SetSizeDelta({900, 900}); }},
      {"something with nothing to hit is switched off and on", false, true,
       [](Pieces& p) {
         p.coin.gameObject()->SetActive(false);
         p.coin.gameObject()->SetActive(true);
       }},
      {"an object of the field is switched off and moved under another", false, true,
       [](Pieces& p) {
         // The object is outside the canvas, so switching it off and taking it from its parent
         // must not make the hit-test walk the UI.
         p.world.SetActive(false);
         p.world.transform().SetParent(nullptr);
       }},
      {"text a size fitter follows", true, true,
       [](Pieces& p) { p.fitted.gameObject()->GetComponent<Text>()->SetText("a much longer label here"); }},
      {"moved away", true, false, [](Pieces& p) { p.target.SetAnchoredPosition({500, 0}); }},
      {"no raycast target", true, false,
       [](Pieces& p) { p.target.gameObject()->GetComponent<Image>()->SetRaycastTarget(false); }},
      {"something to hit appears on the coin", true, false,
       [](Pieces& p) {
         // The move alone would need no walk, as the coin cannot be hit. Becoming a raycast target
         // does, and since the coin is a later sibling of the target it now covers the centre.
         p.coin.SetAnchoredPosition({0, 0});
         p.coin.gameObject()->GetComponent<Image>()->SetRaycastTarget(true);
       }},
      {"group no longer blocks", true, false,
       [](Pieces& p) { p.target.gameObject()->GetComponent<CanvasGroup>()->SetBlocksRaycasts(false); }},
  };
  for (const Change& c : kChanges) {
    for (Transform* t : std::vector<Transform*>(root->children())) {
      t->gameObject()->SetActive(false);
      GameObject::Destroy(t->gameObject());
    }
    // The objects marked above go away here, before the new ones are made and before builds are
    // counted.
    runtime.Tick();
    RectTransform* target = Make("Target", nullptr, {.size = {200, 100}});
    target->gameObject()->AddComponent<CanvasGroup>();
    Text* label = Make("Label", target, {}, false)->gameObject()->AddComponent<Text>();
    label->SetText("label");
    // The label lies over the target's centre, so it must not take the hit itself.
    label->SetRaycastTarget(false);
    // Placed 300 above the centre, so its width can grow without ever covering the point that is
    // tested.
    RectTransform* fitted = Make("Fitted", nullptr, {.size = {10, 40}, .position = {0, 300}}, false);
    fitted->gameObject()->AddComponent<Text>()->SetText("short");
    fitted->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    RectTransform* coin = Make("Coin", nullptr, {.size = {50, 50}, .position = {-600, -300}});
    coin->gameObject()->GetComponent<Image>()->SetRaycastTarget(false);
    GameObject* world = GameObject::Create("Monster");
    GameObject::Create("Weapon")->transform().SetParent(&world->transform());
    ui->UpdateLayout();
    ui->UpdateLayout();
    const float fittedWidth = ScreenRect(*fitted).width;
    ASSERT_EQ(EventSystem::ObjectAt({960, 540}), target->gameObject()) << c.name;
    // Read after the first hit-test, so that a build caused by that test is not counted against
    // the change.
    const int builds = ui->uiBuilds();

    Pieces pieces{*target, *fitted, *coin, *world->transform().children().front()->gameObject()};
    c.apply(pieces);
    // This hit-test is what sets off a walk, so it has to run before the build count is compared.
    EXPECT_EQ(EventSystem::ObjectAt({960, 540}) == target->gameObject(), c.stillHit) << c.name;
    EXPECT_EQ(ui->uiBuilds() > builds, c.walks) << c.name;
    if (std::string(c.name) == "text a size fitter follows") {
      EXPECT_GT(ScreenRect(*fitted).width, fittedWidth) << c.name;
    }
    if (!c.walks) {
      // A change that the hit-test could ignore is still pending for drawing, so asking for the
      // draw list must build now.
      ui->BuildUi();
      EXPECT_GT(ui->uiBuilds(), builds) << c.name << ": the draw list follows the change";
    }
    GameObject::Destroy(world);
  }
}

// In a row laid out by size, a member with nothing to hit still moves the one after it: switching it off or
// resizing it must reach the next hit-test.
TEST_F(Layout, AnEmptyRowMemberMovesTheButtonAfterItForAHitTest) {
  RectTransform* row = Make("Row", nullptr, {.size = {600, 100}}, false);
  auto* layout = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  layout->childAlignment = TextAnchor::MiddleLeft;
  RectTransform* spacer = Make("Spacer", row, {.size = {200, 100}}, false);
  RectTransform* button = Make("Button", row, {.size = {100, 100}});
  // Calling this brings the layout up to date. The hit tests after each change therefore run
  // before it is called again, or they would no longer show that a hit-test notices the change by
  // itself.
  auto centre = [&] {
    ui->UpdateLayout();
    Rect r = ScreenRect(*button);
    return Vector2{r.x + r.width / 2, r.y + r.height / 2};
  };
  // The row starts at 960 - 300 = 660 and the spacer takes 200, so the button spans 860 to 960
  // with its centre at 910.
  const Vector2 first = centre();
  EXPECT_EQ(EventSystem::ObjectAt(first), button->gameObject());
  spacer->gameObject()->SetActive(false);
  EXPECT_EQ(EventSystem::ObjectAt(first), nullptr) << "the button moved into the spacer's place";
  // Without the spacer the button starts at 660 and its centre is 710. The row has no Image, so
  // the old place hits nothing.
  EXPECT_EQ(EventSystem::ObjectAt(first - Vector2{200, 0}), button->gameObject());
  spacer->gameObject()->SetActive(true);
  // The button now starts at 660 + 300 = 960, which puts its centre at 1010, 100 to the right of
  // where it began.
  spacer->SetSizeDelta({300, 100});
  EXPECT_EQ(EventSystem::ObjectAt(first + Vector2{100, 0}), button->gameObject()) << "the wider spacer pushed it on";
  EXPECT_NEAR(centre().x, first.x + 100, 0.01f);
}

TEST_F(Layout, DrawOrderFollowsSiblingOrderAndCanvasSortOrder) {
  RectTransform* back = Make("Back", nullptr, {.size = {400, 400}});
  RectTransform* front = Make("Front", nullptr, {.size = {400, 400}});
  back->gameObject()->GetComponent<Image>()->SetSprite("BackArt");
  front->gameObject()->GetComponent<Image>()->SetSprite("FrontArt");
  // Lists the sprite names in drawing order, so the last name is the one on top.
  auto order = [&] {
    std::vector<std::string> names;
    for (auto* s : ui->BuildUi().Of<SpriteCommand>()) names.push_back(s->sprite);
    return names;
  };
  EXPECT_EQ(order(), (std::vector<std::string>{"BackArt", "FrontArt"}));
  EXPECT_EQ(EventSystem::ObjectAt({960, 540}), front->gameObject());
  // Being first among its siblings means being drawn first, so the hit at the shared centre passes
  // to the other rectangle as well.
  front->SetAsFirstSibling();
  EXPECT_EQ(order(), (std::vector<std::string>{"FrontArt", "BackArt"}));
  EXPECT_EQ(EventSystem::ObjectAt({960, 540}), back->gameObject());

  // A second canvas with a higher sort order draws over the first, whatever its creation order.
  GameObject* top = GameObject::Create<RectTransform>("Top");
  top->AddComponent<Canvas>()->sortingOrder = 5;
  // The canvas made first gets the higher order, 10 against 5, so its sprites come last although
  // the other canvas is newer. The list begins with TopArt and ends with BackArt.
  canvas->sortingOrder = 10;
  GameObject* img = GameObject::Create<RectTransform>("TopImage", &top->transform());
  img->AddComponent<Image>()->SetSprite("TopArt");
  EXPECT_EQ(order().back(), "BackArt");
  EXPECT_EQ(order().front(), "TopArt");
}

TEST_F(Layout, WorldToCanvasPositionPutsTheScreenCentreAtZero) {
  PerspectiveCamera cam;
  // Ten units in front of the camera lies the world origin, straight ahead, so it must map to the
  // middle of the canvas, which is zero in canvas coordinates.
  cam.position = {0, 0, -10};
  Vector2 canvasSize = root->rect().size();
  Vector2 centre = WorldToCanvasPosition(cam, {0, 0, 0}, canvasSize);
  EXPECT_NEAR(centre.x, 0, 1e-3f);
  EXPECT_NEAR(centre.y, 0, 1e-3f);
  // The z of 10 is the distance from the camera, which gives a point in the plane z = 0. The lower
  // left of the screen must come back as minus half the canvas size on both axes.
  Vector3 lowerLeft = cam.ScreenToWorldPoint({0, 0, 10});
  Vector2 corner = WorldToCanvasPosition(cam, lowerLeft, canvasSize);
  EXPECT_NEAR(corner.x, -canvasSize.x / 2, 0.05f);
  EXPECT_NEAR(corner.y, -canvasSize.y / 2, 0.05f);
}

TEST_F(Layout, CameraCanvasConvertsScreenPointsThroughTheCamera) {
  PerspectiveCamera cam;
  // Away from the origin, so that a conversion that ignored the camera's position would miss the
  // rectangle.
  cam.position = {3, 2, -10};
  // The lambda holds its own copy of the camera, so it does not depend on the local variable, and
  // later changes to cam would not reach the canvas.
  ui->SetFieldCameraProvider([cam] { return std::optional<PerspectiveCamera>(cam); });
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  RectTransform* a = Make("A", nullptr, {{0, 0}, {0, 0}, {0, 0}, {200, 100}, {100, 100}});
  ui->UpdateLayout();
  // The rectangle covers 100 to 300 by 100 to 200 in screen pixels, so (200, 150) is its centre
  // even though the canvas now stands in front of the camera.
  EXPECT_EQ(EventSystem::ObjectAt({200, 150}), a->gameObject());
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*a, {200, 150}, canvas->worldCamera(), local));
  // Local points are measured from the pivot, here the lower left corner: 200 - 100 = 100 and 150
  // - 100 = 50. The tolerance leaves room for rounding on the way through the camera.
  EXPECT_NEAR(local.x, 100, 0.5f);
  EXPECT_NEAR(local.y, 50, 0.5f);
}

}  // namespace
