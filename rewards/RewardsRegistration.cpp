/*
 * Builds the reward screens in code and hooks the reward features into the game's registries.
 * RegisterRewards hands PoolSoManager a template name with a builder function, gives RunReport
 * functions that read counters, and lists the managers SceneSteps adds for the "Game" scene. The
 * builders run later, when a template is needed: each receives an object, adds its view component,
 * creates the child widgets and stores their pointers in the view's fields. The small helpers keep
 * sheets, buttons and quest slots alike across screens. Texts that change at run time start empty
 * here.
 */
#include "rewards/RewardsRegistration.h"

#include "rewards/SellGoldFx.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "foundation/PoolSoManager.h"
#include "foundation/Pooling.h"
#include "foundation/SceneSteps.h"
#include "rewards/AchManager.h"
#include "rewards/AttendanceManager.h"
#include "rewards/DailyRewardManager.h"
#include "rewards/ChapterManager.h"
#include "rewards/DailyQuestManager.h"
#include "rewards/IdleRewardManager.h"
#include "rewards/ItemResult.h"  // dungeon result entries
#include "rewards/MissionManager.h"
#include "rewards/PassAchManager.h"
#include "rewards/PassViews.h"
#include "rewards/PlayFabInventory.h"
#include "rewards/PlayTimeTracker.h"
#include "rewards/QuestViews.h"
#include "rewards/PoolReturn.h"
#include "rewards/Popup_Attendance.h"
#include "rewards/Popup_Reward.h"
#include "rewards/PopUp_FullPost.h"
#include "rewards/Popup_full_Coupon.h"
#include "rewards/Popup_idle_reward.h"
#include "rewards/PopUp_Full_Chapter.h"
#include "rewards/PopUp_Full_Scout.h"
#include "rewards/RankRewardManager.h"
#include "rewards/RewardViews.h"
#include "rewards/Ui_Popup_Reward.h"
#include "rewards/ScoutManager.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/RunReport.h"
#include "ui/UiBuilder.h"

namespace {
// The shared reward popup: a dark panel that closes on a tap, its rows in a grid of four and the time bar.
void BuildPopupReward(engine::GameObject& go) {
  // The cast is unchecked, so the object handed to a builder must have been created with a
  // RectTransform.
  auto& rect = static_cast<engine::RectTransform&>(go.transform());
  rect.SetSizeDelta({980, 620});
  go.AddComponent<engine::Image>()->SetColor(engine::Color{0.05f, 0.05f, 0.1f, 0.85f});
  auto* popup = go.AddComponent<Popup_Reward>();
  // The button sits on the panel object itself, next to its image, so the whole panel is the tap
  // area and not a small corner.
  popup->poolingBtn = go.AddComponent<engine::Button>();
  engine::GameObject* rows = engine::GameObject::Create<engine::RectTransform>("tran", &go.transform());
  static_cast<engine::RectTransform&>(rows->transform()).SetSizeDelta({940, 540});
  auto* grid = rows->AddComponent<engine::GridLayoutGroup>();
  // Four cells of 220 with three gaps of 10 take 910 of the 940 width, and two rows take 450 of
  // the 540 height. A wider cell or a fifth column would run over the edge.
  grid->cellSize = {220, 220};
  grid->spacing = {10, 10};
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 4;
  grid->childAlignment = engine::TextAnchor::UpperCenter;
  // The rows are not made here; tran is the parent under which they belong, so that the grid
  // places them.
  popup->tran = &rows->transform();
  engine::GameObject* bar = engine::GameObject::Create<engine::RectTransform>("slider", &go.transform());
  auto& barRect = static_cast<engine::RectTransform&>(bar->transform());
  barRect.SetSizeDelta({900, 14});
  barRect.SetAnchor(engine::AnchorPreset::BottonCenter, {0, 24});
  popup->slider = UiBuilder::Bar(&barRect, engine::Color{0.2f, 0.2f, 0.25f, 1}, engine::Color{1, 0.8f, 0.2f, 1});
  auto* pooling = go.AddComponent<Pooling>();
  pooling->poolingDirectoryType = PoolingDirectoryType::UI;
  // The view keeps a pointer to the Pooling on its own object. A builder that leaves this field
  // unset gives its view nothing to return to the pool with.
  popup->pooling = pooling;
}
using engine::AnchorPreset;
using engine::Color;
using engine::PivotPreset;
using engine::RectTransform;

// Named after the mail box, but shared by the coupon, list, description and quest screens too; a
// change here recolours them all.
constexpr Color kPostPanel{0.1f, 0.11f, 0.17f, 0.97f};
constexpr Color kPostButton{0.22f, 0.38f, 0.72f, 1};
constexpr Color kPostClose{0.7f, 0.2f, 0.2f, 1};

// Returns the added component so that a builder can store it in its view's pooling field.
Pooling* UiPooling(engine::GameObject& go) { return AddUiPooling(go); }

// Only builds the button; no handler is attached here. The caller must store the result in its
// view.
engine::Button* CloseButton(RectTransform* popup) {
  return UiBuilder::Button(popup, "Btn_Close", "X", AnchorPreset::TopRight, {84, 84}, {-54, -52}, kPostClose, 0.5f);
}

// A blue button with its caption in the player's language.
engine::Button* CaptionButton(RectTransform* parent, const char* name, const char* ko, const char* en, AnchorPreset anchor,
                              engine::Vector2 size, engine::Vector2 position, float captionSize) {
  // The button's own text is left empty because the next line adds a caption that follows the
  // player's language; a text here would show in addition to it.
  engine::Button* button = UiBuilder::Button(parent, name, "", anchor, size, position, kPostButton, 0.4f);
  UiBuilder::Caption(&button->transform(), ko, en, captionSize)->SetBold(true);
  return button;
}

// A popup's dark sheet of that size with its title in the player's language.
RectTransform& TitledSheet(engine::GameObject& go, engine::Vector2 size, const char* ko, const char* en) {
  auto& rect = static_cast<RectTransform&>(go.transform());
  rect.SetSizeDelta(size);
  UiBuilder::Panel(&rect, kPostPanel);
  // With a stretching anchor the size is relative to the parent, so width 0 means the full width
  // of the sheet. The title takes the top 100 units, and the callers start their lists just below
  // it.
  RectTransform* title = UiBuilder::Place("Title", &rect, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 100}, {0, 0});
  UiBuilder::Caption(title, ko, en, 48)->SetBold(true);
  // The sheet's rectangle goes back to the caller as the parent for the rest of the screen.
  return rect;
}

// The mail box: a title, the scrolled list of mails, the claim-all button and a close button.
void BuildPost(engine::GameObject& go) {
  RectTransform& rect = TitledSheet(go, {1200, 1000}, "우편함", "Mail box");
  auto* post = go.AddComponent<PopUp_FullPost>();
  // Starts 105 below the top, under the 100 high title, and ends at 825 of 1000. The remaining 175
  // hold the 110 high claim-all button.
  RectTransform* view = UiBuilder::Place("PostList", &rect, AnchorPreset::TopCenter, PivotPreset::TopCenter, {1140, 720}, {0, -105});
  UiBuilder::Panel(view, Color{0.06f, 0.07f, 0.11f, 1});
  // Clips the mails to the view; without it, rows scrolled out of the list would be drawn over the
  // title and the button.
  view->gameObject()->AddComponent<engine::Mask>();
  auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  // Starts with no height of its own; the fitter below sets it from the rows.
  RectTransform* content = UiBuilder::Place("Content", view, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 0}, {0, -10});
  auto* column = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  column->childAlignment = engine::TextAnchor::UpperCenter;
  column->spacing = 10;
  auto* fitter = content->gameObject()->AddComponent<engine::ContentSizeFitter>();
  // Grows the content with the mails, which is what gives the scroll view something to scroll.
  // Rows of 120 with gaps of 10 make five mails 640 high, which fits the 720 view, while six take
  // 770 and scroll.
  fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = content;
  // The mail slots must go under the same rectangle that the scroll view moves, or they would
  // neither scroll nor be lined up by the column.
  post->PostItemSlotTran = content;
  post->getAllBtn = CaptionButton(&rect, "Btn_GetAll", "모두 받기", "Claim all", AnchorPreset::BottonCenter, {480, 110}, {0, 72}, 44);
  post->closeBtn = CloseButton(&rect);
  post->pooling = UiPooling(go);
}

// One mail: its line on the left, the claim button on the right.
void BuildPostItemSlot(engine::GameObject& go) {
  auto& rect = static_cast<RectTransform&>(go.transform());
  rect.SetSizeDelta({1080, 120});
  UiBuilder::Panel(&rect, Color{0.2f, 0.26f, 0.4f, 1});
  auto* slot = go.AddComponent<PostItemSlot>();
  // The line ends at 16 + 820 = 836 of the row's 1080, which leaves 244 for the 200 wide claim
  // button. Widen one only together with the other.
  RectTransform* line = UiBuilder::Place("Text", &rect, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {820, 112}, {16, 0});
  slot->thisTmp = UiBuilder::RichLabel(line, "", 38, engine::TextAlign::Left);
  slot->thisBtn = CaptionButton(&rect, "Btn_Get", "받기", "Claim", AnchorPreset::MiddleRight, {200, 92}, {-110, 0}, 38);
  slot->pooling = UiPooling(go);
}

// The coupon screen: the code field, the redeem button and a close button.
void BuildCoupon(engine::GameObject& go) {
  RectTransform& rect = TitledSheet(go, {880, 560}, "쿠폰 입력", "Coupon");
  auto* coupon = go.AddComponent<Popup_full_Coupon>();
  RectTransform* field = UiBuilder::Place("InputField", &rect, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {700, 110}, {0, 30});
  UiBuilder::Panel(field, Color{0.95f, 0.95f, 0.97f, 1});
  auto* input = field->gameObject()->AddComponent<engine::InputField>();
  // Read from the popup's class, so a change of the limit there reaches the field as well.
  input->characterLimit = Popup_full_Coupon::kMaxCodeBytes;
  // The typed text and the hint are two labels in the same field. The input field writes into the
  // first and shows the second while nothing has been entered, so both have to be linked below.
  engine::Text* typed = UiBuilder::Label(field, "", 46, engine::TextAlign::Center, 12);
  typed->SetColor({0.1f, 0.1f, 0.15f, 1});
  engine::Text* hint = UiBuilder::Caption(field, "쿠폰 코드를 입력하세요", "Enter a coupon code", 38);
  hint->SetColor({0.55f, 0.55f, 0.6f, 1});
  input->textComponent = typed;
  input->placeholder = hint;
  coupon->input = input;
  coupon->getBtn = CaptionButton(&rect, "Btn_Get", "사용하기", "Redeem", AnchorPreset::BottonCenter, {420, 110}, {0, 80}, 44);
  coupon->poolbtn = CloseButton(&rect);
  coupon->pooling = UiPooling(go);
}

// The titled list popup: a title, a grid of rows and a close button.
void BuildUiPopupReward(engine::GameObject& go) {
  auto& rect = static_cast<RectTransform&>(go.transform());
  rect.SetSizeDelta({980, 760});
  // Built by hand and not through TitledSheet, which fixes the title's wording and does not return
  // the label. This popup needs the label itself, in popupNameText, because its title differs from
  // one use to the next.
  UiBuilder::Panel(&rect, kPostPanel);
  auto* popup = go.AddComponent<Ui_Popup_Reward>();
  RectTransform* title = UiBuilder::Place("Title", &rect, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 100}, {0, 0});
  popup->popupNameText = UiBuilder::Label(title, "", 48);
  // Runs from 120 to 720 of the 760 high sheet. The grid below has the same measures as the shared
  // popup's, four columns in 910 of 940.
  RectTransform* content = UiBuilder::Place("Content", &rect, AnchorPreset::TopCenter, PivotPreset::TopCenter, {940, 600}, {0, -120});
  auto* grid = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = {220, 220};
  grid->spacing = {10, 10};
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 4;
  grid->childAlignment = engine::TextAnchor::UpperCenter;
  popup->contentFolder = content;
  popup->closeBtn = CloseButton(&rect);
  popup->pooling = UiPooling(go);
}
// The description of a goods kind: its icon, the text and a close button.
void BuildRewardDesc(engine::GameObject& go) {
  auto& rect = static_cast<RectTransform&>(go.transform());
  rect.SetSizeDelta({820, 420});
  UiBuilder::Panel(&rect, kPostPanel);
  auto* popup = go.AddComponent<Popup_RewardDesc>();
  // The icon ends at 40 + 180 = 220 and the text begins at 820 - 30 - 540 = 250, so 30 units stay
  // free between them.
  RectTransform* icon = UiBuilder::Place("Icon", &rect, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {180, 180}, {40, 0});
  popup->thisImg = UiBuilder::Panel(icon, Color::white());
  popup->thisImg->showLabel = false;
  RectTransform* text = UiBuilder::Place("Desc", &rect, AnchorPreset::MiddleRight, PivotPreset::MiddleRight, {540, 300}, {-30, 0});
  popup->thisTmp = UiBuilder::RichLabel(text, "", 38, engine::TextAlign::Left);
  popup->button = CloseButton(&rect);
  popup->pooling = UiPooling(go);
}

// ---- the daily quest and achievement screens

constexpr Color kQuestSlot{0.2f, 0.26f, 0.4f, 1};
constexpr Color kQuestClaim{0.85f, 0.6f, 0.1f, 1};

// One slot: the description and count on the left, the fill under them, the reward and the claim on the right.
template <class Slot>
Slot* BuildQuestSlot(RectTransform* parent, int index) {
  // The size equals the grid cell set in BuildQuestList, and the children are placed by fixed
  // offsets inside it. Change both sizes together, or the parts no longer line up.
  RectTransform* rect = UiBuilder::Place("Slot_" + std::to_string(index), parent, AnchorPreset::TopLeft,
                                         PivotPreset::TopLeft, {700, 112}, {0, 0});
  engine::GameObject& go = *rect->gameObject();
  go.SetActive(false);  // its fields are set before it first wakes
  UiBuilder::Panel(rect, kQuestSlot);
  auto* slot = go.AddComponent<Slot>();
  RectTransform* desc = UiBuilder::Place("descTmp", rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {400, 56}, {12, -4});
  slot->descTmp = UiBuilder::Label(desc, "", 30, engine::TextAlign::Left, 2);
  // Begins at 412, where the description ends (12 + 400), and ends at 532, as does the bar below
  // (12 + 520). That leaves 168 on the right for the reward and the claim button.
  RectTransform* count = UiBuilder::Place("countTmp", rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {120, 56}, {412, -4});
  slot->countTmp = UiBuilder::Label(count, "", 28, engine::TextAlign::Right, 2);
  RectTransform* bar = UiBuilder::Place("slider", rect, AnchorPreset::BottomLeft, PivotPreset::BottomLeft, {520, 26}, {12, 14});
  // Raycasts are off on the decorative parts so that they do not take taps.
  UiBuilder::Panel(bar, Color{0.12f, 0.12f, 0.16f, 1})->SetRaycastTarget(false);
  RectTransform* fill = UiBuilder::Place("sliderImg", bar, AnchorPreset::StretchAll, PivotPreset::MiddleLeft, {0, 0}, {0, 0});
  engine::Image* fillImg = UiBuilder::Panel(fill, Color{0.35f, 0.8f, 0.35f, 1});
  fillImg->SetRaycastTarget(false);
  // As a filled image the bar shows progress by its fill amount; its rectangle keeps the full size
  // of the track and never has to be resized.
  fillImg->SetType(engine::ImageType::Filled);
  fillImg->SetFillMethod(engine::FillMethod::Horizontal);
  slot->sliderImg = fillImg;
  RectTransform* icon = UiBuilder::Place("rewardImg", rect, AnchorPreset::MiddleRight, PivotPreset::MiddleRight, {60, 60}, {-96, 14});
  slot->rewardImg = UiBuilder::Panel(icon, Color::white());
  slot->rewardImg->SetRaycastTarget(false);
  RectTransform* amount = UiBuilder::Place("rewardTmp", rect, AnchorPreset::MiddleRight, PivotPreset::MiddleRight, {150, 40}, {-10, -34});
  slot->rewardTmp = UiBuilder::Label(amount, "", 26, engine::TextAlign::Center, 0);
  // Spans the whole slot and is made before the claim button, so the button is drawn over it. With
  // raycasts left on, this tint would catch the taps around the button.
  RectTransform* finish = UiBuilder::Place("finishGo", rect, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  UiBuilder::Panel(finish, Color{1, 0.85f, 0.3f, 0.18f})->SetRaycastTarget(false);
  slot->finishGo = finish->gameObject();
  // Shares the right-hand column with the icon and the amount. Being created last, it is drawn on
  // top of them while it is active.
  slot->getBtn = UiBuilder::Button(rect, "getBtn", "", AnchorPreset::MiddleRight, {150, 96}, {-85, 0}, kQuestClaim, 0.3f);
  UiBuilder::Caption(&slot->getBtn->transform(), "받기", "Claim", 30)->SetBold(true);
  return slot;
}

// A screen: the titled sheet, a two-column grid with one slot per kind of its enumeration, claim-all and close.
template <class Popup, class Slot, class Kind>
Popup* BuildQuestList(engine::GameObject& go, const char* ko, const char* en, Kind Slot::*kind) {
  // The last parameter is a pointer to a member: it names the slot field that receives the kind,
  // so one template serves slot classes whose fields have different names. Slot and Kind are
  // deduced from it, and the caller spells out only Popup.
  RectTransform& rect = TitledSheet(go, {1500, 980}, ko, en);
  auto* popup = go.AddComponent<Popup>();
  RectTransform* list = UiBuilder::Place("Content", &rect, AnchorPreset::TopCenter, PivotPreset::TopCenter, {1420, 720}, {0, -105});
  auto* grid = list->gameObject()->AddComponent<engine::GridLayoutGroup>();
  // Two cells of 700 and one gap of 20 fill the list's 1420 exactly. No scroll view is set up
  // here, so the rows have to fit the sheet.
  grid->cellSize = {700, 112};
  grid->spacing = {20, 10};
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 2;
  grid->childAlignment = engine::TextAnchor::UpperCenter;
  // Counting from 0 and casting needs an enumeration without gaps. The slots are appended in that
  // order, so a slot's position matches its kind's number.
  for (int i = 0; i < EnumCount<Kind>(); ++i) {
    Slot* slot = BuildQuestSlot<Slot>(list, i);
    slot->*kind = static_cast<Kind>(i);
    popup->slots.push_back(slot);
    // Woken only now, with its widgets and its kind in place. Activating it before the kind is set
    // would let it wake as the default kind.
    slot->gameObject()->SetActive(true);
  }
  popup->getAllRewardsBtn = CaptionButton(&rect, "getAllRewardsBtn", "모두 받기", "Claim all", AnchorPreset::BottonCenter,
                                          {480, 110}, {0, 72}, 44);
  popup->closeBtn = CloseButton(&rect);
  popup->pooling = UiPooling(go);
  // Returned so that a screen can add its own parts to the finished slots.
  return popup;
}

void BuildDailyQuests(engine::GameObject& go) {
  auto* popup = BuildQuestList<Popup_full_DailyQuest>(go, "일일 퀘스트", "Daily quests", &Slot_DailyQuest::dailyQuestType);
  // The slots were already activated inside BuildQuestList, before they had a cover. Each one is
  // therefore completed here and then refreshed.
  for (const auto& slot : popup->slots) {
    // The list holds a more general slot type; the downcast holds because BuildQuestList created
    // these slots as Slot_DailyQuest.
    auto* daily = static_cast<Slot_DailyQuest*>(slot.get());
    // Added after the other children, so it lies over the whole slot, the claim button included.
    RectTransform* cover = UiBuilder::Place("dailyLock", &daily->transform(), AnchorPreset::StretchAll, PivotPreset::MiddleCenter,
                                            {0, 0}, {0, 0});
    // Raycasts are not turned off here, unlike on the bar and the tint: this one is a cover, not a
    // decoration.
    UiBuilder::Panel(cover, Color{0, 0, 0, 0.6f});
    UiBuilder::Localize(UiBuilder::Label(cover, "", 36), "Completed");
    daily->dailyLock = cover->gameObject();
    // Has to follow the assignment of dailyLock, since the refresh can only bring a cover into
    // line with the quest's state once the slot knows it.
    daily->Refresh();
  }
}

void BuildAchievements(engine::GameObject& go) {
  // The slots need no further parts, so the returned popup is not used.
  BuildQuestList<popup_full_achievementMain>(go, "업적", "Achievements", &slot_achievement::achievementType);
}
}  // namespace

// Fills the registries and resets the run counters; no screen is built during this call. The
// report functions and the builders run later, so what they read must still exist then: static
// counters, or managers looked up at that moment.
void RegisterRewards() {
  SellGoldFx::RegisterTemplate();  // ---- the coins of an equipment sale
  // The shared reward popup of the local grant.
  PoolSoManager::RegisterUiTemplate("Popup_Reward", BuildPopupReward);
  // ---- the reward entry of the result screens (dungeons)
  ItemResult::Register();
  // ----
  PoolSoManager::RegisterUiTemplate(PopUp_FullPost::kTemplate, BuildPost);
  // A mail row is a template of its own, apart from the mail box, because one box shows a varying
  // number of them.
  PoolSoManager::RegisterUiTemplate(PostItemSlot::kTemplate, BuildPostItemSlot);
  PoolSoManager::RegisterUiTemplate(Popup_full_Coupon::kTemplate, BuildCoupon);
  PoolSoManager::RegisterUiTemplate(Ui_Popup_Reward::kTemplate, BuildUiPopupReward);
  PoolSoManager::RegisterUiTemplate(Popup_RewardDesc::kTemplate, BuildRewardDesc);
  PoolSoManager::RegisterUiTemplate(Popup_full_DailyQuest::kTemplate, BuildDailyQuests);
  PoolSoManager::RegisterUiTemplate(popup_full_achievementMain::kTemplate, BuildAchievements);
  // From here on some views bring their own static Build function; it takes the same role as the
  // local builders above.
  PoolSoManager::RegisterUiTemplate(Popup_idle_reward::kTemplate, Popup_idle_reward::Build);
  PoolSoManager::RegisterUiTemplate(Popup_full_idleReward::kTemplate, Popup_full_idleReward::Build);
  PoolSoManager::RegisterUiTemplate(PopUp_Full_Scout::kTemplate, PopUp_Full_Scout::Build);
  PoolSoManager::RegisterUiTemplate(PopUp_Full_Chapter::kTemplate, PopUp_Full_Chapter::Build);
  // These counters are static and would otherwise carry their values over if registration happens
  // again in the same process. The chained assignment sets both to 0.
  ChapterManager::chapterGranted = ChapterManager::levelGranted = 0;  // a new run
  // The function reads the counter when the report asks for it. Passing the value itself would
  // freeze it at the 0 just assigned.
  RunReport::Add("chapter_rewards", [] { return RunReport::Json(ChapterManager::chapterGranted); });
  RunReport::Add("level_rewards", [] { return RunReport::Json(ChapterManager::levelGranted); });
  RankRewardManager::granted = 0;
  RunReport::Add("ranking_rewards", [] { return RunReport::Json(RankRewardManager::granted); });
  ScoutManager::finds = 0;
  RunReport::Add("scout_finds", [] { return RunReport::Json(ScoutManager::finds); });
  // All three idle counters start together, so the claims, kills and minutes in a report cover the
  // same span.
  IdleRewardManager::claims = IdleRewardManager::claimedKills = IdleRewardManager::claimedMinutes = 0;  // a new run
  RunReport::Add("idle_claims", [] { return RunReport::Json(IdleRewardManager::claims); });
  RunReport::Add("idle_kills", [] { return RunReport::Json(IdleRewardManager::claimedKills); });
  RunReport::Add("idle_minutes", [] { return RunReport::Json(IdleRewardManager::claimedMinutes); });
  // The name comes from the manager and not from the popup class, so the manager's constant is the
  // one to change.
  PoolSoManager::RegisterUiTemplate(AttendanceManager::kPopup, Popup_Attendance::Build);
  PoolSoManager::RegisterUiTemplate(popup_full_PassAchievement::kTemplate, popup_full_PassAchievement::Build);
  PoolSoManager::RegisterUiTemplate(Popup_PassReset::kTemplate, Popup_PassReset::Build);
  // Managers are looked up inside the function because they are added for the "Game" scene and
  // need not exist yet. Without one the report shows 0, which is therefore not proof that the
  // manager was there.
  RunReport::Add("attendance_day", [] {
    const AttendanceManager* card = AttendanceManager::Instance();
    return RunReport::Json(card ? card->LastNum() : 0);
  }, [] { return std::string(); });
  // passClaimed, like the gift and mail counts below, belongs to the manager instance and not to
  // the class, which is why it is not reset above and is read through Instance().
  RunReport::Add("pass_claimed", [] {
    const PassAchManager* passes = PassAchManager::Instance();
    return RunReport::Json(passes ? passes->passClaimed : 0);
  }, [] { return std::string(); });
  RunReport::Add("daily_gifts", [] {
    const DailyRewardManager* gifts = DailyRewardManager::Instance();
    return RunReport::Json(gifts ? gifts->giftsGranted : 0);
  }, [] { return std::string(); });
  RunReport::Add("mail_claimed", [] {
    const PlayFabInventory* inventory = PlayFabInventory::Instance();
    return RunReport::Json(inventory ? inventory->mailClaimed : 0);
  }, [] { return std::string(); });
  // A level of 0 is also what a missing manager reports, as with the other looked-up values.
  RunReport::Add("mission_level", [] {
    const MissionManager* missions = MissionManager::Instance();
    return RunReport::Json(missions ? missions->Lv() : 0);
  }, [] { return std::string(); });
  RunReport::Add("daily_claimed", [] {
    const DailyQuestManager* quests = DailyQuestManager::Instance();
    return RunReport::Json(quests ? quests->ClaimedToday() : 0);
  }, [] { return std::string(); });

  // Each call ties a manager type to a scene name and an object name. A manager left out of this
  // list is not added here, and lookups such as those in the report functions above would then
  // fall back to 0.
  SceneSteps::AddManager<AchManager>("Game", "AchManager");
  SceneSteps::AddManager<ChapterManager>("Game", "ChapterManager");
  SceneSteps::AddManager<ScoutManager>("Game", "ScoutManager");
  SceneSteps::AddManager<IdleRewardManager>("Game", "IdleRewardManager");
  // None of the includes above bears this class's name; its declaration comes in through one of
  // the other headers, so take care when removing an include that looks unused.
  SceneSteps::AddManager<QuitTimeChecker>("Game", "QuitTimeChecker");
  SceneSteps::AddManager<MissionManager>("Game", "MissionManager");
  SceneSteps::AddManager<DailyQuestManager>("Game", "DailyQuestManager");
  SceneSteps::AddManager<PlayTimeTracker>("Game", "PlayTimeTracker");
  SceneSteps::AddManager<PassAchManager>("Game", "PassAchManager");
  SceneSteps::AddManager<RankRewardManager>("Game", "RankRewardManager");
  SceneSteps::AddManager<AttendanceManager>("Game", "AttendanceManager");
  SceneSteps::AddManager<DailyRewardManager>("Game", "DailyRewardManager");
  // Grants made through RewardGiver initialise this inventory again when it exists; in a scene
  // without it they skip that step.
  SceneSteps::AddManager<PlayFabInventory>("Game", "PlayFabInventory");
}
