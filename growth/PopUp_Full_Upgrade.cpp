/*
 * Builds the upgrade screen in code and switches its windows. RegisterTemplate files Build under
 * the template name and fills the picture lists; Open creates the screen by that name and selects
 * a tab. The selection goes to the tab button, and the upgrade manager's menu-change event then
 * leads to HandlePopUpFullUpgradeMenuChange, which activates the window matching the manager's
 * current menu. Windows are inactive while their rows are built, so the slots wake with their
 * fields set. Rows, pictures and slot indices all follow the enum values, so their orders must
 * stay in step.
 */
#include "growth/PopUp_Full_Upgrade.h"

// Sections: helpers · the rows · the screen · tab selection · the template

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "foundation/EnumNames.h"
#include "foundation/ImageSoManager.h"
#include "foundation/ObjectCreator.h"
#include "foundation/PoolSoManager.h"
#include "foundation/Pooling.h"
#include "growth/BtnSetAsLastSibling_Growth.h"
#include "growth/ClassUp.h"
#include "growth/EvolveManager.h"
#include "growth/GrowthStats.h"
#include "growth/LvAndName.h"
#include "growth/LvManager.h"
#include "growth/Popup_Full_Costume.h"
#include "growth/RingMenu.h"
#include "growth/StatUpgradeSlot.h"
#include "growth/UpgradeEvolveSlot.h"
#include "growth/UpgradeArtifactSlot.h"
#include "growth/UpgradeButtonLook.h"
#include "ui/ScreenPalette.h"
#include "ui/MenuOpener.h"
#include "ui/BtnCloseSystem.h"
#include "ui/LocalizedText.h"
#include "ui/UiBuilder.h"
#include "ui/UtilityButtons.h"

using engine::AnchorPreset;
using engine::Color;
using engine::PivotPreset;
using engine::RectTransform;
using engine::Transform;

// ---- helpers

namespace {
constexpr Color kFrame{0.28f, 0.24f, 0.16f, 1};
constexpr Color kLock{0.07f, 0.07f, 0.1f, 1};
// Two columns of seven give the stat window 14 places. The other windows pass their own column
// length to PlaceRow, but the screen's size is reckoned from these two.
constexpr int kColumns = 2, kRows = 7;
// Seven rows and the header stand between the goods bar above and the bottom of the screen, so the goods
// the panel spends stay in sight while it is open.
constexpr float kRowW = 740, kRowH = 96, kGap = 8;
constexpr float kTop = 116;  // below the title and the step buttons
constexpr Color kTabOff{0.25f, 0.27f, 0.36f, 1};
// Used twice, to widen the screen and to inset every window, so the two stay matched. A tab begins
// at 20 and is 160 wide, ending at 180, clear of the windows at 190.
constexpr float kTabsW = 190;  // the column of tabs left of the windows
constexpr float kTabW = 160, kTabH = 80, kTabGap = 10;
// Evolution rows are taller than kRowH, so BuildEvolveSlot works out its own places instead of
// calling PlaceRow.
constexpr float kEvolveRowH = 150;

engine::Image* Picture(RectTransform* rect, const std::string& sprite) {
  engine::Image* image = UiBuilder::Panel(rect, Color::white());
  image->SetSprite(sprite);
  image->showLabel = false;
  // Pictures let the pointer through to whatever lies beneath them.
  image->SetRaycastTarget(false);
  return image;
}

// The row rectangle of entry i of a window, filled column by column.
RectTransform* PlaceRow(const std::string& name, Transform* parent, int i, int rowsPerColumn) {
  // Entry 9 with 7 rows per column falls in column 1, row 2: x = 0.5 * 748 = 374 and y = -116 - 2
  // * 104 = -324. Column 0 is centred at -374, which leaves a gap of 8 between the columns.
  const int column = i / rowsPerColumn, row = i % rowsPerColumn;
  const float x = (static_cast<float>(column) - 0.5f) * (kRowW + kGap);
  const float y = -kTop - static_cast<float>(row) * (kRowH + kGap);
  RectTransform* rect = UiBuilder::Place(name, parent, AnchorPreset::TopCenter, PivotPreset::TopCenter, {kRowW, kRowH}, {x, y});
  UiBuilder::Panel(rect, palette::kRow)->SetRaycastTarget(false);
  return rect;
}

// The upgrade button of a row, with its look and its sparks.
UpgradeHoldButton* BuildBuyButton(RectTransform* row, engine::Ref<engine::Animator>& animator, engine::Text*& caption,
                                  float captionSize) {
  // The sparks are added by the callers on the returned button, since an artifact row needs two
  // sets, for success and failure, and the other rows one. Animator and caption come back through
  // the reference parameters.
  RectTransform* buy = UiBuilder::Place("Btn_Upgrade", row, AnchorPreset::MiddleRight, PivotPreset::MiddleRight, {176, 80}, {-10, 0});
  UiBuilder::Panel(buy, palette::kSpend);
  auto* button = buy->gameObject()->AddComponent<UpgradeHoldButton>();
  animator = UpgradeButtonLook::AddAnimator(*buy->gameObject());
  caption = UiBuilder::RichLabel(buy, "", captionSize, engine::TextAlign::Center);
  return button;
}

// Fills the part that stat rows and transcendent bonus rows share. The slot component is already
// on the row when this runs, so the row must not be awake yet: its window has to be inactive.
void BuildSlotCommon(StatUpgradeSlot* slot, RectTransform* rect, const std::string& portrait) {
  RectTransform* frame = UiBuilder::Place("Frame", rect, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {90, 90}, {8, 0});
  UiBuilder::Panel(frame, kFrame)->SetRaycastTarget(false);
  RectTransform* port = UiBuilder::Place("Port", frame, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {78, 78}, {0, 0});
  slot->portImg = Picture(port, portrait);

  // One line each: the name and the level side by side, the values under them.
  RectTransform* title = UiBuilder::Place("Title", rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {300, 44}, {110, -4});
  // The widths fit edge to edge: the name covers 110 to 410, the level 414 to 554, and the buy
  // button begins at 740 - 10 - 176 = 554. Widening one of them means moving the others.
  slot->descTitleTmp = UiBuilder::RichLabel(title, "", StatUpgradeSlot::kTitleSize, engine::TextAlign::Left);
  slot->descTitleTmp->SetWordWrapping(false);
  RectTransform* lv = UiBuilder::Place("Lv", rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {140, 44}, {414, -4});
  slot->lvTmp = UiBuilder::RichLabel(lv, "", 28, engine::TextAlign::Left);
  slot->lvTmp->SetWordWrapping(false);
  slot->lvTmp->SetColor(Color{1, 0.85f, 0.4f, 1});
  RectTransform* desc = UiBuilder::Place("Desc", rect, AnchorPreset::BottomLeft, PivotPreset::BottomLeft, {440, 44}, {110, 4});
  slot->descTmp = UiBuilder::RichLabel(desc, "", StatUpgradeSlot::kValueSize, engine::TextAlign::Left);
  slot->descTmp->SetWordWrapping(false);

  // The caption passes through a local, because BuildBuyButton writes to a plain Text pointer
  // taken by reference.
  engine::Text* next = nullptr;
  slot->thisBtn = BuildBuyButton(rect, slot->thisAnimator, next, 26);
  slot->nextTmp = next;
  slot->upgradePs = UpgradeButtonLook::AddSparks(static_cast<RectTransform*>(&slot->thisBtn->transform()), "UpgradePs",
                                                 Color{1, 0.85f, 0.3f, 1});
}

// A transcendent bonus shows the picture of the stat or artifact it strengthens.
std::string TranscendentPortrait(int type) {
  // Indexed by the TStatType value, so the order here must follow that enum: type 3 shows "MaxHP".
  // A type outside the table falls back to its own enum name, and the bound of 8 below must change
  // along with the table.
  static const char* const kPictures[] = {"Atk", "Def", "AtkSpd", "MaxHP", "IncreasedHP", "GoldObtain",
                                          "ArtifactsIdleRewardTime", "TranscendentArtifactsIncBossTime"};
  return type >= 0 && type < 8 ? kPictures[type] : EnumToString(static_cast<Dev::TStatType>(type));
}

TStatUpgradeSlot* BuildTranscendentSlot(Transform* parent, int type) {
  const std::string name = EnumToString(static_cast<Dev::TStatType>(type));
  // Four rows per column: type 5 stands in column 1, row 1.
  RectTransform* rect = PlaceRow("TStatUpgradeSlot_" + name, parent, type, 4);
  auto* slot = rect->gameObject()->AddComponent<TStatUpgradeSlot>();
  slot->slotIdx = type;
  BuildSlotCommon(slot, rect, TranscendentPortrait(type));
  return slot;
}

// Serves both artifact windows: Slot is the component to add, Type the enum whose value names the
// row and picks the picture. Slot must offer the fields set below. Five rows per column, so type 7
// stands in column 1, row 2.
template <class Slot, class Type>
Slot* BuildArtifactSlot(Transform* parent, int type, const std::string& prefix) {
  const std::string name = EnumToString(static_cast<Type>(type));
  RectTransform* rect = PlaceRow(prefix + name, parent, type, 5);
  rect->gameObject()->SetActive(false);  // wakes with its fields set
  auto* slot = rect->gameObject()->AddComponent<Slot>();
  slot->slotIdx = type;
  RectTransform* frame = UiBuilder::Place("Frame", rect, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {90, 90}, {8, 0});
  UiBuilder::Panel(frame, kFrame)->SetRaycastTarget(false);
  RectTransform* port = UiBuilder::Place("Port", frame, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {78, 78}, {0, 0});
  slot->portImg = Picture(port, name);
  RectTransform* desc = UiBuilder::Place("Desc", rect, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {330, 92}, {110, 0});
  slot->descTmp = UiBuilder::RichLabel(desc, "", 28, engine::TextAlign::Left);
  RectTransform* lv = UiBuilder::Place("Lv", rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {120, 44}, {440, -6});
  slot->valueTmp = UiBuilder::RichLabel(lv, "", 28, engine::TextAlign::Left);
  engine::Text* next = nullptr;
  slot->thisBtn = BuildBuyButton(rect, slot->thisAnimator, next, 22);
  slot->nextTmp = next;
  auto* button = static_cast<RectTransform*>(&slot->thisBtn->transform());
  slot->sucessPs = UpgradeButtonLook::AddSparks(button, "SucessPs", Color{1, 0.85f, 0.3f, 1});
  slot->failPs = UpgradeButtonLook::AddSparks(button, "FailPs", Color{0.55f, 0.55f, 0.6f, 1});
  // The refund stands over the button once the artifact is complete.
  RectTransform* pay = UiBuilder::Place("RewardPay", rect, AnchorPreset::MiddleRight, PivotPreset::MiddleRight, {176, 84}, {-10, 0});
  // At 84 high the refund is a little taller than the 80 of the buy button at the same anchor and
  // offset, so it covers the whole button. The slot receives its button, text and object
  // separately.
  UiBuilder::Panel(pay, Color{0.3f, 0.45f, 0.8f, 1});
  slot->rewardPayBtn = pay->gameObject()->AddComponent<engine::Button>();
  slot->rewardPayTmp = UiBuilder::RichLabel(pay, "", 26, engine::TextAlign::Center);
  slot->rewardPayGo = pay->gameObject();
  // Switches on the row itself only; while the window is inactive the slot still waits for it.
  rect->gameObject()->SetActive(true);
  return slot;
}

// An artifact window's all-upgrade button, below its rows.
ArtifactUpgrade* BuildAllUpgrade(Transform* window, Dev::GachaType type) {
  engine::Text* caption = nullptr;
  // The place is column 1, row 4 of the artifact grid: x = 370 + 4 = 374, y = -116 - 4 * 104 =
  // -532. Entry 9 would land on the same spot, so it is free as long as a window holds at most
  // nine artifacts.
  RectTransform* place = UiBuilder::Place("Btn_AllUpgrade", window, AnchorPreset::TopCenter, PivotPreset::TopCenter,
                                          {360, 90}, {kRowW * 0.5f + kGap * 0.5f, -kTop - 4 * (kRowH + kGap)});
  // Kept inactive until gachaType and allUpgradeBtn are set, so that the component does not wake
  // without them.
  place->gameObject()->SetActive(false);
  UiBuilder::Panel(place, Color{0.75f, 0.45f, 0.15f, 1});
  auto* button = place->gameObject()->AddComponent<engine::Button>();
  caption = UiBuilder::RichLabel(place, "모두 강화", 34, engine::TextAlign::Center);
  caption->gameObject()->AddComponent<LocalizedText>()->SetTexts("모두 강화", "Upgrade all");
  auto* all = place->gameObject()->AddComponent<ArtifactUpgrade>();
  all->gachaType = type;
  all->allUpgradeBtn = button;
  place->gameObject()->SetActive(true);
  return all;
}

StatUpgradeSlot* BuildSlot(Transform* parent, int stat) {
  // Unlike the artifact rows, this row is not switched off while being filled; it relies on Build
  // having made its window inactive beforehand.
  RectTransform* rect = PlaceRow("StatUpgradeSlot_" + EnumToString(static_cast<Dev::EStatType>(stat)), parent, stat, kRows);
  auto* slot = rect->gameObject()->AddComponent<StatUpgradeSlot>();
  slot->slotIdx = stat;
  BuildSlotCommon(slot, rect, PopUp_Full_Upgrade::PortraitName(stat));

  // The lock covers all but the picture: the stat's name, what opens it and the quick open.
  RectTransform* lock = UiBuilder::Place("Lock", rect, AnchorPreset::VertStretchRight, PivotPreset::MiddleRight,
                              {kRowW - 104, 0}, {0, 0});
  // The cover is 740 - 104 = 636 wide, so it begins at 104, just right of the picture frame that
  // ends at 98. Its raycast stays on, which keeps the buy button beneath from being pressed while
  // the row is locked.
  UiBuilder::Panel(lock, kLock);  // catches the pointer over the locked row
  RectTransform* padlock = UiBuilder::Place("Padlock", lock, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {64, 64}, {6, 0});
  Picture(padlock, "Growth_Lock");
  // Between the padlock and the open button: the name on one line, what opens it and its price on two.
  constexpr float kLockTextW = kRowW - 104 - 76 - 196;
  // The text width comes to 740 - 104 - 76 - 196 = 364, running from 76 to 440 inside the cover;
  // the open button begins at 636 - 186 = 450.
  RectTransform* lockName = UiBuilder::Place("LockTitle", lock, AnchorPreset::TopLeft, PivotPreset::TopLeft, {kLockTextW, 36}, {76, -4});
  engine::Text* name = UiBuilder::RichLabel(lockName, "", StatUpgradeSlot::kTitleSize - 2, engine::TextAlign::Left);
  name->SetWordWrapping(false);
  name->SetColor(Color{0.75f, 0.75f, 0.8f, 1});
  // The localisation key is built from the enum name, so renaming a stat means renaming its
  // "Growth_" key as well.
  name->gameObject()->AddComponent<LocalizedText>()->SetKey("Growth_" + EnumToString(static_cast<Dev::EStatType>(stat)));
  slot->lockTitleTmp = name;
  RectTransform* lockText = UiBuilder::Place("LockDesc", lock, AnchorPreset::BottomLeft, PivotPreset::BottomLeft, {kLockTextW, 52}, {76, 4});
  slot->lockDescTmp = UiBuilder::RichLabel(lockText, "", StatUpgradeSlot::kLockTextSize, engine::TextAlign::Left);
  RectTransform* open = UiBuilder::Place("Btn_QuickOpen", lock, AnchorPreset::MiddleRight, PivotPreset::MiddleRight, {176, 80}, {-10, 0});
  UiBuilder::Panel(open, palette::kSpecial);
  slot->lockBtn = open->gameObject()->AddComponent<engine::Button>();
  engine::Text* openText = UiBuilder::RichLabel(open, "열기", 30, engine::TextAlign::Center);
  openText->gameObject()->AddComponent<LocalizedText>()->SetTexts("열기", "Open");
  // Padlock, texts and open button are children of the cover, so the slot shows or hides them all
  // through this one object.
  slot->lockGo = lock->gameObject();
  return slot;
}

// An evolution track's row: picture, name and value, level, its reset and the buy button.
UpgradeEvolveSlot* BuildEvolveSlot(Transform* parent, int type) {
  // Three rows per column: type 4 gives column 1, row 1, so x = 374 and y = -116 - 158 = -274.
  const int column = type / 3, row = type % 3;
  const float x = (static_cast<float>(column) - 0.5f) * (kRowW + kGap);
  const float y = -kTop - static_cast<float>(row) * (kEvolveRowH + kGap);
  RectTransform* rect = UiBuilder::Place("UpgradeEvolveSlot_" + EnumToString(static_cast<EvolveType>(type)), parent,
                                         AnchorPreset::TopCenter, PivotPreset::TopCenter, {kRowW, kEvolveRowH}, {x, y});
  rect->gameObject()->SetActive(false);  // wakes with its fields set
  UiBuilder::Panel(rect, palette::kRow)->SetRaycastTarget(false);
  auto* slot = rect->gameObject()->AddComponent<UpgradeEvolveSlot>();
  slot->slotIdx = type;
  RectTransform* frame = UiBuilder::Place("Frame", rect, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {130, 130}, {10, 0});
  UiBuilder::Panel(frame, kFrame)->SetRaycastTarget(false);
  RectTransform* port = UiBuilder::Place("Port", frame, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {110, 110}, {0, 0});
  slot->portImg = Picture(port, EnumToString(static_cast<EvolveType>(type)));
  RectTransform* desc = UiBuilder::Place("Desc", rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {400, 84}, {150, -6});
  slot->descTmp = UiBuilder::RichLabel(desc, "", 28, engine::TextAlign::Left);
  RectTransform* lv = UiBuilder::Place("Lv", rect, AnchorPreset::BottomLeft, PivotPreset::BottomLeft, {220, 50}, {150, 8});
  slot->valueTmp = UiBuilder::RichLabel(lv, "", 30, engine::TextAlign::Left);
  RectTransform* reset = UiBuilder::Place("Btn_Reset", rect, AnchorPreset::BottomRight, PivotPreset::BottomRight, {160, 54}, {-196, 8});
  UiBuilder::Panel(reset, Color{0.35f, 0.3f, 0.55f, 1});
  slot->slotResetBtn = reset->gameObject()->AddComponent<engine::Button>();
  slot->slotResetBtnTmp = UiBuilder::RichLabel(reset, "", 24, engine::TextAlign::Center);
  // The slot takes no animator, so the reference ends with this function; the animator itself
  // stays on the button.
  engine::Ref<engine::Animator> look;
  engine::Text* buy = nullptr;
  slot->upgradeBtn = BuildBuyButton(rect, look, buy, 26);
  slot->upgradeBtnTmp = buy;
  slot->upgradePs = UpgradeButtonLook::AddSparks(static_cast<RectTransform*>(&slot->upgradeBtn->transform()), "UpgradePs",
                                                 Color{1, 0.85f, 0.3f, 1});
  rect->gameObject()->SetActive(true);
  return slot;
}

EvolveUpgrade* BuildEvolveReset(Transform* window) {
  // Centred under both columns at y = -116 - 3 * 158 - 10 = -600, which presumes no more than
  // three evolution rows in a column.
  RectTransform* place = UiBuilder::Place("Btn_ResetAll", window, AnchorPreset::TopCenter, PivotPreset::TopCenter,
                                          {460, 90}, {0, -kTop - 3 * (kEvolveRowH + kGap) - 10});
  place->gameObject()->SetActive(false);
  UiBuilder::Panel(place, Color{0.35f, 0.3f, 0.55f, 1});
  auto* reset = place->gameObject()->AddComponent<EvolveUpgrade>();
  reset->resetBtn = place->gameObject()->AddComponent<engine::Button>();
  reset->resetTmp = UiBuilder::RichLabel(place, "", 32, engine::TextAlign::Center);
  place->gameObject()->SetActive(true);
  return reset;
}

// A tab in the column left of the windows: its face, its "selected" marker and, on the transcendent tabs,
// the lock cover.
BtnSetAsLastSibling_Upgrade_Active* BuildTab(RectTransform* screen, PopUp_Full_Upgrade_Menu menu, const char* ko,
                                             const char* en, Transform* page) {
  // The place in the column comes from the enum value, not from the order in which Build creates
  // the tabs: value 2 stands at y = -116 - 2 * 90 = -296.
  const int i = static_cast<int>(menu);
  RectTransform* place = UiBuilder::Place("Tab_" + EnumToString(menu), screen, AnchorPreset::TopLeft, PivotPreset::TopLeft,
                                          {kTabW, kTabH}, {20, -kTop - static_cast<float>(i) * (kTabH + kTabGap)});
  place->gameObject()->SetActive(false);  // wakes with its fields set
  UiBuilder::Panel(place, kTabOff);
  RectTransform* marker = UiBuilder::Place("ActiveMenu", place, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  UiBuilder::Panel(marker, palette::kOn)->SetRaycastTarget(false);
  auto* tab = place->gameObject()->AddComponent<BtnSetAsLastSibling_Upgrade_Active>();
  tab->popUpFullUpgradeMenu = menu;
  tab->thisBtn = place->gameObject()->AddComponent<engine::Button>();
  // The window this tab stands for, looked up by the caller; it is null if no window was built for
  // the menu.
  tab->targetTran = page;
  tab->activeMenuGo = marker->gameObject();
  engine::Text* text = UiBuilder::RichLabel(place, ko, 26, engine::TextAlign::Center);
  text->gameObject()->AddComponent<LocalizedText>()->SetTexts(ko, en);
  if (menu == PopUp_Full_Upgrade_Menu::TranscendentArtifact || menu == PopUp_Full_Upgrade_Menu::TranscendentGrowth) {
    RectTransform* lock = UiBuilder::Place("Lock", place, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
    // With the raycast off, a press on a locked tab still reaches the tab's own button. Tabs
    // without a lock leave lockGo empty.
    UiBuilder::Panel(lock, Color{0, 0, 0, 0.6f})->SetRaycastTarget(false);
    RectTransform* padlock = UiBuilder::Place("Padlock", lock, AnchorPreset::TopRight, PivotPreset::TopRight, {34, 34}, {-2, -2});
    Picture(padlock, "Growth_Lock");
    tab->lockGo = lock->gameObject();
  }
  place->gameObject()->SetActive(true);
  return tab;
}
}  // namespace

// The enum name doubles as the sprite name. BuildSlot and RegisterTemplate both ask here, so a
// row's first picture and the entry in the image holder agree.
std::string PopUp_Full_Upgrade::PortraitName(int stat) { return EnumToString(static_cast<Dev::EStatType>(stat)); }

// ---- the screen

void PopUp_Full_Upgrade::OnEnable() {
  // The step choice is shared beyond this screen, so each button is brought up to date whenever
  // the screen is shown again.
  for (auto& button : stepButtons)
    if (ValueChangerButton* b = button.get()) b->ChangeValue();
  // The handles guard against a second subscription. A manager that is missing now is simply tried
  // again at the next enable.
  if (UpgradeManager* upgrades = UpgradeManager::Instance(); upgrades && !_menuChange)
    _menuChange = upgrades->popUpFullUpgradeMenuChange.AddListener(this, [this] { HandlePopUpFullUpgradeMenuChange(); });
  if (LvManager* levels = LvManager::Instance(); levels && !_lvUp)
    _lvUp = levels->LvUpEvent.AddListener(this, [this] { WriteName(); });
  WriteName();  // a screen taken again from the pool shows the level of now
}

void PopUp_Full_Upgrade::OnDisable() {
  // Searches for an existing manager instead of asking Instance, as SlotListeners does with the
  // bus, because the scene may be closing.
  if (UpgradeManager* upgrades = engine::FindObjectOfType<UpgradeManager>(); upgrades && _menuChange)
    upgrades->popUpFullUpgradeMenuChange.RemoveListener(_menuChange);
  if (LvManager* levels = engine::FindObjectOfType<LvManager>(); levels && _lvUp) levels->LvUpEvent.RemoveListener(_lvUp);
  // Cleared even when a manager was not found, or the guards in OnEnable would block the next
  // subscription.
  _menuChange = _lvUp = {};
}

// Does nothing until Build has set the label, so an enable that comes before that is harmless.
void PopUp_Full_Upgrade::WriteName() {
  if (engine::Text* name = nameTmp.get()) name->SetText(LvAndName::LevelAndName());
}

void PopUp_Full_Upgrade::HandlePopUpFullUpgradeMenuChange() {
  // Without the upgrade manager the Reinforce window is shown.
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  const auto shown = upgrades ? upgrades->PopUpFullUpgradeMenu : PopUp_Full_Upgrade_Menu::Reinforce;
  // The rows of the window that wakes each refresh from the hero's stats: one recompute serves them all.
  GrowthStats::Recompute();  // nothing when a tab button's pass is open
  // Must come after the recompute: with a pass already open, Recompute returns without computing.
  // The pass lasts to the end of the function and so covers every slot that wakes in the loop
  // below.
  GrowthStats::SharedPass shared;
  // Walked in the order the windows were built. On a change back to an earlier window, that window
  // therefore wakes before the former one is switched off, and both are active for a moment.
  for (UpgradeMenuEntry& entry : upgradeMenuEntries)
    if (engine::GameObject* w = entry.menuObject.get()) w->SetActive(entry.menuType == shown);
}

// A failed opening leaves chaCostumeGo as it was.
void PopUp_Full_Upgrade::ChaCostumeWindow() {
  if (Popup_Full_Costume* window = Popup_Full_Costume::ChaCostumeWindow(*gameObject())) chaCostumeGo = window->gameObject();
}

// ---- tab selection

BtnSetAsLastSibling* PopUp_Full_Upgrade::TabButton(PopUp_Full_Upgrade_Menu tab) const {
  // The list holds the base button type, so the cast picks out the buttons that carry a menu type.
  // An empty reference casts to null and is passed over.
  for (const auto& ref : btnSetAsLastSibling)
    if (auto* button = dynamic_cast<IMenuButton<PopUp_Full_Upgrade_Menu>*>(ref.get()); button && button->MenuType() == tab)
      return ref.get();
  return nullptr;
}

// The parameter pack is empty or holds one position, so the same body calls OnSelected with or
// without an argument for the two Init overloads.
template <class... Position>
void PopUp_Full_Upgrade::Select(PopUp_Full_Upgrade_Menu tab, Position... position) {
  const int value = static_cast<int>(tab);
  // Callers may pass a value cast from a number; one outside the enum is logged and changes
  // nothing.
  if (value < 0 || value >= EnumCount<PopUp_Full_Upgrade_Menu>()) {
    engine::Log::Error("PopUp_Full_Upgrade.Init: no tab " + std::to_string(value));
    return;
  }
  // Does not stop at the first match: every button of this menu type is told. A valid tab without
  // a button passes silently.
  for (const auto& ref : btnSetAsLastSibling)
    if (auto* button = dynamic_cast<IMenuButton<PopUp_Full_Upgrade_Menu>*>(ref.get()); button && button->MenuType() == tab)
      button->OnSelected(position...);
}

void PopUp_Full_Upgrade::Init(PopUp_Full_Upgrade_Menu tab) { Select(tab); }

void PopUp_Full_Upgrade::Init(PopUp_Full_Upgrade_Menu tab, engine::Vector3 position) { Select(tab, position); }

// Gives null when the menu could not be created or carries no such component, so callers must
// check. The tab is selected after creation, once the screen's buttons exist.
PopUp_Full_Upgrade* PopUp_Full_Upgrade::Open(PopUp_Full_Upgrade_Menu tab) {
  engine::GameObject* go = MenuOpener::CreateMenu(kTemplate);
  PopUp_Full_Upgrade* screen = go ? go->GetComponent<PopUp_Full_Upgrade>() : nullptr;
  if (screen) screen->Init(tab);
  return screen;
}

// The click sounds even if the screen then fails to open, since Open's result is not looked at.
void MenuOpener_UpgradeTab::PlaySound() {
  ObjectCreator::PlaySound({kClickSound}, 0);
  PopUp_Full_Upgrade::Open(tab);
}

// ---- the template

void PopUp_Full_Upgrade::Build(engine::GameObject& go) {
  // The object handed in must carry a RectTransform; the cast does not check it.
  auto& rect = static_cast<RectTransform&>(go.transform());
  // Comes to 190 + 2 * 740 + 8 + 60 = 1738 wide and 116 + 7 * 104 + 20 = 864 high, so a change to
  // a row constant resizes the screen with it.
  rect.SetSizeDelta({kTabsW + kColumns * kRowW + kGap + 60, kTop + kRows * (kRowH + kGap) + 20});
  UiBuilder::Panel(&rect, palette::kScreenBack);
  auto* screen = go.AddComponent<PopUp_Full_Upgrade>();
  // Kept in a local because the class window built further down needs it too.
  auto* pooling = go.AddComponent<Pooling>();
  pooling->poolingDirectoryType = PoolingDirectoryType::UI;  // closes with every popup

  RectTransform* title = UiBuilder::Place("Title", &rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {210, 100}, {30, -10});
  engine::Text* caption = UiBuilder::RichLabel(title, "성장", 52, engine::TextAlign::Left);
  caption->SetBold(true);
  caption->gameObject()->AddComponent<LocalizedText>()->SetTexts("성장", "Growth");
  RectTransform* name = UiBuilder::Place("NameTmp", &rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {420, 100}, {250, -8});
  screen->nameTmp = UiBuilder::RichLabel(name, "", 32, engine::TextAlign::Left);
  screen->nameTmp->SetColor(palette::kGoldText);

  const char* steps[] = {"x1", "x5", "x10"};
  const Dev::UpgradeValueType values[] = {Dev::UpgradeValueType::A, Dev::UpgradeValueType::B, Dev::UpgradeValueType::C};
  // Captions and values are paired by index. The buttons stand at x = 184, 344 and 504, each 150
  // wide, which leaves 10 between them.
  for (int i = 0; i < 3; ++i) {
    RectTransform* step = UiBuilder::Place(std::string("Btn_Step_") + steps[i], &rect, AnchorPreset::TopCenter,
                                PivotPreset::TopCenter, {150, 80}, {184 + 160.0f * static_cast<float>(i), -16});
    engine::Image* face = UiBuilder::Panel(step, Color::white());
    auto* button = step->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(face);  // tinted by the shared step choice before the button first wakes
    UiBuilder::RichLabel(step, steps[i], 36, engine::TextAlign::Center)->SetColor(Color{0.1f, 0.1f, 0.12f, 1});
    auto* changer = step->gameObject()->AddComponent<ValueChangerButton>();
    changer->valueType = values[i];
    changer->thisBtn = button;
    changer->onColor = palette::kOn;
    changer->offColor = palette::kOff;
    screen->stepButtons.push_back(changer);
  }

  // One window per tab, right of the tab column; each wakes once it is the current tab.
  auto window = [&](PopUp_Full_Upgrade_Menu menu) {
    // Stretched to the screen, narrowed by 190 and shifted right by 95, so the left edge lies at
    // 190 and the right edge on the screen's own. Of the 1548 left, the two columns take 1488.
    RectTransform* w = UiBuilder::Place("Window_" + EnumToString(menu), &rect, AnchorPreset::StretchAll,
                                        PivotPreset::MiddleCenter, {-kTabsW, 0}, {kTabsW / 2, 0});
    // Switched off before any row is added. The stat and transcendent rows depend on this, as they
    // are filled while already active themselves.
    w->gameObject()->SetActive(false);
    screen->upgradeMenuEntries.push_back({menu, w->gameObject()});
    return w;
  };
  RectTransform* reinforce = window(PopUp_Full_Upgrade_Menu::Reinforce);
  // The last value of the enum gets no row; the artifact and transcendent enums are cut short the
  // same way. RegisterTemplate uses the same bounds, so each slot index has its picture.
  for (int s = 0; s < EnumCount<Dev::EStatType>() - 1; ++s) screen->slots.push_back(BuildSlot(reinforce, s));
  RectTransform* artifacts = window(PopUp_Full_Upgrade_Menu::Artifact);
  for (int a = 0; a < EnumCount<Dev::ArtifactsType>() - 1; ++a)
    screen->artifactSlots.push_back(BuildArtifactSlot<UpgradeArtifactSlot, Dev::ArtifactsType>(artifacts, a, "UpgradeArtifactSlot_"));
  screen->allUpgradeBtns.push_back(BuildAllUpgrade(artifacts, Dev::GachaType::Artifact));
  RectTransform* classup = window(PopUp_Full_Upgrade_Menu::Classup);
  screen->classUp = ClassUp::BuildWindow(classup, pooling);
  RectTransform* ring = window(PopUp_Full_Upgrade_Menu::Ring);
  screen->ringMenu = RingMenu::Build(ring);
  RectTransform* evolve = window(PopUp_Full_Upgrade_Menu::Evolve);
  // EvolveType is used to its full count, unlike the enums above, so taking one off here would
  // lose a track.
  for (int e = 0; e < EnumCount<EvolveType>(); ++e) screen->evolveSlots.push_back(BuildEvolveSlot(evolve, e));
  screen->evolveUpgrade = BuildEvolveReset(evolve);
  RectTransform* tArtifacts = window(PopUp_Full_Upgrade_Menu::TranscendentArtifact);
  for (int a = 0; a < EnumCount<Dev::TranscendentArtifactsType>() - 1; ++a)
    screen->transcendentArtifactSlots.push_back(BuildArtifactSlot<UpgradeTranscendentArtifactSlot, Dev::TranscendentArtifactsType>(
        tArtifacts, a, "UpgradeTranscendentArtifactSlot_"));
  screen->allUpgradeBtns.push_back(BuildAllUpgrade(tArtifacts, Dev::GachaType::TranscendentArtifacts));
  RectTransform* tGrowth = window(PopUp_Full_Upgrade_Menu::TranscendentGrowth);
  for (int t = 0; t < EnumCount<Dev::TStatType>() - 1; ++t) screen->transcendentSlots.push_back(BuildTranscendentSlot(tGrowth, t));

  const struct {
    PopUp_Full_Upgrade_Menu menu;
    const char *ko, *en;
  } tabs[] = {{PopUp_Full_Upgrade_Menu::Reinforce, "성장", "Growth"},
              {PopUp_Full_Upgrade_Menu::Artifact, "유물", "Artifacts"},
              {PopUp_Full_Upgrade_Menu::Classup, "클래스", "Class"},
              {PopUp_Full_Upgrade_Menu::Ring, "반지", "Ring"},
              {PopUp_Full_Upgrade_Menu::Evolve, "진화", "Evolution"},
              {PopUp_Full_Upgrade_Menu::TranscendentArtifact, "초월 유물", "Transc.\nartifacts"},
              {PopUp_Full_Upgrade_Menu::TranscendentGrowth, "초월 성장", "Transc.\ngrowth"}};
  // Runs after all windows exist, because each tab is given the transform of its window.
  for (const auto& tab : tabs) {
    Transform* page = nullptr;
    for (UpgradeMenuEntry& entry : screen->upgradeMenuEntries)
      if (entry.menuType == tab.menu) page = &entry.menuObject->transform();
    screen->btnSetAsLastSibling.emplace_back(BuildTab(&rect, tab.menu, tab.ko, tab.en, page));
  }
  // Until this call every window is inactive. It needs the complete list of windows and wakes the
  // one for the manager's current menu.
  screen->HandlePopUpFullUpgradeMenuChange();
  for (auto& tab : screen->btnSetAsLastSibling)
    if (BtnSetAsLastSibling* t = tab.get()) t->GetBtn();

  RectTransform* close = UiBuilder::Place("Btn_Close", &rect, AnchorPreset::TopRight, PivotPreset::TopRight, {90, 90}, {-14, -14});
  UiBuilder::Panel(close, Color{0.7f, 0.2f, 0.2f, 1});
  auto* closeButton = close->gameObject()->AddComponent<engine::Button>();
  UiBuilder::RichLabel(close, "X", 48, engine::TextAlign::Center);
  auto* closer = close->gameObject()->AddComponent<BtnCloseSystem>();
  closer->closeType = CloseType::Pooling;
  // The target is the screen's root, not the button, so the whole screen goes back to the pool.
  closer->targetTran = &go.transform();
  // The raw pointer is fine to capture: the closer sits on the same object as the button whose
  // click calls it.
  closeButton->onClick.AddPersistentListener([closer] { closer->SetBtn(); });
  screen->closeBtn = closeButton;
}

// Has to run before the first Open, which asks for the screen by the same kTemplate name. The
// picture lists are indexed by slot, so entry i must belong to enum value i.
void PopUp_Full_Upgrade::RegisterTemplate() {
  PoolSoManager::RegisterUiTemplate(kTemplate, Build);
  // The rows' pictures, by stat, in the image holder the slots read.
  ImageSoManager* images = ImageSoManager::Load(ImageSoManager::kPath);
  // Without the image holder the template is still registered; only the lists stay unfilled.
  if (!images) return;
  // Each list is filled only while empty, so a second call adds no duplicates and a list that
  // already has entries is kept as it is.
  if (images->upgradeSprs.empty())
    for (int s = 0; s < EnumCount<Dev::EStatType>() - 1; ++s) images->upgradeSprs.push_back(Sprite{PortraitName(s)});
  // Uses the same picture choice as BuildTranscendentSlot, so the borrowed stat pictures match in
  // both places.
  if (images->t_upgradeSprs.empty())
    for (int t = 0; t < EnumCount<Dev::TStatType>() - 1; ++t)
      images->t_upgradeSprs.push_back(Sprite{TranscendentPortrait(t)});
  if (images->artifactSprs.empty())
    for (int a = 0; a < EnumCount<Dev::ArtifactsType>() - 1; ++a)
      images->artifactSprs.push_back(Sprite{EnumToString(static_cast<Dev::ArtifactsType>(a))});
  if (images->transcendentArtifactSprs.empty())
    for (int a = 0; a < EnumCount<Dev::TranscendentArtifactsType>() - 1; ++a)
      images->transcendentArtifactSprs.push_back(Sprite{EnumToString(static_cast<Dev::TranscendentArtifactsType>(a))});
  if (images->evolveSprs.empty())
    for (int e = 0; e < EnumCount<EvolveType>(); ++e) images->evolveSprs.push_back(Sprite{EnumToString(static_cast<EvolveType>(e))});
}
