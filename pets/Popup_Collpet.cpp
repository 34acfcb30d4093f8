/*
 * Builds and drives the collection book: a popup with the summed bonuses and a scrolled row per
 * table entry. BuildScreen makes the whole tree in code and fills the references that the two
 * components use later, so a row must be complete before it is activated. Each row redraws itself
 * through Init when it is enabled, when one of its cats changes and after its own level-up. The
 * popup redraws only the totals, on enabling and whenever the book raises callectPetInit. Levels
 * and the decision to raise them stay with CallectManager.
 */
#include "pets/Popup_Collpet.h"

// Sections: an entry view · the popup · the screen

#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/EnumNames.h"
#include "foundation/FormatHelper.h"
#include "foundation/GameMath.h"
#include "foundation/MissionUtil.h"
#include "foundation/PoolSoManager.h"
#include "foundation/Pooling.h"
#include "foundation/tables/TableLanguage.h"
#include "foundation/tables/TableManager.h"
#include "growth/Alarm.h"
#include "pets/CallectManager.h"
#include "pets/PetSlot.h"
#include "ui/LocalizationUtil.h"
#include "ui/ScreenPalette.h"
#include "ui/UiBuilder.h"

using engine::AnchorPreset;
using engine::Color;
using engine::PivotPreset;
using engine::RectTransform;

namespace {
using Kind = Dev::CallPetType;

// Turns a ratio into percent digits, 0.05 into 5, and leaves the percent sign to the caller's
// format string.
std::string Percent(float ratio) { return FormatHelper::Format(BigDouble(static_cast<double>(ratio) * 100), 2, true); }

// The kind comes from the table as a plain int. Outside the enum's range it is written as a
// number, so the cast is made only for real values; KoreanName follows the same rule.
std::string Kinded(int kind) {
  return kind >= 0 && kind < static_cast<int>(Kind::None) ? EnumToString(static_cast<Kind>(kind)) : std::to_string(kind);
}
std::string KoreanName(int kind) {
  return kind >= 0 && kind < static_cast<int>(Kind::None) ? LocalizationUtil::GetKoreanStatName(static_cast<Kind>(kind))
                                                          : std::to_string(kind);
}
}  // namespace

// ---- an entry view

void Popup_Collpet_Slot::Awake() {
  if (engine::Button* button = upgradeBtn.get()) button->onClick.AddListener([this] { Upgrade(); });
  // Each listener keeps its own copy of i, which is the cat's position in the entry and the
  // argument OnDetailSlotOpen expects.
  for (size_t i = 0; i < detailPetOpenBtns.size(); ++i)
    if (engine::Button* button = detailPetOpenBtns[i].get())
      button->onClick.AddListener([this, i] { OnDetailSlotOpen(static_cast<int>(i)); });
}

// Listens to exactly the cats named by this entry, so idx must be set before the view is first
// enabled. The type and grade lists are read in pairs, and the loop stops at the shorter one. Init
// runs even without an entry and then returns by itself.
void Popup_Collpet_Slot::OnEnable() {
  listeners_.Clear();
  if (const Entity_CollPet::Param* entry = CallectManager::Row(idx)) {
    const CallPetTable& cats = entry->callPetData;
    for (size_t i = 0; i < cats.PetGroupType.size() && i < cats.PetGradeType.size(); ++i)
      listeners_.Cat(cats.PetGroupType[i], cats.PetGradeType[i], &PetItem::PetItemInitEvent, this, [this] { Init(); });
  }
  Init();
}

void Popup_Collpet_Slot::OnDisable() { listeners_.Clear(); }

// Writes one line per stat, in one of three shapes chosen by the book level. Level 3, if below the
// top, shows the value at 3 and then the value at 4 in green; the top level shows a single green
// value with the MAX mark, as there is no next level to preview.
std::string Popup_Collpet_Slot::GetData(const Entity_CollPet::Param& entry, int lv, const std::string& green) {
  struct Pair {
    int kind;
    float start, up;
  };
  const Pair pairs[] = {{entry.statType01, entry.stat01startValue, entry.stat01LevelUpValue},
                        {entry.statType02, entry.stat02startValue, entry.stat02LevelUpValue},
                        {entry.statType03, entry.stat03startValue, entry.stat03LevelUpValue}};
  std::string text;
  for (const Pair& pair : pairs) {
    if (!text.empty()) text += "\n";
    const auto at = [&](int level) { return Percent(GameMath::GetLevelScaledValue(pair.start, pair.up, level)); };
    // An entry at level 0 gives nothing yet, so a literal 0% stands on the left and the scaling
    // function is asked only for level 1.
    if (lv == 0)
      text += engine::Format("<sprite name={0}>  {1} : {2}<color={3}>{4}%</color>", Kinded(pair.kind), KoreanName(pair.kind),
                             "0% > ", green, at(1));
    else if (lv >= CallectManager::kTopLevel)
      text += engine::Format("<sprite name={0}>  {1} : {2}<color={3}>{4}%</color>{5}", Kinded(pair.kind),
                             KoreanName(pair.kind), "", green, at(lv), "<color=yellow>(MAX)</color>");
    else
      text += engine::Format("<sprite name={0}>  {1} : {2}%{3}", Kinded(pair.kind), KoreanName(pair.kind), at(lv),
                             " > <color=" + green + ">" + at(lv + 1) + "%</color>");
  }
  return text;
}

// Redraws the whole row from the book and the cats, keeping no state between calls, so it can be
// called after any change. Every view reference is tested on its own, which lets a row lack some
// of them.
void Popup_Collpet_Slot::Init() {
  const CallectManager* book = CallectManager::Instance();
  const Entity_CollPet::Param* entry = CallectManager::Row(idx);
  if (!book || !entry || idx < 0 || static_cast<size_t>(idx) >= book->callectPets.size()) return;
  const CallectPet& record = book->callectPets[static_cast<size_t>(idx)];
  const int lv = record.Lv();
  // The level requirement comes from the same table, read at the row numbered by the book level
  // and not at this entry's row: entry 7 at level 2 asks for the collLevelValue of row 2. If that
  // row does not exist, the requirement falls to 0.
  const Entity_CollPet::Param* level = CallectManager::Row(lv);
  const int needed = level ? level->collLevelValue : 0;
  if (engine::Text* label = titleTmp.get()) label->SetText(engine::Format(entry->NameKor(), level ? level->index : lv));
  const CallPetTable& cats = entry->callPetData;
  int done = 0;
  for (size_t i = 0; i < cats.PetGroupType.size() && i < cats.PetGradeType.size(); ++i) {
    const auto grade = static_cast<Dev::PetGradeType>(cats.PetGradeType[i]);
    const PetItem* cat = PetViews::Cat(cats.PetGroupType[i], grade);
    const bool owned = cat && cat->IsOpen();
    const int catLv = cat ? cat->Lv : 0;
    // Either view may be absent, and a null is then passed in its place; the call is skipped only
    // when both lists are too short.
    if (i < petImages.size() || i < petGradeBgImages.size())
      PetViews::ShowCat(i < petImages.size() ? petImages[i].get() : nullptr,
                        i < petGradeBgImages.size() ? petGradeBgImages[i].get() : nullptr, cats.PetGroupType[i], grade);
    if (i < lockGo.size())
      if (engine::GameObject* lock = lockGo[i].get()) lock->SetActive(!owned);
    if (i < gradeTmp.size())
      if (engine::Text* label = gradeTmp[i].get()) label->SetText(FormatHelper::FormatSpriteName(EnumToString(grade)));
    const bool reached = catLv >= needed;
    // Both tests are needed: when the requirement is 0, a cat that is not owned passes the level
    // test with level 0 but must not count as done.
    if (reached && owned) ++done;
    if (i < petLvTmps.size())
      if (engine::Text* label = petLvTmps[i].get())
        label->SetText(engine::Format(reached ? "<color=green>{0}/{1}</color>" : "<color=#CCCCCC>{0}/{1}</color>", catLv, needed));
  }
  if (engine::Text* label = helpTmp.get())
    label->SetText(engine::Format(TableLanguage::IsEnglish() ? "All 4 pets must reach Lv.<color={0}>{1}</color>."
                                                             : "4가지 펫들이 lv.<color={0}>{1}</color>이 되어야 합니다.",
                                  greenColor, needed));
  const int all = static_cast<int>(cats.PetGroupType.size());
  // Three ready cats out of four read 3/4 in red, and the fourth turns the text white. At the top
  // level the count gives way to the finished word.
  if (engine::Text* label = needTmp.get())
    label->SetText(lv >= CallectManager::kTopLevel ? std::string("완료")
                                                    : engine::Format("{0}{1}/4", done == all ? "<color=white>" : "<color=red>", done));
  // One answer from the record drives both the button and the red dot, so the two cannot disagree
  // within a draw. The button is hidden altogether at the top level.
  const bool canLevel = record.RedDotCheck();
  if (engine::Button* button = upgradeBtn.get()) {
    button->SetInteractable(canLevel);
    button->gameObject()->SetActive(lv < CallectManager::kTopLevel);
  }
  if (engine::GameObject* dot = reddotGo.get()) dot->SetActive(canLevel);
  if (engine::Text* label = descTmp.get()) label->SetText(GetData(*entry, lv, greenColor));
}

// The book decides whether the level-up happens; if it refuses, nothing is redrawn and no alarm is
// shown. This redraws the row alone, while the popup's totals follow through callectPetInit.
void Popup_Collpet_Slot::Upgrade() {
  CallectManager* book = CallectManager::Instance();
  if (!book || !book->Upgrade(idx)) return;
  Init();
  Alarm::Init(Dev::AlarmStatType::Collect);
}

// The position is checked against both lists before either is read. A cat that is not owned has no
// detail to open here, so the tap is ignored.
void Popup_Collpet_Slot::OnDetailSlotOpen(int cat) {
  const Entity_CollPet::Param* entry = CallectManager::Row(idx);
  if (!entry || cat < 0) return;
  const CallPetTable& cats = entry->callPetData;
  const auto n = static_cast<size_t>(cat);
  if (n >= cats.PetGroupType.size() || n >= cats.PetGradeType.size()) return;
  const auto grade = static_cast<Dev::PetGradeType>(cats.PetGradeType[n]);
  const PetItem* item = PetViews::Cat(cats.PetGroupType[n], grade);
  if (!item || !item->IsOpen()) return;
  PetViews::OpenDetail(cats.PetGroupType[n], PetSlotType::normalMode, grade);
}

// ---- the popup

void Popup_Collpet::OnEnable() {
  if (CallectManager* book = CallectManager::Instance()) {
    // The popup is pooled, so any earlier subscription is dropped before a new one is made;
    // otherwise one level-up could run Draw more than once.
    book->callectPetInit.RemoveListener(_callectPetInit);
    _callectPetInit = book->callectPetInit.AddListener(this, [this] { Draw(); });
  }
  Draw();
}

void Popup_Collpet::OnDisable() {
  if (CallectManager* book = CallectManager::Instance()) book->callectPetInit.RemoveListener(_callectPetInit);
  _callectPetInit = {};
}

// The three kinds are listed by hand to fix their order. A kind missing from the totals prints as
// zero, and without a book all three lines do. Ratios are scaled for display: 0.125 becomes 12.5.
std::string Popup_Collpet::TotalsText() {
  const CallectManager* book = CallectManager::Instance();
  const auto totals = book ? book->TotalStats() : std::map<Kind, float>();
  std::string text;
  for (Kind kind : {Kind::AtkRatio, Kind::HpRatio, Kind::CriticalAtkRatio}) {
    if (!text.empty()) text += "\n";
    const auto found = totals.find(kind);
    text += engine::Format("<sprite name={0}>  {1} : {2}%", EnumToString(kind), LocalizationUtil::GetKoreanStatName(kind),
                           (found == totals.end() ? 0.0f : found->second) * 100);
  }
  return text;
}

// More than a redraw: every call adds one step to the collection mission, both on enabling and on
// each book event. An extra call made only to refresh the text would also add mission progress.
void Popup_Collpet::Draw() {
  MissionUtil::IncreaseMissionCount(Dev::MissionType::MissionCollPet, 1);
  if (engine::Text* label = totalStatTmp.get()) label->SetText(TotalsText());
}

Popup_Collpet* Popup_Collpet::Open() { return PetViews::OpenOnCanvas<Popup_Collpet>(kTemplate); }

// ---- the screen: the totals on the left, a row per entry scrolled on the right

namespace {
// A row takes kRowH + kGap = 240 of height; BuildEntry's position and BuildScreen's content height
// both rely on that sum and must change together.
constexpr float kRowW = 1260, kRowH = 230, kGap = 10;

// Builds one row and returns its view. Row 2 sits at y = -10 - 2 * 240 = -490. The row number
// doubles as idx, so rows must be built in table order for each view to show its own entry.
Popup_Collpet_Slot* BuildEntry(RectTransform* content, int row, int cats) {
  RectTransform* rect = UiBuilder::Place("Popup_Collpet_Slot_" + std::to_string(row), content, AnchorPreset::TopLeft,
                                         PivotPreset::TopLeft, {kRowW, kRowH}, {10, -10 - row * (kRowH + kGap)});
  engine::GameObject& go = *rect->gameObject();
  go.SetActive(false);  // every value is set before the view first wakes
  UiBuilder::Panel(rect, palette::kRow)->SetRaycastTarget(false);
  auto* view = go.AddComponent<Popup_Collpet_Slot>();
  view->idx = row;
  RectTransform* title = UiBuilder::Place("Title", rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {520, 44}, {14, -6});
  view->titleTmp = UiBuilder::RichLabel(title, "", 30, engine::TextAlign::Left);
  view->titleTmp->SetColor(palette::kGoldText);
  // Every pass adds one element to each per-cat list, so the same index means the same cat in all
  // of them, as Init and the button listeners assume. The fourth frame starts at 14 + 3 * 130 =
  // 404 and ends at 524, left of the text column at 550.
  for (int i = 0; i < cats; ++i) {
    RectTransform* frame = UiBuilder::Place("Cat_" + std::to_string(i), rect, AnchorPreset::TopLeft, PivotPreset::TopLeft,
                                            {120, 120}, {14 + i * 130.0f, -56});
    view->petGradeBgImages.emplace_back(UiBuilder::Panel(frame, Color::white()));
    view->petGradeBgImages.back()->showLabel = false;
    view->detailPetOpenBtns.emplace_back(frame->gameObject()->AddComponent<engine::Button>());
    RectTransform* picture = UiBuilder::Place("Port", frame, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {-16, -16}, {0, 0});
    engine::Image* image = UiBuilder::Panel(picture, Color::white());
    image->showLabel = false;
    // The frame carries the button; the picture, and the lock shade below, take no raycasts so
    // that they do not catch taps meant for it.
    image->SetRaycastTarget(false);
    view->petImages.emplace_back(image);
    RectTransform* grade = UiBuilder::Place("Grade", frame, AnchorPreset::TopLeft, PivotPreset::TopLeft, {60, 30}, {2, -2});
    view->gradeTmp.emplace_back(UiBuilder::RichLabel(grade, "", 22, engine::TextAlign::Left));
    RectTransform* lock = UiBuilder::Place("Lock", frame, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
    UiBuilder::Panel(lock, Color{0.05f, 0.05f, 0.08f, 0.75f})->SetRaycastTarget(false);
    view->lockGo.emplace_back(lock->gameObject());
    // The level text hangs from the row and not from the frame, just under the frame's lower edge
    // at -176, so the lock shade does not cover it.
    RectTransform* lv = UiBuilder::Place("Lv", rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {120, 34}, {14 + i * 130.0f, -180});
    view->petLvTmps.emplace_back(UiBuilder::RichLabel(lv, "", 24, engine::TextAlign::Center));
  }
  RectTransform* desc = UiBuilder::Place("Desc", rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {430, 130}, {550, -50});
  view->descTmp = UiBuilder::RichLabel(desc, "", 22, engine::TextAlign::Left, 4);
  RectTransform* help = UiBuilder::Place("Help", rect, AnchorPreset::BottomLeft, PivotPreset::BottomLeft, {430, 36}, {550, 8});
  view->helpTmp = UiBuilder::RichLabel(help, "", 20, engine::TextAlign::Left);
  RectTransform* need = UiBuilder::Place("Need", rect, AnchorPreset::TopRight, PivotPreset::TopRight, {240, 44}, {-14, -20});
  view->needTmp = UiBuilder::RichLabel(need, "", 30, engine::TextAlign::Center);
  // The helper is also given reddotGo, the badge that Init switches together with this button.
  view->upgradeBtn = PetViews::LevelUpButton(rect, "Btn_CollUp", AnchorPreset::BottomRight, {240, 80}, {-134, 60}, view->reddotGo);
  // From here the view may wake: Awake wires the buttons stored above and OnEnable reads idx, so
  // anything added to the row belongs before this line.
  go.SetActive(true);
  return view;
}

// Builds the popup's tree once as a template: the frame, the totals, the masked list, then the
// close button and the pooling.
void BuildScreen(engine::GameObject& go) {
  RectTransform& rect = PetViews::PopupFrame(go, "도감", "Collection");
  auto* popup = go.AddComponent<Popup_Collpet>();
  RectTransform* totals = UiBuilder::Place("TotalStat", &rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {400, 200}, {30, -110});
  UiBuilder::Panel(totals, Color{0.08f, 0.09f, 0.13f, 1})->SetRaycastTarget(false);
  popup->totalStatTmp = UiBuilder::RichLabel(totals, "", 26, engine::TextAlign::Left, 10);
  // The list is 20 wider than a row, which leaves a margin of 10 on each side because rows start
  // at x = 10.
  RectTransform* view = UiBuilder::Place("List", &rect, AnchorPreset::TopRight, PivotPreset::TopRight, {kRowW + 20, 860}, {-20, -110});
  UiBuilder::Panel(view, Color{0.13f, 0.15f, 0.24f, 1});
  // The mask clips rows that lie outside the 860 high view, and the clamped scrolling below stops
  // the content at its ends.
  view->gameObject()->AddComponent<engine::Mask>();
  auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  const TableManager* tables = TableManager::Instance();
  // With no table manager, no table or no sheet this is null and rows becomes 0. The popup is then
  // still built, with an empty list, and the loop that reads the sheet does not run.
  const auto* sheet = tables && tables->entityCollPet && !tables->entityCollPet->sheets.empty() ? &tables->entityCollPet->sheets[0] : nullptr;
  const int rows = sheet ? static_cast<int>(sheet->list.size()) : 0;
  // The height covers every row plus 20 for the outer margins: ten rows give 20 + 10 * 240 = 2420.
  RectTransform* content = UiBuilder::Place("Content", view, AnchorPreset::HorStretchTop, PivotPreset::TopCenter,
                                            {0, 20 + rows * (kRowH + kGap)}, {0, 0});
  scroll->content = content;
  for (int row = 0; row < rows; ++row)
    popup->slots.emplace_back(BuildEntry(content, row, static_cast<int>(sheet->list[static_cast<size_t>(row)].callPetData.PetGroupType.size())));
  PetViews::CloseButton(go, rect);
  PetViews::PoolAsUi(go);
}
}  // namespace

// Ties BuildScreen to the same name that Open asks for, so this has to run before the popup is
// first opened.
void Popup_Collpet::RegisterTemplate() { PoolSoManager::RegisterUiTemplate(kTemplate, BuildScreen); }
