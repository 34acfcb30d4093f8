/*
 * Builds the class screen and its button on the game screen entirely in code: objects are placed,
 * given components, and the resulting pointers handed to the component that will drive them.
 * BuildWindow is the root. It fills a left column, calls BuildGradeDropdown for the grade choice,
 * then calls BuildSlot once per class-dungeon row for the scrolled list on the right. Each builder
 * switches its object off before adding components and on again after wiring them, and that order
 * must be kept. Labels created with empty text are only placeholders here, and no button gets a
 * click handler in this code.
 */
#include "growth/ClassUp.h"

// The class screen as an editor would have laid it out, its template and its button on the game screen.
// Sections: helpers · a slot view · the screen · the HUD button

#include "engine/core/GameObject.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/EnumNames.h"
#include "foundation/PoolSoManager.h"
#include "foundation/Pooling.h"
#include "growth/ClassManager.h"
#include "growth/StatUpgradeSlot.h"
#include "growth/UpgradeClassSlot.h"
#include "ui/ScreenPalette.h"
#include "ui/BtnCloseSystem.h"
#include "ui/LocalizedText.h"
#include "growth/PopUp_Full_Upgrade.h"
#include "ui/UiBuilder.h"

using engine::AnchorPreset;
using engine::Color;
using engine::PivotPreset;
using engine::RectTransform;
using engine::Transform;

namespace {

// ---- helpers

constexpr Color kSide{0.13f, 0.15f, 0.24f, 1};
constexpr Color kGradeBox{0.08f, 0.09f, 0.13f, 1};
constexpr Color kNotEarned{0.05f, 0.05f, 0.08f, 0.93f};
constexpr Color kLockOff{0.32f, 0.34f, 0.42f, 1};
// Rows repeat every kRowH + kGap = 110 units. The slot list is kRowW + 40 = 1100 wide, so with the
// 560 wide side column and a margin of 30 at both edges, 40 units of the 1760 stay free between
// the columns. Widening a row eats into that gap.
constexpr float kRowW = 1060, kRowH = 100, kGap = 10;
constexpr float kScreenW = 1760, kScreenH = 840;
// At this scale the 1760 x 840 layout takes up 1496 x 714 units of the window.
constexpr float kWindowTop = 124, kWindowScale = 0.85f;  // below the upgrade screen's header

// ---- a slot view

UpgradeClassSlot* BuildSlot(RectTransform* content, int index) {
  // Rows hang from the top of the content, so y grows downwards as a negative number: index 0 sits
  // at 0, index 1 at -110, index 2 at -220.
  RectTransform* rect = UiBuilder::Place("UpgradeClassSlot_" + std::to_string(index), content, AnchorPreset::TopCenter,
                              PivotPreset::TopCenter, {kRowW, kRowH}, {0, -static_cast<float>(index) * (kRowH + kGap)});
  engine::GameObject& go = *rect->gameObject();
  go.SetActive(false);  // every value is set before the slot first wakes
  UiBuilder::Panel(rect, palette::kRow)->SetRaycastTarget(false);
  auto* slot = go.AddComponent<UpgradeClassSlot>();
  // The index counts from 0, while the number painted on the row counts from 1: slotIdx 4 reads
  // "5".
  slot->slotIdx = index;

  RectTransform* number = UiBuilder::Place("Number", rect, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {80, 80}, {12, 0});
  UiBuilder::RichLabel(number, std::to_string(index + 1), 34, engine::TextAlign::Center)->SetColor(palette::kGoldText);
  RectTransform* grade = UiBuilder::Place("Grade", rect, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {110, 80}, {100, 0});
  UiBuilder::Panel(grade, kGradeBox)->SetRaycastTarget(false);
  slot->gradeTmp = UiBuilder::RichLabel(grade, "-", 40, engine::TextAlign::Center);
  RectTransform* desc = UiBuilder::Place("Desc", rect, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {640, 80}, {230, 0});
  slot->descTmp = UiBuilder::RichLabel(desc, "", 32, engine::TextAlign::Left);

  RectTransform* lock = UiBuilder::Place("Btn_SlotLock", rect, AnchorPreset::MiddleRight, PivotPreset::MiddleRight, {150, 76}, {-14, 0});
  UiBuilder::Panel(lock, kLockOff);
  slot->slotLockBtn = lock->gameObject()->AddComponent<engine::Button>();
  UiBuilder::Caption(lock, "잠금", "Lock", 30);
  RectTransform* mark = UiBuilder::Place("LockMark", lock, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  // The mark lies over the whole lock button, so it must not take the pointer; otherwise a locked
  // slot could not be pressed to unlock it again.
  UiBuilder::Panel(mark, palette::kOn)->SetRaycastTarget(false);
  UiBuilder::Caption(mark, "잠김", "Locked", 30)->SetColor(Color{0.12f, 0.1f, 0.05f, 1});
  slot->slotLockGo = mark->gameObject();

  // Not earned yet: the overlay covers the row and catches the pointer.
  RectTransform* overlay = UiBuilder::Place("NotEarned", rect, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  // This panel keeps its raycast target, unlike the other panels that cover a row or its button,
  // because it has to stop presses from reaching the lock button. It is also placed last, after
  // everything it covers.
  UiBuilder::Panel(overlay, kNotEarned);
  RectTransform* padlock = UiBuilder::Place("Padlock", overlay, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {64, 64}, {110, 0});
  engine::Image* picture = UiBuilder::Panel(padlock, Color::white());
  picture->SetSprite("Growth_Lock");
  picture->showLabel = false;
  picture->SetRaycastTarget(false);
  RectTransform* text = UiBuilder::Place("Text", overlay, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {800, 80}, {200, 0});
  slot->lockbtnTmp = UiBuilder::RichLabel(text, "", 30, engine::TextAlign::Left);
  slot->lockbtnTmp->SetColor(Color{0.75f, 0.75f, 0.8f, 1});
  // The slot gets the overlay's object, not its image, so switching that one object hides the
  // padlock and the text along with the dark panel.
  slot->thisLock = overlay->gameObject();
  go.SetActive(true);
  return slot;
}

}  // namespace

// ---- the grade choice: "-", then each grade "E ↑" to "UR ↑"

engine::Dropdown* ClassUp::BuildGradeDropdown(RectTransform* place, float fontSize) {
  engine::GameObject& choiceGo = *place->gameObject();
  choiceGo.SetActive(false);
  UiBuilder::Panel(place, Color{0.2f, 0.26f, 0.4f, 1});
  auto* dropdown = choiceGo.AddComponent<engine::Dropdown>();
  dropdown->captionText = UiBuilder::RichLabel(place, "", fontSize, engine::TextAlign::Center);
  // The leading "-" shifts every grade by one place: grade value 0 is option 1, grade value 3 is
  // option 4. Code that reads the chosen option has to subtract one, and a new entry before the
  // grades would break that mapping.
  std::vector<std::string> options = {"-"};
  // The last enumerator of ClassGradeType is left out of the choice, so a grade added to the enum
  // must go before it to be offered here.
  for (int g = 0; g < EnumCount<Dev::ClassGradeType>() - 1; ++g)
    options.push_back(EnumToString(static_cast<Dev::ClassGradeType>(g)) + " ↑");
  dropdown->AddOptions(options);
  choiceGo.SetActive(true);
  // The caption was created empty, so it is refreshed once the options exist and the object is on.
  dropdown->RefreshShownValue();
  return dropdown;
}

// ---- the window

ClassUp* ClassUp::BuildWindow(Transform* window, ::Pooling* pooling) {
  // Laid out at the class screen's own size and scaled into the upgrade screen's window.
  RectTransform* place = UiBuilder::Place("ClassUp", window, AnchorPreset::TopCenter, PivotPreset::TopCenter,
                                          {kScreenW, kScreenH}, {0, -kWindowTop});
  // Everything below is placed in unscaled units as a child of this object, so sizes and offsets
  // are written for 1760 x 840 and shrink together.
  place->SetLocalScale({kWindowScale, kWindowScale, 1});
  engine::GameObject& go = *place->gameObject();
  go.SetActive(false);  // every value is set before the screen first wakes
  RectTransform& rect = *place;
  auto* screen = go.AddComponent<ClassUp>();
  screen->pooling = pooling;

  // The left column: the next class stage and its entry, the totals, the auto-lock choice and the dice.
  RectTransform* side = UiBuilder::Place("Side", &rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {560, 820}, {30, -10});
  UiBuilder::Panel(side, kSide)->SetRaycastTarget(false);
  RectTransform* nextCaption = UiBuilder::Place("NextCaption", side, AnchorPreset::TopCenter, PivotPreset::TopCenter, {520, 50}, {0, -16});
  UiBuilder::Caption(nextCaption, "다음 클래스 던전", "Next class dungeon", 28)->SetColor(Color{0.7f, 0.72f, 0.8f, 1});
  RectTransform* name = UiBuilder::Place("NameTmp", side, AnchorPreset::TopCenter, PivotPreset::TopCenter, {520, 60}, {0, -64});
  screen->nameTmp = UiBuilder::RichLabel(name, "", 38, engine::TextAlign::Center);
  screen->nameTmp->SetColor(palette::kGoldText);
  engine::Text* enter = nullptr;
  // Button returns the component and hands its label back through the last argument; the label's
  // object is needed on the next line to carry both language texts.
  screen->classBtn = UiBuilder::Button(side, "Btn_ClassDungeon", "입장", AnchorPreset::TopCenter, {400, 90}, {0, -176},
                                       palette::kSpecial, 0.42f, &enter);
  enter->gameObject()->AddComponent<LocalizedText>()->SetTexts("입장", "Enter");
  RectTransform* totalsCaption = UiBuilder::Place("TotalsCaption", side, AnchorPreset::TopCenter, PivotPreset::TopCenter, {520, 50}, {0, -250});
  UiBuilder::Caption(totalsCaption, "클래스 능력치", "Class stats", 28)->SetColor(Color{0.7f, 0.72f, 0.8f, 1});
  RectTransform* totals = UiBuilder::Place("DescTmp", side, AnchorPreset::TopCenter, PivotPreset::TopCenter, {500, 220}, {0, -300});
  UiBuilder::Panel(totals, kGradeBox)->SetRaycastTarget(false);
  screen->descTmp = UiBuilder::RichLabel(totals, "", 30, engine::TextAlign::Left, 14);

  // From here on the column is anchored to its bottom edge, so positive y moves upwards: the dice
  // button covers 30 to 160, the drop-down 186 to 256, and this caption starts at 262.
  RectTransform* choiceCaption = UiBuilder::Place("AutoLockCaption", side, AnchorPreset::BottonCenter, PivotPreset::BottomCenter, {520, 44}, {0, 262});
  UiBuilder::Caption(choiceCaption, "자동 잠금 등급", "Auto-lock grade", 28)->SetColor(Color{0.7f, 0.72f, 0.8f, 1});
  RectTransform* choice = UiBuilder::Place("Dropdown_HandleGrade", side, AnchorPreset::BottonCenter, PivotPreset::BottomCenter, {400, 70}, {0, 186});
  screen->dropdown = ClassUp::BuildGradeDropdown(choice, 30);

  RectTransform* dice = UiBuilder::Place("Btn_RandomDice", side, AnchorPreset::BottonCenter, PivotPreset::BottomCenter, {400, 130}, {0, 30});
  UiBuilder::Panel(dice, palette::kSpend);
  screen->randomDiceBtn = dice->gameObject()->AddComponent<UpgradeHoldButton>();
  RectTransform* diceCaption = UiBuilder::Place("Caption", dice, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 66}, {0, -4});
  UiBuilder::Caption(diceCaption, "주사위 굴리기", "Roll the dice", 36)->SetBold(true);
  RectTransform* price = UiBuilder::Place("Price", dice, AnchorPreset::HorStretchBottom, PivotPreset::BottomCenter, {0, 56}, {0, 6});
  screen->btnText = UiBuilder::RichLabel(price, "", 32, engine::TextAlign::Center);

  // The right column: one slot view per class-dungeon row, scrolled.
  RectTransform* view = UiBuilder::Place("SlotList", &rect, AnchorPreset::TopRight, PivotPreset::TopRight, {kRowW + 40, 820}, {-30, -10});
  // The row panels have their raycast target off, so this panel keeps its own to give the pointer
  // something to hit when a row is dragged to scroll.
  UiBuilder::Panel(view, kSide);
  // The content is usually taller than the 820 units of the view, and the mask cuts off the rows
  // outside it.
  view->gameObject()->AddComponent<engine::Mask>();
  auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  // Read once while building: the number of views does not follow a later change of the count.
  const int rows = ClassManager::ClassStageCount();
  // Height is the rows' pitch plus 20. With 10 rows it is 1120, while the last row ends at 9 x 110
  // + 100 = 1090, which leaves 30 units below it. Width 0 means the width of the view, as the
  // anchor stretches.
  RectTransform* content = UiBuilder::Place("Content", view, AnchorPreset::HorStretchTop, PivotPreset::TopCenter,
                                 {0, static_cast<float>(rows) * (kRowH + kGap) + 20}, {0, -20});
  scroll->content = content;
  // Appending in index order keeps a view's place in upgradeClassSlots equal to its slotIdx.
  for (int i = 0; i < rows; ++i) screen->upgradeClassSlots.emplace_back(BuildSlot(content, i));

  // Comes last, when the slot list, drop-down, labels and buttons have all been assigned.
  go.SetActive(true);
  return screen;
}


// ---- the HUD button: opens the upgrade screen on its class tab

engine::GameObject* ClassUp::BuildHudButton(Transform* canvas) {
  // Without a canvas nothing is built, and the caller gets nullptr.
  if (!canvas) return nullptr;
  RectTransform* rect = UiBuilder::Place("Btn_ClassUp", canvas, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {196, 96}, {20, 60});
  engine::GameObject& go = *rect->gameObject();
  go.SetActive(false);  // every value is set before the opener first wakes
  UiBuilder::Panel(rect, Color{0.16f, 0.2f, 0.3f, 0.92f});
  // Must be added before the opener is wired, which fetches it with GetComponent.
  go.AddComponent<engine::Button>();
  UiBuilder::Caption(rect, "클래스", "Class", 34);
  auto* opener = go.AddComponent<MenuOpener_UpgradeTab>();
  opener->menuName = kTemplate;
  opener->tab = PopUp_Full_Upgrade_Menu::Classup;
  opener->menuBtn = go.GetComponent<engine::Button>();
  opener->beforeCloseUi = true;
  go.SetActive(true);
  return &go;
}
