/*
 * Builds the chapter screen in code and switches between its two reward ladders. Build makes both
 * pages inactive with empty lists; OnEnable wires the buttons once and opens the chapter tab, and
 * ShowTab then sizes and refreshes the list being shown. Both pages come from the same templates
 * and differ only in the slot type of their rows. The filter button keeps no state of its own: it
 * flips the flag held by ChapterSlot and draws it.
 */
#include "rewards/PopUp_Full_Chapter.h"

#include "engine/ui/RecyclingListView.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Pooling.h"
#include "rewards/ChapterSlot.h"
#include "rewards/PoolReturn.h"
#include "ui/ItemControllerLimited.h"
#include "ui/UiBuilder.h"

using engine::AnchorPreset;
using engine::Color;
using engine::PivotPreset;
using engine::RectTransform;

// ---- the filter

void ChapterFilterButton::Start() {
  // The listener is added only if none is there, and the picture is then set from the flag, which
  // may already be on from an earlier use.
  if (filterButton && filterButton->onClick.listenerCount() == 0) filterButton->onClick.AddListener([this] { Toggle(); });
  Refresh();
}

void ChapterFilterButton::Toggle() {
  // The change goes through the setter rather than straight to the flag; the picture is redrawn
  // afterwards from the new value.
  ChapterSlot::SetHideCompletedItems(!ChapterSlot::hideCompletedItems);
  Refresh();
}

void ChapterFilterButton::Refresh() {
  if (buttonImage) buttonImage->SetEnabled(ChapterSlot::hideCompletedItems);
}

// ---- the screen

void PopUp_Full_Chapter::OnEnable() {
  // A pooled screen is enabled again on each opening. The flag keeps its listeners from piling up,
  // which would make one tap run a handler several times.
  if (!wired_) {
    wired_ = true;
    if (chapterTabBtn) chapterTabBtn->onClick.AddListener([this] { ShowTab(ChapterManager::Ladder::Chapter); });
    if (levelTabBtn) levelTabBtn->onClick.AddListener([this] { ShowTab(ChapterManager::Ladder::Level); });
    if (closeBtn) closeBtn->onClick.AddListener([this] { ReturnToPool(*this, pooling.get()); });
  }
  // Each opening starts on the chapter tab, whichever tab was showing at closing.
  ShowTab(ChapterManager::Ladder::Chapter);
}

ItemControllerLimited* PopUp_Full_Chapter::List(ChapterManager::Ladder ladder) const {
  // Can be null when the list was never set, which ShowTab checks for.
  return (ladder == ChapterManager::Ladder::Chapter ? chapterList : levelList).get();
}

void PopUp_Full_Chapter::ShowTab(ChapterManager::Ladder ladder) {
  shown_ = ladder;
  // Exactly one of the two pages is active after these lines.
  if (chapterPage) chapterPage->SetActive(ladder == ChapterManager::Ladder::Chapter);
  if (levelPage) levelPage->SetActive(ladder == ChapterManager::Ladder::Level);
  if (ItemControllerLimited* list = List(ladder)) {
    // The row count is read anew at each showing, so a ladder that has changed since is picked up.
    // Only the shown list is sized; the other waits until its own tab is opened. The count is set
    // before the reset and the refresh so that both work with the new length.
    list->SetScrollValue(static_cast<int>(ChapterManager::Rows(ladder).size()));
    list->ResetScroll();
    list->RefreshAll();
  }
}

namespace {
constexpr Color kSheet{0.1f, 0.11f, 0.17f, 0.97f};
constexpr Color kRow{0.2f, 0.26f, 0.4f, 1};
constexpr Color kTab{0.22f, 0.38f, 0.72f, 1};
constexpr Color kClaim{0.85f, 0.6f, 0.1f, 1};
constexpr float kRowHeight = 150;

// One row: number, reward picture and text, the state line and the bar, the claim button and its dot.
template <class Slot>
engine::GameObject* BuildRow(engine::Transform& content) {
  // The slot type must offer the fields filled below, from idxTmp to redDotGo; that is all the two
  // ladders' rows need to share here.
  engine::GameObject* go = engine::GameObject::Create<RectTransform>("Row", &content);
  go->SetActive(false);  // its fields are set before it first wakes
  auto* rect = static_cast<RectTransform*>(&go->transform());
  rect->SetSizeDelta({-40, kRowHeight});  // the list stretches it across, less the margins
  // A gap between the rows: the background is a little shorter than the row.
  UiBuilder::Panel(UiBuilder::Place("Back", rect, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, -10}, {0, 0}), kRow)
      ->SetRaycastTarget(false);
  auto* slot = go->AddComponent<Slot>();
  // The columns run from the left: the number spans 10 to 140, the picture 150 to 240, and the
  // texts and the bar start at 260.
  RectTransform* idx = UiBuilder::Place("idxTmp", rect, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {130, 80}, {10, 0});
  slot->idxTmp = UiBuilder::Label(idx, "", 38, engine::TextAlign::Center, 2);
  RectTransform* icon = UiBuilder::Place("rewardImg", rect, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {90, 90}, {150, 0});
  slot->rewardImg = UiBuilder::Panel(icon, Color::white());
  slot->rewardImg->SetRaycastTarget(false);
  RectTransform* reward = UiBuilder::Place("rewardTmp", rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {560, 56}, {260, -8});
  slot->rewardTmp = UiBuilder::Label(reward, "", 32, engine::TextAlign::Left, 2);
  // Measured from the row's top, this line ends at 112 and the bar starts at 150 - 28 = 122, so a
  // taller text here would soon touch the bar.
  RectTransform* desc = UiBuilder::Place("desc", rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {560, 50}, {260, -62});
  slot->desc = UiBuilder::Label(desc, "", 28, engine::TextAlign::Left, 2);
  RectTransform* bar = UiBuilder::Place("stageSlider", rect, AnchorPreset::BottomLeft, PivotPreset::BottomLeft, {560, 16}, {260, 12});
  UiBuilder::Panel(bar, Color{0.12f, 0.12f, 0.16f, 1})->SetRaycastTarget(false);
  RectTransform* fill = UiBuilder::Place("stageSliderImg", bar, AnchorPreset::StretchAll, PivotPreset::MiddleLeft, {0, 0}, {0, 0});
  engine::Image* fillImg = UiBuilder::Panel(fill, Color{0.35f, 0.8f, 0.35f, 1});
  fillImg->SetRaycastTarget(false);
  // The fill spans the whole bar, and progress is drawn as a horizontal share of the picture, so
  // the rectangle never needs resizing.
  fillImg->SetType(engine::ImageType::Filled);
  fillImg->SetFillMethod(engine::FillMethod::Horizontal);
  slot->stageSliderImg = fillImg;
  slot->getBtn = UiBuilder::Button(rect, "getBtn", "", AnchorPreset::MiddleRight, {220, 100}, {-125, 0}, kClaim, 0.3f);
  UiBuilder::Caption(&slot->getBtn->transform(), "받기", "Claim", 34)->SetBold(true);
  RectTransform* dot = UiBuilder::Place("RedDot", &slot->getBtn->transform(), AnchorPreset::TopRight, PivotPreset::MiddleCenter,
                                        {30, 30}, {-8, -8});
  // The dot overlaps the button's corner, so it must not catch taps meant for the button.
  UiBuilder::Panel(dot, Color{0.9f, 0.12f, 0.12f, 1})->SetRaycastTarget(false);
  slot->redDotGo = dot->gameObject();
  go->SetActive(true);
  return go;
}

// A page: a masked scroll view whose recycled rows are bounded by the ladder's row count.
template <class Slot>
ItemControllerLimited* BuildPage(RectTransform& sheet, const char* name, engine::GameObject*& page) {
  RectTransform* root = UiBuilder::Place(name, &sheet, AnchorPreset::TopCenter, PivotPreset::TopCenter, {1140, 760}, {0, -200});
  page = root->gameObject();
  // Kept inactive while it is built; ShowTab activates it. Height 760 gives room for five whole
  // rows of 150.
  page->SetActive(false);
  RectTransform* view = UiBuilder::Place("List", root, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  UiBuilder::Panel(view, Color{0.06f, 0.07f, 0.11f, 1});
  // The list receives the row builder as a function and makes its rows through it, so the slot
  // type is fixed here by the template argument.
  return ItemControllerLimited::Build(*view, kRowHeight, 0, &BuildRow<Slot>);  // sized to its ladder when shown
}
}  // namespace

void PopUp_Full_Chapter::Build(engine::GameObject& go) {
  auto& rect = static_cast<RectTransform&>(go.transform());
  rect.SetSizeDelta({1200, 1100});
  UiBuilder::Panel(&rect, kSheet);
  auto* screen = go.AddComponent<PopUp_Full_Chapter>();
  RectTransform* title = UiBuilder::Place("Title", &rect, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 100}, {0, 0});
  UiBuilder::Caption(title, "챕터", "Chapters", 48)->SetBold(true);
  screen->chapterTabBtn = UiBuilder::Button(&rect, "Btn_ChapterTab", "", AnchorPreset::TopLeft, {300, 80}, {180, -140}, kTab, 0.3f);
  UiBuilder::Caption(&screen->chapterTabBtn->transform(), "챕터 보상", "Chapter rewards", 32)->SetBold(true);
  // The tabs are 300 wide and stand 320 apart, which leaves a gap of 20.
  screen->levelTabBtn = UiBuilder::Button(&rect, "Btn_LevelTab", "", AnchorPreset::TopLeft, {300, 80}, {500, -140}, kTab, 0.3f);
  UiBuilder::Caption(&screen->levelTabBtn->transform(), "레벨 보상", "Level rewards", 32)->SetBold(true);
  engine::GameObject* chapterPage = nullptr;
  engine::GameObject* levelPage = nullptr;
  // BuildPage hands the page back through its last argument, so the pages can only be stored after
  // both calls.
  screen->chapterList = BuildPage<ChapterSlot>(rect, "ChapterPage", chapterPage);
  screen->levelList = BuildPage<LvRewardSlot>(rect, "LevelPage", levelPage);
  screen->chapterPage = chapterPage;
  screen->levelPage = levelPage;
  // The filter stands on the chapter page, above its list.
  RectTransform* filter = UiBuilder::Place("ChapterFilterButton", &chapterPage->transform(), AnchorPreset::TopRight,
                                           PivotPreset::BottomRight, {280, 70}, {0, 10});
  UiBuilder::Panel(filter, Color{0.3f, 0.35f, 0.45f, 1});
  // The page is still inactive, so the component does not start before its button is set on the
  // next line. As a child of that page, the filter also disappears with the level tab.
  auto* filterButton = filter->gameObject()->AddComponent<ChapterFilterButton>();
  filterButton->filterButton = filter->gameObject()->AddComponent<engine::Button>();
  RectTransform* mark = UiBuilder::Place("buttonImage", filter, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {40, 40}, {12, 0});
  filterButton->buttonImage = UiBuilder::Panel(mark, Color{0.35f, 0.8f, 0.35f, 1});
  filterButton->buttonImage->SetRaycastTarget(false);
  // Stretched to 280 - 60 = 220 wide and shifted right by 30, the caption spans 60 to 280 and
  // clears the mark, which ends at 52.
  RectTransform* caption = UiBuilder::Place("buttonText", filter, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {-60, 0}, {30, 0});
  filterButton->buttonText = UiBuilder::Caption(caption, "완료 숨기기", "Hide claimed", 28);
  screen->closeBtn = UiBuilder::Button(&rect, "Btn_Close", "X", AnchorPreset::TopRight, {84, 84}, {-54, -52},
                                       Color{0.7f, 0.2f, 0.2f, 1}, 0.5f);
  // The close button uses this handle; without it the screen would only be hidden.
  auto* pooling = ::AddUiPooling(go);
  screen->pooling = pooling;
}
