// The interface's small reusable pieces: the mask's touch filter, rectangle presets, the bounded list,
// the coin list's fold and the grade colours.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollRect.h"
#include "rewards/ChapterManager.h"
#include "rewards/ChapterSlot.h"
#include "ui/ColorManager.h"
#include "ui/ItemControllerLimited.h"
#include "ui/MaskRaycastBlocker.h"
#include "ui/RectAnchorExtensions.h"
#include "ui/UtilityButtons.h"

namespace {
using engine::Vector2;

// Each test builds one small interface piece by hand and checks it against worked numbers. The
// pieces are independent of one another, and what they share is the runtime, quiet logging and the
// static flag that hides completed chapters. Components that read their fields on activation are
// wired on an inactive object and then switched on, while the mask and the list are called
// directly.
class UiUtilityTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetQuiet(true); }
  // The flag is static, so a test that left it set would change the chapter list of the tests
  // after it.
  void TearDown() override { ChapterSlot::hideCompletedItems = false; }
  // The object is created with a RectTransform as its transform, which is what makes the downcast
  // valid.
  engine::RectTransform* Rect(const char* name, engine::Transform* parent = nullptr) {
    return static_cast<engine::RectTransform*>(&engine::GameObject::Create<engine::RectTransform>(name, parent)->transform());
  }
  engine::Runtime rt{std::make_unique<engine::FixedStepClock>(0.02)};
};

TEST_F(UiUtilityTest, TheMaskLetsTouchesThroughItsHoleOnly) {
  auto* mask = engine::GameObject::Create("Mask")->AddComponent<MaskRaycastBlocker>();
  // A width of 1000 and a height of 500 give an aspect of 2. The point (750, 250) is 0.75 across,
  // 0.25 from the centre and so on the circle's rim, while 751 is just beyond it. For (500, 312.5)
  // the height is 0.625, which is 0.125 off centre, and times the aspect that is again 0.25.
  mask->screenSize = {1000, 500};
  struct Case {
    const char* name;
    MaskShape shape;
    // Fractions of the screen: the centre in x and y, then the radius or half width, then the half
    // height of a rectangle. With a half height of 0.125 the rim lies at 0.625 of the height; y =
    // 320 is 0.64 and falls outside.
    engine::Vector4 hole;
    Vector2 point;
    bool blocked;
  } cases[] = {
      {"circle centre", MaskShape::Circle, {0.5f, 0.5f, 0.25f, 0}, {500, 250}, false},
      {"circle rim", MaskShape::Circle, {0.5f, 0.5f, 0.25f, 0}, {750, 250}, false},
      {"circle just outside", MaskShape::Circle, {0.5f, 0.5f, 0.25f, 0}, {751, 250}, true},
      {"circle rim, vertical (height scaled by the aspect)", MaskShape::Circle, {0.5f, 0.5f, 0.25f, 0}, {500, 312.5f},
       false},
      {"rect corner on the rim", MaskShape::Rect, {0.5f, 0.5f, 0.25f, 0.125f}, {750, 312.5f}, false},
      {"rect outside in y", MaskShape::Rect, {0.5f, 0.5f, 0.25f, 0.125f}, {500, 320}, true},
      {"rect without a height", MaskShape::Rect, {0.5f, 0.5f, 0.25f, 0}, {500, 250}, true},
      {"circle without a radius", MaskShape::Circle, {0.5f, 0.5f, 0, 0}, {500, 250}, true},
  };
  mask->maskMat = std::make_shared<MaskMaterial>();
  for (const Case& c : cases) {
    mask->maskShape = c.shape;
    mask->maskMat->_MaskPos = c.hole;
    // A true result means that the mask takes the touch, and false lets it pass to what lies
    // below.
    EXPECT_EQ(mask->IsRaycastLocationValid(c.point, nullptr), c.blocked) << c.name;
  }
  mask->maskMat = nullptr;
  // Without a material the mask blocks even the middle of the screen, and a screen width that is
  // not positive does the same below.
  EXPECT_TRUE(mask->IsRaycastLocationValid({500, 250}, nullptr)) << "no material";
  mask->maskMat = std::make_shared<MaskMaterial>();
  mask->screenSize = {-1, 500};
  EXPECT_TRUE(mask->IsRaycastLocationValid({500, 250}, nullptr)) << "no screen";
}

TEST_F(UiUtilityTest, AnchorPresetsSetTheirAnchorsAfterThePosition) {
  engine::RectTransform* parent = Rect("Parent");
  parent->SetSizeDelta({400, 200});
  struct Case {
    AnchorPresets preset;
    // The anchors expected, as fractions of the parent. Equal min and max pin the rectangle to a
    // point; where they differ it stretches along that axis.
    Vector2 min, max;
  } cases[] = {
      {AnchorPresets::TopLeft, {0, 1}, {0, 1}},           {AnchorPresets::TopCenter, {0.5f, 1}, {0.5f, 1}},
      {AnchorPresets::TopRight, {1, 1}, {1, 1}},          {AnchorPresets::MiddleLeft, {0, 0.5f}, {0, 0.5f}},
      {AnchorPresets::MiddleCenter, {0.5f, 0.5f}, {0.5f, 0.5f}}, {AnchorPresets::MiddleRight, {1, 0.5f}, {1, 0.5f}},
      {AnchorPresets::BottomLeft, {0, 0}, {0, 0}},        {AnchorPresets::BottonCenter, {0.5f, 0}, {0.5f, 0}},
      {AnchorPresets::BottomRight, {1, 0}, {1, 0}},       {AnchorPresets::VertStretchLeft, {0, 0}, {0, 1}},
      {AnchorPresets::VertStretchRight, {1, 0}, {1, 1}},  {AnchorPresets::VertStretchCenter, {0.5f, 0}, {0.5f, 1}},
      {AnchorPresets::HorStretchTop, {0, 1}, {1, 1}},     {AnchorPresets::HorStretchMiddle, {0, 0.5f}, {1, 0.5f}},
      {AnchorPresets::HorStretchBottom, {0, 0}, {1, 0}},  {AnchorPresets::StretchAll, {0, 0}, {1, 1}},
  };
  for (const Case& c : cases) {
    // A new child for each preset, so no anchor is left over from the case before.
    engine::RectTransform* rect = Rect("Child", parent);
    RectAnchorExtensions2::SetAnchor(*rect, c.preset, 7, -3);
    EXPECT_EQ(rect->anchorMin(), c.min) << static_cast<int>(c.preset);
    EXPECT_EQ(rect->anchorMax(), c.max) << static_cast<int>(c.preset);
  }
  // Kept out of the table because this preset leaves the anchors at the (0.5, 0.5) of a new
  // rectangle.
  engine::RectTransform* bottom = Rect("BottomStretch", parent);
  RectAnchorExtensions2::SetAnchor(*bottom, AnchorPresets::BottomStretch, 7, -3);
  EXPECT_EQ(bottom->anchorMin(), (Vector2{0.5f, 0.5f})) << "moves the position only";
  EXPECT_EQ(bottom->anchoredPosition(), (Vector2{7, -3}));

  engine::RectTransform* fill = Rect("Fill", parent);
  RectAnchorExtensions2::SetAnchor(*fill, AnchorPresets::StretchAll);
  RectAnchorExtensions::SetAll(*fill, 0, 0, 0, 0);
  EXPECT_EQ(fill->size(), (Vector2{400, 200})) << "a stretched rectangle with zero edges fills its parent";
  // The arguments run left, right, top, bottom. Right and top are negated in offsetMax, since a
  // positive edge moves inwards; the 400 by 200 parent would leave 370 by 130.
  RectAnchorExtensions::SetAll(*fill, 10, 20, 30, 40);
  EXPECT_EQ(fill->offsetMin(), (Vector2{10, 40}));
  EXPECT_EQ(fill->offsetMax(), (Vector2{-20, -30}));
}

TEST_F(UiUtilityTest, HiddenCompletedChaptersLeaveTheRestFromTheCurrentOne) {
  engine::GameObject::Create("ChapterManager")->AddComponent<ChapterManager>()->chapterIndex = 3;
  engine::RectTransform* view = Rect("List");
  view->SetSizeDelta({400, 300});
  auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->content = Rect("Content", view);
  auto* list = view->gameObject()->AddComponent<engine::RecyclingListView>();
  list->itemSize = 100;
  list->itemFactory = [](engine::Transform& content) {
    engine::GameObject* item = engine::GameObject::Create<engine::RectTransform>("Row", &content);
    item->AddComponent<ChapterSlot>();
    return item;
  };
  auto* limited = view->gameObject()->AddComponent<ItemControllerLimited>();
  limited->max = 10;
  // Set before Setup, which sizes the content from the filtered count: 10 chapters less the 3
  // before the current one leave 7 rows, and 7 times 100 is a height of 700.
  ChapterSlot::hideCompletedItems = true;
  list->Setup();
  EXPECT_EQ(limited->FilteredCount(), 7);
  EXPECT_FLOAT_EQ(scroll->content->sizeDelta().y, 700);
  std::vector<engine::GameObject*> items = list->items();
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items[0]->GetComponent<ChapterSlot>()->slotIdx, 3) << "display row 0 shows chapter 3";
  // The rows run from 0 to 6, so 7 is the first index past the end, and its item is switched off
  // instead of being given a chapter.
  limited->OnUpdateItem(7, items[0]);
  EXPECT_FALSE(items[0]->activeSelf()) << "past the count";

  ChapterSlot::hideCompletedItems = false;
  // With nothing hidden the count is 10 again, so the height becomes 1000 and row 0 goes back to
  // chapter 0. The items fetched earlier are still the list's rows, rebound in place.
  limited->SetScrollValue(10);
  limited->RefreshAll();
  EXPECT_EQ(items[0]->GetComponent<ChapterSlot>()->slotIdx, 0);
  EXPECT_FLOAT_EQ(scroll->content->sizeDelta().y, 1000);
}

TEST_F(UiUtilityTest, TheCoinListUnfoldsTo400AndFoldsTo45) {
  engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("CoinList");
  go->SetActive(false);
  auto* toggle = go->AddComponent<CoinListToggle>();
  toggle->toggleBtn = go->AddComponent<engine::Button>();
  toggle->rectTransform = static_cast<engine::RectTransform*>(&go->transform());
  go->SetActive(true);
  // Raises the click event directly, without a pointer. The list starts folded, so the first click
  // unfolds it; the width stays 520 both ways.
  toggle->toggleBtn->onClick.Invoke();
  EXPECT_EQ(toggle->rectTransform->sizeDelta(), (Vector2{520, 400}));
  EXPECT_TRUE(toggle->isToggle);
  toggle->toggleBtn->onClick.Invoke();
  EXPECT_EQ(toggle->rectTransform->sizeDelta(), (Vector2{520, 45}));
}

TEST_F(UiUtilityTest, ARepeatedGradeKeepsItsFirstColourAndAMissingOneIsWhite) {
  engine::GameObject* go = engine::GameObject::Create("Colors");
  go->SetActive(false);
  auto* colors = go->AddComponent<ColorManager>();
  // S is listed twice, red and then green, and the lookup below has to give red.
  colors->equipGradeColorList = {{{1, 0, 0, 1}, Dev::EquipItemGradeType::S}, {{0, 1, 0, 1}, Dev::EquipItemGradeType::S}};
  colors->petGradeColorList = {{{0, 0, 1, 1}, Dev::PetGradeType::UR}};
  // Capturing starts before activation, so a duplicate reported while the object is being enabled
  // is caught as well.
  engine::LogCapture log;
  go->SetActive(true);
  EXPECT_EQ(colors->GetColorByGradeType(Dev::EquipItemGradeType::S), (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(colors->GetPetColorByGradeType(Dev::PetGradeType::UR), (engine::Color{0, 0, 1, 1}));
  EXPECT_EQ(colors->GetColorByGradeType(Dev::EquipItemGradeType::E), engine::Color::white());
  // One line for the repeated S and one for the missing E, in that order; the lookups that succeed
  // log nothing.
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0].text, "중복된 등급 타입 발견: S");
  EXPECT_EQ(log.lines()[1].text, "해당 등급 타입의 색상을 찾을 수 없습니다: E");
}

}  // namespace
