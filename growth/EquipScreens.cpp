/*
 * Shows, compares, equips and sells the hero's items, and builds the three windows that do so.
 * Slots copy their item from EquipManager and copy it again when event_EquipInitEvent fires.
 * MainItemOpenTran holds two items, worn at 0 and drawn at 1: Set passes the drawn one to
 * EquipManager, swaps the pair and fires that event, while Sell hands entry 1 to
 * SlotMachineManager. The windows come from builders that RegisterEquipScreens registers by
 * template name, and pictures are looked up by names that EquipSprites::Fill supplies when the
 * image set has none.
 */
#include "growth/EquipScreens.h"

// Sections: pictures, equipment menu, detail popup, new-item window, templates

#include <algorithm>

#include "economy/SlotMachineManager.h"
#include "economy/SlotMachinePanel.h"
#include "engine/base/TextFormat.h"
#include "engine/base/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "foundation/UiPooling.h"
#include "foundation/Admin.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/EnumNames.h"
#include "foundation/EventManager.h"
#include "foundation/FormatHelper.h"
#include "foundation/ImageSoManager.h"
#include "foundation/MissionUtil.h"
#include "foundation/ObjectCreator.h"
#include "foundation/Pooling.h"
#include "foundation/PoolSoManager.h"
#include "foundation/tables/TableManager.h"
#include "growth/Alarm.h"
#include "growth/EquipManager.h"
#include "growth/GrowthStats.h"
#include "ui/AlarmPopup.h"
#include "ui/CanvasSystem.h"
#include "ui/LocalizationManager.h"
#include "ui/LocalizationUtil.h"
#include "ui/UiBuilder.h"
#include "ui/GameScreenHooks.h"

using engine::AnchorPreset;
using engine::Color;
using engine::PivotPreset;
using engine::RectTransform;
using Grade = Dev::EquipItemGradeType;
using Stat = Dev::EquipItemEstatType;

namespace {

constexpr int kStatLines = 6;  // stat lines a panel or popup shows at most
constexpr float kMaxCoinWaitSeconds = 3;

// Prefers the image set assigned on Admin and falls back to loading it by path, so lookups also
// work when there is no Admin instance.
const ImageSO* Images() {
  const Admin* admin = Admin::Instance();
  if (admin && admin->imageSoManager) return admin->imageSoManager;
  return ImageSoManager::Load(ImageSoManager::kPath);
}

// An index outside the list or an unset entry gives an empty name. With 15 entries, 0 to 14 can
// give a name and 15 gives "".
std::string At(const SpriteList& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size()) || !list[static_cast<size_t>(index)]) return {};
  return list[static_cast<size_t>(index)]->name;
}

// An empty name leaves the image as it was, so a failed lookup keeps the previous picture instead
// of blanking it.
void SetSprite(const engine::Ref<engine::Image>& image, const std::string& name) {
  if (engine::Image* i = image.get(); i && !name.empty()) i->SetSprite(name);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->SetText(text);
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.get()) g->SetActive(on);
}

// Grade alone decides. A default EquipItem has grade E and so does not count as empty; code that
// wants an empty item must set None itself.
bool Empty(const EquipItem& item) { return item.equipItemGradeType == Grade::None; }

// The table row of an item: sheet by type index, row by grade index; none when either is missing.
const Entity_EquipItem::Param* Row(const EquipItem& item) {
  // The result points into the table's own list, so it is for reading at once, not for keeping.
  // Callers show an empty title and description when it is null.
  const TableManager* tables = TableManager::Instance();
  if (!tables || !tables->entityEquipItem) return nullptr;
  const auto& sheets = tables->entityEquipItem->sheets;
  const auto type = static_cast<size_t>(item.equipItemType), grade = static_cast<size_t>(item.equipItemGradeType);
  return type < sheets.size() && grade < sheets[type].list.size() ? &sheets[type].list[grade] : nullptr;
}

// An empty item counts as 0 in every stat, so any positive value beats it in a comparison. The
// lookup uses find, which leaves the item's map unchanged where [] would add a key.
float StatOf(const EquipItem& item, Stat stat) {
  if (Empty(item) || !item.equipItemStatData) return 0;
  auto it = item.equipItemStatData->data.find(stat);
  return it == item.equipItemStatData->data.end() ? 0 : it->second;
}

// Reads the level even when the grade is None, unlike StatOf; only a missing record or key gives
// 0.
int LevelOf(const EquipItem& item, Stat stat) {
  if (!item.equipItemStatData) return 0;
  auto it = item.equipItemStatData->keyValue.find(stat);
  return it == item.equipItemStatData->keyValue.end() ? 0 : it->second;
}

// The worn item of a type, or an empty one of that type.
EquipItem WornOrEmpty(Dev::EquipType type) {
  const EquipManager* equips = EquipManager::Instance();
  const auto slot = static_cast<size_t>(type);
  // Returned by value, so the window can swap and clear its items without touching the manager's
  // list. The stat record inside is still the shared one.
  if (equips && slot < equips->equipItem.size() && !Empty(equips->equipItem[slot])) return equips->equipItem[slot];
  EquipItem empty;
  // The type is kept on the empty item because the panel picks its "none" picture by type.
  empty.equipItemType = type;
  empty.index = static_cast<int>(type);
  empty.equipItemGradeType = Grade::None;
  return empty;
}

// Shows the first lines for the given texts and hides the rest.
void ShowLines(const std::vector<engine::Ref<engine::GameObject>>& lines, const std::vector<engine::Ref<engine::Text>>& labels,
               const std::vector<std::string>& texts) {
  for (size_t i = 0; i < lines.size(); ++i) SetActive(lines[i], i < texts.size());
  for (size_t i = 0; i < labels.size(); ++i) SetText(labels[i], i < texts.size() ? texts[i] : "");
}

}  // namespace

// ---- pictures

void EquipSprites::Fill() {
  // Does nothing once equipsImgData has an entry, which keeps assigned pictures and makes a second
  // call harmless to the lists.
  ImageSoManager* images = ImageSoManager::Load(ImageSoManager::kPath);
  if (!images || !images->equipsImgData.empty()) return;
  // One less than the number of grades in the enum, so the highest value gets no picture or frame
  // of its own.
  const int types = EnumCount<Dev::EquipType>(), grades = EnumCount<Grade>() - 1;
  for (int t = 0; t < types; ++t) {
    ImageSO::EquipImgData list;
    // One picture a type; the grade is shown by the frame.
    for (int g = 0; g < grades; ++g) list.equipImgDatas.push_back(Sprite{EnumToString(static_cast<Dev::EquipType>(t))});
    images->equipsImgData.push_back(list);
    // Pushed in type order, because NoneItem uses the type's number as the index, just as Item
    // does for the outer list.
    images->equipNoneSpr.push_back(Sprite{EnumToString(static_cast<Dev::EquipType>(t)) + "_None"});
  }
  for (int g = 0; g < grades; ++g) images->itemResult_frame_Spr.push_back(Sprite{"cat_frame_" + EnumToString(static_cast<Grade>(g))});
  images->frameNoneSpr = Sprite{"cat_frame_None"};
}

// Two lookups in a row: the type picks the list and the grade picks the entry in it. Either one
// out of range gives an empty name, which SetSprite ignores.
std::string EquipSprites::Item(Dev::EquipType type, Grade grade) {
  const ImageSO* images = Images();
  const auto t = static_cast<size_t>(type);
  return images && t < images->equipsImgData.size() ? At(images->equipsImgData[t].equipImgDatas, static_cast<int>(grade)) : "";
}

std::string EquipSprites::Frame(Grade grade) {
  const ImageSO* images = Images();
  return images ? At(images->itemResult_frame_Spr, static_cast<int>(grade)) : "";
}

std::string EquipSprites::NoneItem(Dev::EquipType type) {
  const ImageSO* images = Images();
  return images ? At(images->equipNoneSpr, static_cast<int>(type)) : "";
}

std::string EquipSprites::NoneFrame() {
  const ImageSO* images = Images();
  return images && images->frameNoneSpr ? images->frameNoneSpr->name : "";
}

// This is markup, not a picture name: the label that receives it has to be a rich-text one, as the
// grade labels built below are.
std::string EquipSprites::GradeTag(Grade grade) { return "<sprite name=" + EnumToString(grade) + ">"; }

// ---- equipment menu

void EquipItemSlot::Awake() {
  SetEvent();
  // A button that already has a persistent listener keeps that one alone; adding OnClick as well
  // would make one press act twice.
  if (engine::Button* button = thisBtn.get(); button && button->onClick.GetPersistentEventCount() == 0)
    button->onClick.AddListener([this] { OnClick(); });
  equipItem = EquipItem{};
  Init();
}

void EquipItemSlot::SetEvent() {
  // The stored handle doubles as the "already subscribed" mark, so calling this again does not add
  // a second listener. Without an EventManager it stays unset and a later call can still
  // subscribe.
  if (_equipInit) return;
  if (EventManager* bus = EventManager::Instance()) _equipInit = bus->event_EquipInitEvent.AddListener(this, [this] { Init(); });
}

void EquipItemSlot::OnDestroy() {
  // The listener captures this, so it has to leave the bus before the slot is gone; a later event
  // would otherwise call into a destroyed object.
  if (EventManager* bus = EventManager::Instance()) bus->event_EquipInitEvent.RemoveListener(_equipInit);
  _equipInit = {};
}

void EquipItemSlot::Init() {
  const EquipManager* equips = EquipManager::Instance();
  const auto slot = static_cast<size_t>(equipItemType);
  // Before the manager has loaded its items the slot keeps what it shows; the next
  // event_EquipInitEvent fills it.
  if (!equips || slot >= equips->equipItem.size()) return;
  equipItem = equips->equipItem[slot];
  // For an empty slot just the label changes. The picture and frame stay as they are, which on a
  // newly built slot are the "none" ones.
  if (Empty(equipItem)) return SetText(itemTmp, "None");
  SetSprite(itemImg, EquipSprites::Item(equipItemType, equipItem.equipItemGradeType));
  // Name and level are joined without a space: ItemSword at level 12 reads "ItemSword12".
  SetText(itemTmp, EnumToString(equipItemType) + std::to_string(equipItem.lv));
  SetText(gradeTmp, EquipSprites::GradeTag(equipItem.equipItemGradeType));
  SetSprite(imgBgColor, EquipSprites::Frame(equipItem.equipItemGradeType));
}

void EquipItemSlot::OnClick() {
  if (Empty(equipItem)) return AlarmPopup::Show(kNoItemToast, AlarmPopupType::Temporary, 2);
  CanvasSystem* canvases = CanvasSystem::Instance();
  // Copied into the callback, so the popup shows the item as it was at the click even if the slot
  // reloads meanwhile. The callback sets the item before Init, which needs it.
  const EquipItem item = equipItem;
  ObjectCreator::CreateUiWithAction<EquipDetailPopup>(EquipDetailPopup::kTemplate, canvases ? canvases->canvas.get() : nullptr,
                                                      engine::Vector3::zero(), engine::Vector3::one(), [item](EquipDetailPopup* popup) {
                                                        popup->equipItem = item;
                                                        popup->Init();
                                                      });
}

// One line per stat of the worn total, in enum order because the map is sorted by its key. Stats
// at 0 are listed too, unlike in the item panels. Without a manager or a total the text is empty.
std::string EquipsInfo::Lines() {
  const EquipManager* equips = EquipManager::Instance();
  std::string text;
  if (!equips || !equips->equipItemStatData) return text;
  for (const auto& [stat, value] : equips->equipItemStatData->data)
    text += engine::Format("<sprite name={0}> {1}: {2}%\n", EnumToString(stat), LocalizationUtil::GetKoreanStatName(stat),
                           FormatHelper::Format(engine::BigDouble(value), 2, true));
  return text;
}

void EquipsInfo::OnEnable() { SetText(infoTmp, Lines()); }

void PopUP_ItemMain::OnEnable() {
  if (!EquipManager::Instance()) return;  // a template built outside the game
  SetActive(equipsInfoGo, true);
  MissionUtil::IncreaseMissionCount(Dev::MissionType::SlotMachineMenu, 1);
}

// ---- detail popup

void EquipDetailPopup::SetText() {
  ::SetText(gradeTmp, "");
  // Inside this class the plain name SetText means this method, so the file's helper is reached
  // with a leading ::. For an empty item the grade tag stays cleared and the picture is left
  // alone.
  if (!Empty(equipItem)) {
    SetSprite(equipItemImg, EquipSprites::Item(equipItem.equipItemType, equipItem.equipItemGradeType));
    ::SetText(gradeTmp, EquipSprites::GradeTag(equipItem.equipItemGradeType));
  }
  const Entity_EquipItem::Param* row = Row(equipItem);
  ::SetText(titleTmp, row ? row->Name() : "");
  ::SetText(descTmp, row ? row->Desc() : "");
  // Stats at 0 take no line, so the filled lines close up from the top and line i does not stand
  // for a fixed stat.
  std::vector<std::string> lines;
  if (equipItem.equipItemStatData)
    for (const auto& [stat, value] : equipItem.equipItemStatData->data)
      if (value != 0)
        lines.push_back(engine::Format("{0}: {1}    LV:{2}", LocalizationUtil::GetKoreanStatNameByEnum(stat), value,
                                       LevelOf(equipItem, stat)));
  ShowLines(ability_infoslots, ability_infoslotTmps, lines);
}

// ---- new-item window

std::string WeaponDetailSlot::StatLine(Stat stat, float value, float compared, int level) {
  // Strict comparisons on both sides: 12 against 10 gives green with the up arrow, and the
  // opposite panel showing 10 against 12 gives red with the down arrow. Equal values stay white
  // without an arrow.
  const char* arrow = value > compared ? "<sprite name=StatusUp>" : value < compared ? "<sprite name=StatusDown>" : "";
  const char* color = value > compared ? "green" : value < compared ? "red" : "white";
  return engine::Format("{0}{1}:<color={2}>{3}%</color> LV:{4}</color>{5}", "<sprite name=" + EnumToString(stat) + ">",
                        LocalizationUtil::GetKoreanStatName(stat), color,
                        FormatHelper::Format(engine::BigDouble(value), 2, true), level, arrow);
}

void WeaponDetailSlot::SetText() {
  // An empty side still gets its type's placeholder picture and the "not owned" text, and its stat
  // lines are hidden. Returning here also keeps Row and the grade tag from being asked about grade
  // None.
  if (Empty(equipItem)) {
    SetSprite(equipItemImg, EquipSprites::NoneItem(equipItem.equipItemType));
    SetSprite(equipGradeFrameImg, EquipSprites::NoneFrame());
    const std::string notOwned = LocalizationManager::Translate(kNotOwned);
    ::SetText(titleTmp, notOwned);
    ::SetText(descTmp, notOwned);
    ::SetText(gradeTmp, "");
    ShowLines(ability_infoslots, ability_infoslotTmps, {});
    return;
  }
  const Entity_EquipItem::Param* row = Row(equipItem);
  SetSprite(equipItemImg, EquipSprites::Item(equipItem.equipItemType, equipItem.equipItemGradeType));
  SetSprite(equipGradeFrameImg, EquipSprites::Frame(equipItem.equipItemGradeType));
  ::SetText(titleTmp, row ? row->Name() : "");
  ::SetText(descTmp, row ? row->Desc() : "");
  ::SetText(gradeTmp, EquipSprites::GradeTag(equipItem.equipItemGradeType));
  std::vector<std::string> lines;
  // The list follows this panel's own non-zero stats. A stat found only on the other item is
  // missing here and shows up on the other panel, where it is compared with 0.
  if (equipItem.equipItemStatData)
    for (const auto& [stat, value] : equipItem.equipItemStatData->data)
      if (value != 0) lines.push_back(StatLine(stat, value, StatOf(compareEquipItem, stat), LevelOf(equipItem, stat)));
  ShowLines(ability_infoslots, ability_infoslotTmps, lines);
}

void MainItemOpenTran::OnEnable() {
  // The flag pairs with OnDisable: listeners are added once per showing and dropped on hiding, so
  // a pooled window that is shown again does not sell or equip twice on one press.
  if (!isEventInit) {
    if (engine::Button* sell = sellBtn.get()) sell->onClick.AddListener([this] { Sell(); });
    if (engine::Button* set = setBtn.get()) set->onClick.AddListener([this] { Set(); });
    isEventInit = true;
  }
  // Enabling the window where no slot machine exists does not count toward the mission.
  if (SlotMachineManager::Instance()) MissionUtil::IncreaseMissionCount(Dev::MissionType::SlotMachineItemCheck, 1);
}

// Runs on every hiding, including the one IeSell makes halfway through, so the tutorial step also
// advances then. Lowering the flag lets the next OnEnable attach the buttons again.
void MainItemOpenTran::OnDisable() {
  GameScreenHooks::AdvanceTutorial();
  if (engine::Button* sell = sellBtn.get()) sell->onClick.RemoveAllListeners();
  if (engine::Button* set = setBtn.get()) set->onClick.RemoveAllListeners();
  isEventInit = false;
}

// Leaves exactly two entries, which the other methods check for before they index. The grade has
// to be set because a default item is grade E and would pass for a real one.
void MainItemOpenTran::ClearItems() {
  EquipItem empty;
  empty.equipItemGradeType = Grade::None;
  equipItem.assign(2, empty);
}

// Each panel gets the opposite item to compare with: panel 0 takes entry 1 and panel 1 takes entry
// 0, through 1 - i. Both are handed over before the panel's Init.
void MainItemOpenTran::Refresh() {
  for (size_t i = 0; i < 2; ++i)
    if (WeaponDetailSlot* panel = weaponDetailSlots[i].get()) {
      panel->equipItem = equipItem[i];
      panel->compareEquipItem = equipItem[1 - i];
      panel->Init();
    }
}

// The caller puts the drawn item in entry 1 beforehand; its type decides which worn item goes into
// entry 0. The confirmation and the equip effect are hidden because a reused window may still show
// them.
void MainItemOpenTran::Init() {
  if (equipItem.size() < 2) return;
  SetActive(beforeSellGo, false);
  SetActive(fx_equip_item, false);
  equipItem[0] = WornOrEmpty(equipItem[1].equipItemType);
  Refresh();
}

// Equips first, then recomputes, because the hero's stats are read from the total that Equip
// rebuilds. An empty entry 1 stops here, so with nothing worn before, a second press after the
// swap does nothing.
void MainItemOpenTran::Set() {
  if (equipItem.size() < 2 || Empty(equipItem[1])) return;
  GameScreenHooks::AdvanceTutorial();
  MissionUtil::IncreaseMissionCount(Dev::MissionType::EquipItemSet, 1);
  if (EquipManager* equips = EquipManager::Instance()) equips->Equip(equipItem[1]);
  Alarm::Init(Dev::AlarmStatType::EquipItemStat);
  GrowthStats::Recompute();  // the hero fights with the new item at once, and the total lines refresh
  SetActive(fx_equip_item, true);
  // After the swap entry 0 is the item now worn and entry 1 the one it replaced. With a C sword
  // worn and an A sword drawn, Set leaves A at 0 and C at 1, so Sell then sells the C sword.
  std::swap(equipItem[0], equipItem[1]);
  Refresh();
  // Fired after Equip, so the slots that reload on it copy the new item rather than the old one.
  if (EventManager* bus = EventManager::Instance()) bus->event_EquipInitEvent.Invoke();
}

// Asks when entry 1 is higher in at least one stat, even if it is worse in the others: 5 and 20
// against 10 and 15 needs a confirmation because 20 beats 15. Equal values do not count. With
// nothing in entry 0 an item is always confirmed, and an empty entry 1 never is.
bool MainItemOpenTran::NeedsConfirmation() const {
  if (equipItem.size() < 2 || Empty(equipItem[1]) || !equipItem[1].equipItemStatData) return false;
  if (Empty(equipItem[0]) || !equipItem[0].equipItemStatData) return true;
  for (const auto& [stat, value] : equipItem[1].equipItemStatData->data)
    if (value > StatOf(equipItem[0], stat)) return true;
  return false;
}

void MainItemOpenTran::Sell() {
  if (CoroutineRunner* host = CoroutineRunner::Instance()) host->RunCoroutine(IeSell(this));
}

// Sells entry 1 in three stages: ask if needed, hand the item over, then wait for the coins and
// give the window back. The window reference is tested again after each wait, since it may have
// gone in between.
engine::Routine MainItemOpenTran::IeSell(engine::Ref<MainItemOpenTran> window) {
  // The routine lives on the shared host: the window may be pooled or destroyed while it waits.
  if (!window || window->equipItem.size() < 2) co_return;
  if (window->NeedsConfirmation()) {
    // Lowered before the wait; a confirmation left from an earlier sale would otherwise end it at
    // once and sell without asking.
    window->isContinueSell = false;
    SetActive(window->beforeSellGo, true);
    if (engine::Button* confirm = window->beforeSellBtn.get()) {
      // The confirm button gets its listener at each sale, so the previous sale's one is removed
      // first; otherwise they would pile up with every question asked.
      confirm->onClick.RemoveAllListeners();
      confirm->onClick.AddListener([window] {
        if (!window) return;
        window->isContinueSell = true;
        SetActive(window->beforeSellGo, false);
      });
    }
    // The wait ends on a confirmation, on the panel being hidden or missing, or on the window
    // being destroyed. Cancel just hides the panel, so the check after the wait tells the cases
    // apart by isContinueSell.
    auto decided = [window] {
      const engine::GameObject* panel = window ? window->beforeSellGo.get() : nullptr;
      return !window || window->isContinueSell || !panel || !panel->activeSelf();
    };
    co_await engine::WaitUntil(decided);
    if (!window || !window->isContinueSell) co_return;  // closed without confirming: nothing sold
  }
  // Copied before ClearItems, which overwrites entry 1 with an empty item.
  const EquipItem right = window->equipItem[1];
  window->ClearItems();
  // Emptied, the window leaves the screen while it waits below: a second sell would drop the next item
  // unsold, and it would cover the next item's window and the game screen.
  window->gameObject()->SetActive(false);
  SlotMachineManager* machine = SlotMachineManager::Instance();
  if (machine) machine->SellAndNext(right);
  if (machine && right.equipItemGradeType != Grade::None) {
    // The window stays until the sale's coins have landed (a flight that never ends holds it 3 s at most).
    const float until = engine::Time::time() + kMaxCoinWaitSeconds;
    // The manager is looked up on each poll instead of being captured, since it can disappear
    // during the wait, which then ends. Started at 10 s, the wait is over by 13 s even if the
    // coins never report done.
    auto landed = [until] {
      const SlotMachineManager* m = SlotMachineManager::Instance();
      return !m || m->SellGoldFxDone() || engine::Time::time() >= until;
    };
    co_await engine::WaitUntil(landed);
  }
  if (!window) co_return;
  // A pooled window goes back through its pool link; one without a link is just hidden.
  if (Pooling* link = window->pooling.get()) link->SetPooling();
  else window->gameObject()->SetActive(false);
}

// ---- templates

namespace {

constexpr Color kSheet{0.06f, 0.07f, 0.12f, 0.97f};
constexpr Color kCard{0.14f, 0.16f, 0.24f, 1};
constexpr Color kButton{0.22f, 0.38f, 0.72f, 1};
constexpr Color kSellColor{0.75f, 0.45f, 0.15f, 1};

Pooling* PoolAsScreen(engine::GameObject& go) {
  auto* pooling = ::AddUiPooling(go);
  return pooling;
}

// A picture with its frame behind it, a grade tag, a title, a description and stat lines.
struct ItemCard {
  // Plain pointers to parts of the hierarchy under construction; the card does not own them and is
  // read by BindCard right after it is built.
  engine::Image* picture = nullptr;
  engine::Image* frame = nullptr;
  engine::Text *title = nullptr, *desc = nullptr, *grade = nullptr;
  std::vector<engine::Ref<engine::GameObject>> lines;
  std::vector<engine::Ref<engine::Text>> lineTexts;
};

// The detail window and the new-item panels show an item alike: the card's pieces become the view's fields.
template <class View>
void BindCard(const ItemCard& card, View& view) {
  // The frame is not bound here: MainItemOpenTran::Build assigns it separately for its two panels,
  // and the detail popup's frame keeps the look it was built with.
  view.equipItemImg = card.picture;
  view.titleTmp = card.title;
  view.descTmp = card.desc;
  view.gradeTmp = card.grade;
  view.ability_infoslots = card.lines;
  view.ability_infoslotTmps = card.lineTexts;
}

// Measures from the card's top-left corner, with y going down as negative values. Text widths come
// from the card's current size, so the card must have its size before this call.
ItemCard BuildCard(RectTransform* card) {
  ItemCard c;
  UiBuilder::Panel(card, kCard)->SetRaycastTarget(false);
  auto* frame = UiBuilder::Place("Frame", card, AnchorPreset::TopLeft, PivotPreset::TopLeft, {200, 200}, {20, -20});
  c.frame = UiBuilder::Panel(frame, Color{1, 1, 1, 1});
  c.frame->SetRaycastTarget(false);
  auto* picture = UiBuilder::Place("Picture", frame, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {160, 160}, {0, 0});
  c.picture = UiBuilder::Panel(picture, Color{1, 1, 1, 1});
  c.picture->SetRaycastTarget(false);
  auto* grade = UiBuilder::Place("Grade", frame, AnchorPreset::TopLeft, PivotPreset::TopLeft, {70, 56}, {0, 0});
  c.grade = UiBuilder::RichLabel(grade, "", 40);
  auto* title = UiBuilder::Place("Title", card, AnchorPreset::TopLeft, PivotPreset::TopLeft, {-260, 70}, {240, -24});
  // The title's real width is set here: a card 820 wide leaves 560 beside the picture, the same
  // width the description gets.
  title->SetSizeDelta({card->sizeDelta().x - 260, 70});
  c.title = UiBuilder::Label(title, "", 42, engine::TextAlign::Left, 0);
  c.title->SetBold(true);
  auto* desc = UiBuilder::Place("Desc", card, AnchorPreset::TopLeft, PivotPreset::TopLeft, {card->sizeDelta().x - 260, 120}, {240, -100});
  c.desc = UiBuilder::Label(desc, "", 28, engine::TextAlign::Left, 0);
  // Rows start 240 down and are 60 apart: the sixth begins at 540 and ends at 596, just inside the
  // popup's 600-high card. One more row would run past it, so kStatLines and the card height
  // change together.
  for (int i = 0; i < kStatLines; ++i) {
    auto* line = UiBuilder::Place("Stat" + std::to_string(i), card, AnchorPreset::TopLeft, PivotPreset::TopLeft,
                                  {card->sizeDelta().x - 40, 56}, {20, -240 - 60.0f * static_cast<float>(i)});
    c.lineTexts.push_back(UiBuilder::RichLabel(line, "", 32, engine::TextAlign::Left));
    c.lines.push_back(line->gameObject());
    // Hidden until ShowLines has a text for it, so an unfilled card shows no blank rows.
    line->gameObject()->SetActive(false);
  }
  return c;
}

void BuildEquipMenu(engine::GameObject& go) {
  auto& rect = static_cast<RectTransform&>(go.transform());
  rect.SetSizeDelta({1920, 1080});
  UiBuilder::Panel(&rect, kSheet);
  auto* title = UiBuilder::Place("Title", &rect, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 110}, {0, -10});
  UiBuilder::Caption(title, "장비", "Equipment", 56)->SetBold(true);
  UiBuilder::CloseButton(&rect, go);
  // The object is inactive while components are added, and its earlier state is put back at the
  // end. EquipItemSlot::Awake reads thisBtn and equipItemType, which are assigned only after
  // AddComponent, so it must not run before that.
  const bool active = go.activeSelf();
  go.SetActive(false);
  // The seven slots: a column of four and one of three, left of the totals.
  constexpr engine::Vector2 kSlot{380, 190};
  // t / 4 is the column and t % 4 the row. Slot 5 lands in column 1, row 1, at x 40 + 400 = 440
  // and y -140 - 210 = -350.
  for (int t = 0; t < EnumCount<Dev::EquipType>(); ++t) {
    const auto type = static_cast<Dev::EquipType>(t);
    auto* slotRect = UiBuilder::Place("EquipItemSlot_" + EnumToString(type), &rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, kSlot,
                                      {40 + (kSlot.x + 20) * static_cast<float>(t / 4), -140 - (kSlot.y + 20) * static_cast<float>(t % 4)});
    // This panel keeps taking clicks while the frame and picture above it do not, so a press on
    // the picture reaches the slot's own object, where the button sits.
    engine::Image* bg = UiBuilder::Panel(slotRect, kCard);
    auto* frame = UiBuilder::Place("Frame", slotRect, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {160, 160}, {15, 0});
    engine::Image* frameImg = UiBuilder::Panel(frame, Color{1, 1, 1, 1});
    frameImg->SetRaycastTarget(false);
    frameImg->SetSprite(EquipSprites::NoneFrame());
    auto* picture = UiBuilder::Place("Picture", frame, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {130, 130}, {0, 0});
    engine::Image* pictureImg = UiBuilder::Panel(picture, Color{1, 1, 1, 1});
    pictureImg->SetRaycastTarget(false);
    pictureImg->SetSprite(EquipSprites::NoneItem(type));
    auto* grade = UiBuilder::Place("Grade", frame, AnchorPreset::TopLeft, PivotPreset::TopLeft, {64, 50}, {0, 0});
    auto* label = UiBuilder::Place("Item", slotRect, AnchorPreset::MiddleRight, PivotPreset::MiddleRight, {190, 150}, {-10, 0});
    auto* slot = slotRect->gameObject()->AddComponent<EquipItemSlot>();
    (void)bg;
    slot->equipItemType = type;
    slot->imgBgColor = frameImg;
    slot->itemImg = pictureImg;
    slot->gradeTmp = UiBuilder::RichLabel(grade, "", 36);
    // Starts with the same text EquipItemSlot::Init writes for an empty slot, so a slot that has
    // not loaded yet looks empty.
    slot->itemTmp = UiBuilder::Label(label, "None", 30, engine::TextAlign::Center, 0);
    slot->thisBtn = slotRect->gameObject()->AddComponent<engine::Button>();
  }
  // The totals.
  auto* info = UiBuilder::Place("EquipsInfo", &rect, AnchorPreset::TopRight, PivotPreset::TopRight, {620, 560}, {-40, -140});
  UiBuilder::Panel(info, kCard)->SetRaycastTarget(false);
  auto* infoText = info->gameObject()->AddComponent<EquipsInfo>();
  infoText->infoTmp = UiBuilder::RichLabel(info, "", 30, engine::TextAlign::Left, 20);
  // The slot machine's level: its level-up price and this level's chance of each grade it can give.
  auto* machine = UiBuilder::Place("SlotMachineLv", &rect, AnchorPreset::BottomRight, PivotPreset::BottomRight, {620, 300}, {-40, 40});
  UiBuilder::Panel(machine, kCard)->SetRaycastTarget(false);
  auto* lvRect = UiBuilder::Place("Lv", machine, AnchorPreset::TopLeft, PivotPreset::TopLeft, {300, 60}, {20, -10});
  auto* lv = lvRect->gameObject()->AddComponent<SlotMachineLvReceiver>();
  lv->lvTmp = UiBuilder::Label(lvRect, "", 36, engine::TextAlign::Left, 0);
  auto* upgradeRect = UiBuilder::Place("SlotMachineUpgrade", machine, AnchorPreset::TopRight, PivotPreset::TopRight, {280, 80}, {-20, -10});
  auto* upgrade = upgradeRect->gameObject()->AddComponent<SlotMachineUpgrade>();
  // Filled by the Button call through its last argument; the button's own label then serves as the
  // price text.
  engine::Text* price = nullptr;
  upgrade->lvupBtn = UiBuilder::Button(upgradeRect, "Btn_SlotUpgrade", "", AnchorPreset::MiddleCenter, {280, 80}, {0, 0}, kButton, 0.4f, &price);
  upgrade->nextGoodsTmp = price;
  // Five rows of 40 starting 100 down end at 300, exactly the panel's height. A further grade
  // needs a taller panel or tighter rows.
  constexpr Grade kShown[] = {Grade::E, Grade::C, Grade::A, Grade::R, Grade::SSR};
  for (size_t i = 0; i < std::size(kShown); ++i) {
    auto* line = UiBuilder::Place("Chance_" + EnumToString(kShown[i]), machine, AnchorPreset::TopLeft, PivotPreset::TopLeft, {580, 40},
                                  {20, -100 - 40.0f * static_cast<float>(i)});
    auto* chance = line->gameObject()->AddComponent<RouletteGachaInfoReceiver>();
    chance->gradeType = kShown[i];
    // Places one text at an offset within the row. The last cell starts at 440 and is 140 wide, so
    // it ends at 580, the full width of the row.
    auto cell = [line](const char* name, float x, float w) {
      auto* r = UiBuilder::Place(name, line, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {w, 40}, {x, 0});
      return UiBuilder::RichLabel(r, "", 28, engine::TextAlign::Left, 0);
    };
    cell("Grade", 0, 60)->SetText(EquipSprites::GradeTag(kShown[i]));
    chance->lvTmp = cell("Lv", 70, 110);
    chance->thisTmp = cell("This", 180, 130);
    chance->nextlvTmp = cell("NextLv", 320, 120);
    chance->nextTmp = cell("Next", 440, 140);
  }
  auto* popup = go.AddComponent<PopUP_ItemMain>();
  popup->equipsInfoGo = info->gameObject();
  popup->pooling = PoolAsScreen(go);
  // Activated last, when the slots, the totals and the pool link are all in place.
  go.SetActive(active);
}

}  // namespace

void PopUP_ItemMain::Build(engine::GameObject& go) { BuildEquipMenu(go); }

void EquipDetailPopup::Build(engine::GameObject& go) {
  auto& rect = static_cast<RectTransform&>(go.transform());
  rect.SetSizeDelta({900, 720});
  UiBuilder::Panel(&rect, kSheet);
  UiBuilder::CloseButton(&rect, go);
  // Lowered by 40 so that the 720-high window keeps 100 free above the card for the close button
  // and 20 below it.
  auto* cardRect = UiBuilder::Place("Card", &rect, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {820, 600}, {0, -40});
  ItemCard card = BuildCard(cardRect);
  const bool active = go.activeSelf();
  go.SetActive(false);
  auto* popup = go.AddComponent<EquipDetailPopup>();
  // Bound while the window is inactive, so the popup has its labels and lines before it is first
  // shown.
  BindCard(card, *popup);
  PoolAsScreen(go);
  go.SetActive(active);
}

void MainItemOpenTran::Build(engine::GameObject& go) {
  auto& rect = static_cast<RectTransform&>(go.transform());
  rect.SetSizeDelta({1920, 1080});
  UiBuilder::Panel(&rect, Color{0.02f, 0.02f, 0.05f, 0.9f});
  auto* title = UiBuilder::Place("Title", &rect, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 110}, {0, -20});
  UiBuilder::Caption(title, "새 장비", "New item", 56)->SetBold(true);
  const bool active = go.activeSelf();
  go.SetActive(false);
  auto* window = go.AddComponent<MainItemOpenTran>();
  // Each row holds the object name, the Korean heading and the English one. The order must match
  // the item list, worn at 0 and drawn at 1, because Refresh pairs panel i with entry i.
  const char* kPanels[2][3] = {{"WornItem", "착용 중", "Worn"}, {"DrawnItem", "새 장비", "Drawn"}};
  for (size_t i = 0; i < 2; ++i) {
    // Cards 820 wide centred at -440 and 440 cover -850 to -30 and 30 to 850, leaving a gap of 60
    // between them.
    auto* cardRect = UiBuilder::Place(kPanels[i][0], &rect, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {820, 660},
                                      {i == 0 ? -440.0f : 440.0f, 20});
    ItemCard card = BuildCard(cardRect);
    auto* head = UiBuilder::Place("Head", cardRect, AnchorPreset::HorStretchTop, PivotPreset::BottomCenter, {0, 50}, {0, 4});
    UiBuilder::Caption(head, kPanels[i][1], kPanels[i][2], 36);
    auto* panel = cardRect->gameObject()->AddComponent<WeaponDetailSlot>();
    BindCard(card, *panel);
    panel->equipGradeFrameImg = card.frame;
    window->weaponDetailSlots[i] = panel;
  }
  // The button's own label is left empty because Caption puts the text on it in the next step,
  // with a Korean and an English wording.
  window->setBtn = UiBuilder::Button(&rect, "Btn_Set", "", AnchorPreset::BottonCenter, {360, 110}, {-220, 60}, kButton, 0.4f);
  UiBuilder::Caption(&window->setBtn->transform(), "장착", "Equip", 44);
  window->sellBtn = UiBuilder::Button(&rect, "Btn_Sell", "", AnchorPreset::BottonCenter, {360, 110}, {220, 60}, kSellColor, 0.4f);
  UiBuilder::Caption(&window->sellBtn->transform(), "판매", "Sell", 44);
  // Laid over panel 0, since after Set's swap that panel shows the item just equipped. It starts
  // hidden; Set shows it and Init hides it for the next item.
  auto* fx = UiBuilder::Place("Fx_equip_item", &window->weaponDetailSlots[0]->gameObject()->transform(), AnchorPreset::StretchAll,
                              PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  UiBuilder::Panel(fx, Color{1, 0.9f, 0.4f, 0.25f})->SetRaycastTarget(false);
  fx->gameObject()->SetActive(false);
  window->fx_equip_item = fx->gameObject();
  // The sell confirmation: the item to be sold beats the worn one somewhere.
  auto* confirm = UiBuilder::Place("BeforeSell", &rect, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {900, 400}, {0, 0});
  UiBuilder::Panel(confirm, Color{0.1f, 0.1f, 0.16f, 1});
  auto* question = UiBuilder::Place("Text", confirm, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 220}, {0, -20});
  UiBuilder::Caption(question, "더 좋은 능력치가 있습니다. 판매할까요?", "It is better in some stat. Sell it?", 38);
  window->beforeSellBtn = UiBuilder::Button(confirm, "Btn_ConfirmSell", "", AnchorPreset::BottonCenter, {300, 100}, {-170, 40}, kSellColor, 0.4f);
  UiBuilder::Caption(&window->beforeSellBtn->transform(), "판매", "Sell", 40);
  window->beforeSellCancelBtn =
      UiBuilder::Button(confirm, "Btn_CancelSell", "", AnchorPreset::BottonCenter, {300, 100}, {170, 40}, kButton, 0.4f);
  UiBuilder::Caption(&window->beforeSellCancelBtn->transform(), "취소", "Cancel", 40);
  engine::GameObject* confirmGo = confirm->gameObject();
  // Hiding the panel is all Cancel has to do: IeSell sees it closed, finds isContinueSell still
  // false and sells nothing. This listener is attached once at build time, whereas the confirm
  // button gets its own at each sale.
  window->beforeSellCancelBtn->onClick.AddPersistentListener([confirmGo] { confirmGo->SetActive(false); });
  confirmGo->SetActive(false);
  window->beforeSellGo = confirmGo;
  // Gives the new window its two empty entries before it can be shown, so Set and
  // NeedsConfirmation find an empty entry 1 and do nothing until an item is put there.
  window->ClearItems();
  window->pooling = PoolAsScreen(go);
  go.SetActive(active);
}

// Has to run before one of these windows is requested by its template name, as
// EquipItemSlot::OnClick does for the detail popup.
void RegisterEquipScreens() {
  PoolSoManager::RegisterUiTemplate(PopUP_ItemMain::kTemplate, &PopUP_ItemMain::Build);
  PoolSoManager::RegisterUiTemplate(EquipDetailPopup::kTemplate, &EquipDetailPopup::Build);
  PoolSoManager::RegisterUiTemplate(MainItemOpenTran::kTemplate, &MainItemOpenTran::Build);
}
