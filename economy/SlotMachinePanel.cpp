/*
 * Builds the slot machine's panel and its draw-count chooser under the canvas, and draws the reel
 * cells and level lines from the machine's state. Build needs the SlotMachineManager to exist
 * already, because it stores the reel, buttons, notice and chooser in that object's fields. Cells
 * and lines subscribe to the machine's events when enabled, drop the subscription when disabled,
 * and read the machine afresh when an event arrives. Spin and notice presses go the other way,
 * through handlers that look the machine up at the time of the press. The decorative cells share
 * one random stream, owned by the machine.
 */
#include "economy/SlotMachinePanel.h"

#include "economy/Popup_SlotChooser.h"
#include "economy/SlotMachineManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Mask.h"
#include "foundation/EnumNames.h"
#include "foundation/EventManager.h"
#include "foundation/FormatHelper.h"
#include "ui/UiBuilder.h"

using engine::AnchorPreset;
using engine::Color;
using engine::PivotPreset;
using engine::RectTransform;

namespace {

constexpr Color kPanelColor{0.12f, 0.14f, 0.22f, 0.92f};
constexpr Color kSpinColor{0.85f, 0.55f, 0.12f, 1};
constexpr Color kChooserColor{0.22f, 0.3f, 0.48f, 1};
// 3050 / 30 is about 101.67 units a cell, so cell 30 lies at -3050 and reaches the window's centre
// when the column has moved up by 3050. Deriving the step keeps that true if either constant
// changes.
constexpr float kCellStep = SlotMachineManager::kReelEndY / SlotMachineManager::kResultCell;

// A grade's face: its name in its tier's colour.
std::string GradeFace(Dev::EquipItemGradeType grade) {
  static constexpr const char* kTier[] = {"#d8d8d8", "#8fe08f", "#7fb4ff", "#d28cff", "#ffcc55", "#ff7070"};
  const int g = static_cast<int>(grade);
  // Three consecutive grades share a tier: grade value 7 gives 7 / 3 = 2, the third colour. The
  // min holds values from 18 up on the sixth colour instead of reading past the table.
  return std::string("<color=") + kTier[std::min(g / 3, 5)] + ">" + EnumToString(grade) + "</color>";
}

}  // namespace

// ---- reel cell

void SlotMachineItem::OnEnable() {
  if (SlotMachineManager* machine = SlotMachineManager::Instance())
    reset_ = machine->slotMachineInit.AddListener(this, [this] { Show(); });
  // Shown at once as well, since a reset raised while the cell was disabled did not reach it. This
  // also runs without a machine and then gives "?".
  Show();
}

void SlotMachineItem::OnDisable() {
  if (SlotMachineManager* machine = SlotMachineManager::Instance()) machine->slotMachineInit.RemoveListener(reset_);
}

void SlotMachineItem::SetFace(const std::string& text) {
  // The result cell comes through here every frame, so an unchanged face must not touch the label
  // again.
  if (text == shown_) return;
  shown_ = text;
  if (engine::Text* label = gradeTmp.get()) label->SetText(text);
}

void SlotMachineItem::ShowInitial() { SetFace("?"); }

void SlotMachineItem::Show() {
  SlotMachineManager* machine = SlotMachineManager::Instance();
  // Index 0 is also the field's default, so a cell whose index was not set shows "?" too.
  if (!machine || index == 0) return ShowInitial();
  if (index == SlotMachineManager::kResultCell) {
    // A waiting item wins over the last roll. The pointer aims into the machine's own list or
    // optional, so it is used within this call and not kept: the list can change before the next
    // frame.
    const EquipItem* result = !machine->slotItemList.empty() ? &machine->slotItemList.front()
                                                              : (machine->lastDrawnItem ? &*machine->lastDrawnItem : nullptr);
    return result ? SetFace(GradeFace(result->equipItemGradeType)) : ShowInitial();
  }
  // Decorative: every type (shoes too) and grade, from the machine's own stream, never the game's.
  (void)machine->cosmetic.Range(0, EnumCount<Dev::EquipType>());
  // Only the grade has a face, so the type drawn above is thrown away. That draw still advances
  // the stream; dropping it would change the faces that follow.
  SetFace(GradeFace(static_cast<Dev::EquipItemGradeType>(machine->cosmetic.Range(0, EnumCount<Dev::EquipItemGradeType>() - 1))));
}

void SlotMachineItem::LateUpdate() {
  // Limited to the result cell: a decorative cell calling Show here would draw a new random grade
  // every frame.
  if (index == SlotMachineManager::kResultCell) Show();
}

// ---- level line

void SlotMachineLevelLine::OnEnable() {
  if (SlotMachineManager* machine = SlotMachineManager::Instance())
    levelUp_ = machine->OnSlotInitEvent.AddListener(this, [this] { Run(); });
  // Run is virtual, so this fills the derived line at once, with whatever level the machine has
  // now; later changes arrive through the subscription.
  Run();
}

void SlotMachineLevelLine::OnDisable() {
  if (SlotMachineManager* machine = SlotMachineManager::Instance()) machine->OnSlotInitEvent.RemoveListener(levelUp_);
}

void SlotMachineLvReceiver::Run() {
  const SlotMachineManager* machine = SlotMachineManager::Instance();
  // A level of 0 means not loaded yet, so the label stays blank rather than showing a level that
  // does not exist.
  if (engine::Text* label = lvTmp.get()) label->SetText(machine && machine->lv > 0 ? FormatHelper::FormatLevel(machine->lv) : "");
}

// ---- chance line

std::string RouletteGachaInfoReceiver::ChanceText(int level, Dev::EquipItemGradeType grade) {
  const Entity_SlotGacha::Sheet* sheet = SlotMachineManager::GradeSheet(level);
  const auto row = static_cast<size_t>(grade);
  // The grade's enum value is its row in the sheet; a missing sheet or a short one gives an empty
  // text instead of a read past the end.
  if (!sheet || row >= sheet->list.size()) return "";
  // per is a fraction: 0.125 * 100 = 12.5, shown with three decimals as "12.500%".
  return FormatHelper::Format(engine::BigDouble(sheet->list[row].per * 100), 3, true) + "%";
}

void RouletteGachaInfoReceiver::Run() {
  const SlotMachineManager* machine = SlotMachineManager::Instance();
  // Before the level is loaded the four labels keep what they had; the level event runs this again
  // later.
  if (!machine || machine->lv <= 0) return;
  const int lv = machine->lv;
  // At 99 the right side shows level 100; at 100 it must not ask for the sheet of a level 101, so
  // both right labels say "lv.Max".
  const bool last = lv >= SlotMachineManager::kMaxLv;
  auto set = [](const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->SetText(text);
  };
  set(lvTmp, FormatHelper::FormatLevel(lv));
  // The last level's chance in percent too, as on every other level.
  set(thisTmp, ChanceText(lv, gradeType));
  set(nextlvTmp, last ? "lv.Max" : FormatHelper::FormatLevel(lv + 1));
  set(nextTmp, last ? "lv.Max" : ChanceText(lv + 1, gradeType));
}

// ---- level-up line

void SlotMachineUpgrade::OnEnable() {
  if (engine::Button* button = lvupBtn.get()) {
    // Cleared before adding, so that enabling the line again cannot leave two handlers and pay
    // twice for one press.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { Upgrade(); });
  }
  if (EventManager* bus = EventManager::Instance()) goods_ = bus->event_GoodsUpdateEvent.AddListener(this, [this] { Init(); });
  // The base call holds the level subscription and runs the first Init through Run; without it the
  // price would not follow a level change.
  SlotMachineLevelLine::OnEnable();
}

void SlotMachineUpgrade::OnDisable() {
  if (engine::Button* button = lvupBtn.get()) button->onClick.RemoveAllListeners();
  if (EventManager* bus = EventManager::Instance()) bus->event_GoodsUpdateEvent.RemoveListener(goods_);
  SlotMachineLevelLine::OnDisable();
}

void SlotMachineUpgrade::Init() {
  const SlotMachineManager* machine = SlotMachineManager::Instance();
  engine::Text* label = nextGoodsTmp.get();
  if (!machine || !label) return;
  if (machine->lv >= SlotMachineManager::kMaxLv) return label->SetText("lv.Max");
  const Entity_SlotGachaPay::Param* cost = machine->UpgradeCost();
  label->SetText(cost ? FormatHelper::FormatGoodsAmount(static_cast<Dev::RewardType>(cost->currencyType),
                                                        FormatHelper::Format(engine::BigDouble(cost->levelUpCost), 2, true))
                      : "");
}

void SlotMachineUpgrade::Upgrade() {
  if (SlotMachineManager* machine = SlotMachineManager::Instance()) machine->Upgrade();
  // The result of the machine's Upgrade is ignored: the price is read again whether the level rose
  // or the payment was refused.
  Init();
}

// ---- the panel

engine::GameObject* SlotMachinePanel::Build(engine::Transform* canvas) {
  SlotMachineManager* machine = SlotMachineManager::Instance();
  if (!canvas || !machine) return nullptr;
  RectTransform* rect = UiBuilder::Place(kPanel, canvas, AnchorPreset::BottomRight, PivotPreset::BottomRight, {500, 150}, {-250, 170});
  engine::GameObject& go = *rect->gameObject();
  // Inactive until the end, so the cells' and the level line's OnEnable run after their index and
  // labels are set.
  go.SetActive(false);
  UiBuilder::Panel(rect, kPanelColor)->SetRaycastTarget(false);

  RectTransform* level = UiBuilder::Place("Lv", rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {150, 36}, {10, -4});
  auto* lv = go.AddComponent<SlotMachineLvReceiver>();
  lv->lvTmp = UiBuilder::Label(level, "", 26, engine::TextAlign::Center, 0);

  // The reel: a window onto a column of cells that moves up by kCellStep a cell.
  RectTransform* view = UiBuilder::Place("Reel", rect, AnchorPreset::BottomLeft, PivotPreset::BottomLeft, {150, 100}, {10, 8});
  UiBuilder::Panel(view, Color{0.05f, 0.05f, 0.08f, 1})->SetRaycastTarget(false);
  // Clips the column to the 150 by 100 window. Cells are 100 high and about 101.67 apart, so a
  // reel at rest on a cell shows no neighbour.
  view->gameObject()->AddComponent<engine::Mask>();
  RectTransform* column = UiBuilder::Place("ScrollPivot", view, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {150, 100}, {0, 0});
  for (int i = 0; i < kCells; ++i) {
    RectTransform* cell = UiBuilder::Place("Cell" + std::to_string(i), column, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter,
                                           {150, 100}, {0, -kCellStep * static_cast<float>(i)});
    auto* item = cell->gameObject()->AddComponent<SlotMachineItem>();
    item->index = i;
    item->gradeTmp = UiBuilder::RichLabel(cell, "", 48);
  }
  machine->scrollPivotPos = column;

  engine::Text* spinLabel = nullptr;
  engine::Button* spin = UiBuilder::Button(rect, kSpinButton, "", AnchorPreset::BottomLeft, {180, 120}, {260, 68}, kSpinColor, 0.3f, &spinLabel);
  UiBuilder::Caption(&spin->transform(), "슬롯", "Spin", 38);
  // The caption carries the wording, so the button's own empty label is switched off.
  if (spinLabel) spinLabel->gameObject()->SetActive(false);
  machine->slotBtn = spin;
  spin->onClick.AddPersistentListener([] {
    if (SlotMachineManager* m = SlotMachineManager::Instance()) m->Press();
  });
  RectTransform* notice = UiBuilder::Place(kItemNotice, &spin->transform(), AnchorPreset::TopRight, PivotPreset::MiddleCenter, {40, 40}, {0, 0});
  UiBuilder::Panel(notice, Color{0.9f, 0.15f, 0.15f, 1});
  UiBuilder::Label(notice, "!", 30, engine::TextAlign::Center, 0);
  // The notice opens the new-item window for the first waiting item.
  auto* openItemMenu = notice->gameObject()->AddComponent<engine::Button>();
  // The notice is a button on top of the spin button's corner, so a press there opens the window
  // instead of spinning.
  openItemMenu->onClick.AddPersistentListener([] {
    if (SlotMachineManager* m = SlotMachineManager::Instance()) m->OpenItemMenu();
  });
  machine->openItemMenuBtn = openItemMenu;
  machine->itemNotiGo = notice->gameObject();
  notice->gameObject()->SetActive(false);

  engine::Text* chooserLabel = nullptr;
  // The label starts from the machine's current choice, for example "▶3" in loop mode, and is
  // handed over below so that the machine can refresh it.
  engine::Button* chooserBtn = UiBuilder::Button(rect, kChooserButton, machine->ChooserText(), AnchorPreset::BottomLeft, {120, 120},
                                                 {420, 68}, kChooserColor, 0.36f, &chooserLabel);
  machine->slotChooserBtnTmp = chooserLabel;

  // The chooser: five counts and the loop switch, opened and closed by the chooser button.
  RectTransform* chooserRect = UiBuilder::Place(kChooser, canvas, AnchorPreset::BottomRight, PivotPreset::BottomRight, {500, 200},
                                                {-250, 330});
  // A child of the canvas, not of the panel, so activating the panel at the end leaves it closed.
  // Its bottom at 330 is 10 above the panel's top, 170 + 150 = 320.
  engine::GameObject& chooserGo = *chooserRect->gameObject();
  chooserGo.SetActive(false);
  UiBuilder::Panel(chooserRect, kPanelColor);
  auto* chooser = chooserGo.AddComponent<Popup_SlotChooser>();
  // A step of 98 with buttons 84 wide leaves gaps of 14: x runs 52, 150, 248 and so on.
  for (size_t i = 0; i < Popup_SlotChooser::countNum.size(); ++i)
    chooser->countSelectBtns.push_back(UiBuilder::Button(chooserRect, "Count" + std::to_string(Popup_SlotChooser::countNum[i]),
                                                         std::to_string(Popup_SlotChooser::countNum[i]), AnchorPreset::TopLeft,
                                                         {84, 80}, {52 + 98.0f * static_cast<float>(i), -50}, kChooserColor, 0.5f));
  engine::Button* loop = UiBuilder::Button(chooserRect, "Btn_Auto", "", AnchorPreset::BottomLeft, {480, 70}, {250, 45}, kChooserColor, 0.4f);
  UiBuilder::Caption(&loop->transform(), "자동 반복", "Repeat", 32);
  RectTransform* check = UiBuilder::Place("AutoCheck", &loop->transform(), AnchorPreset::MiddleLeft, PivotPreset::MiddleCenter, {40, 40}, {40, 0});
  UiBuilder::Panel(check, Color{0.35f, 0.85f, 0.35f, 1})->SetRaycastTarget(false);
  check->gameObject()->SetActive(machine->isSlotMachineLoop);
  chooser->autoCheckImg = check->gameObject();
  // The chooser pointer can be captured because this button sits under the object that carries the
  // chooser.
  loop->onClick.AddPersistentListener([chooser] { chooser->AutoSetting(); });
  machine->popupSlotChooser = &chooserGo;
  chooserBtn->onClick.AddPersistentListener([] {
    SlotMachineManager* m = SlotMachineManager::Instance();
    if (engine::GameObject* c = m ? m->popupSlotChooser.get() : nullptr) c->SetActive(!c->activeSelf());
  });

  go.SetActive(true);
  return &go;
}
