/*
 * Builds the object trees of the cat screens in code and registers each builder under its template
 * name. A builder receives an object, adds rectangles, pictures, texts and buttons, and stores
 * references to them in the component that runs the screen, so the behaviour lives in those
 * components and the layout here. Where a component needs its values before it wakes, its object
 * is switched off, filled and switched on again. Later children lie over earlier ones, which is
 * why locks, covers and selection marks are added last. Taps reach a button only if what lies over
 * it lets the pointer through, so decoration turns its raycast target off.
 */
#include "pets/PopUp_Full_PetMain.h"

// The cat screens as an editor would have laid them out: the cat screen, its list slot, the detail panel,
// the preset popup and the deck cat's view inside it, registered as templates by name.
// Sections: helpers · a portrait · the list slot · the cat screen · the detail panel · the preset popup

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/UiPooling.h"
#include "foundation/EnumNames.h"
#include "foundation/PoolSoManager.h"
#include "foundation/Pooling.h"
#include "growth/ClassUp.h"
#include "growth/StatUpgradeSlot.h"
#include "growth/UpgradeButtonLook.h"
#include "pets/DeckSlot.h"
#include "pets/PetDetailSlot.h"
#include "pets/PetManager.h"
#include "pets/PetOptionManager.h"
#include "pets/PetSlot.h"
#include "pets/Popup_Collpet.h"
#include "pets/Slot_pet_Affinity.h"
#include "ui/BtnCloseSystem.h"
#include "ui/LocalizedText.h"
#include "ui/ScreenPalette.h"
#include "ui/UiBuilder.h"

using engine::AnchorPreset;
using engine::Color;
using engine::PivotPreset;
using engine::RectTransform;
using engine::Transform;

namespace {

// ---- helpers

constexpr Color kPanelBack{0.13f, 0.15f, 0.24f, 1};
constexpr Color kFrameBack{0.08f, 0.09f, 0.13f, 1};
// Not fully opaque, so what a lock covers still shows faintly.
constexpr Color kLocked{0.05f, 0.05f, 0.08f, 0.9f};
constexpr Color kMark{0.2f, 0.75f, 0.35f, 1};
constexpr Color kSelect{0.95f, 0.72f, 0.2f, 0.85f};
constexpr Color kDim{0.7f, 0.72f, 0.8f, 1};
constexpr Color kBlocker{0, 0, 0, 0.6f};

RectTransform* At(const std::string& name, Transform* parent, AnchorPreset anchor, PivotPreset pivot, engine::Vector2 size,
                  engine::Vector2 position) {
  return UiBuilder::Place(name, parent, anchor, pivot, size, position);
}

// A plain white tint keeps the sprite's own colours. Without a sprite name the image waits for its
// component to give it one. Pictures let the pointer through, so a button on the same object needs
// another target; the deck view turns its frame's target back on for that reason.
engine::Image* Picture(RectTransform* rect, const std::string& sprite = {}) {
  engine::Image* image = UiBuilder::Panel(rect, Color::white());
  if (!sprite.empty()) image->SetSprite(sprite);
  image->showLabel = false;
  image->SetRaycastTarget(false);
  return image;
}

// A button with a caption in both languages; `label` receives the caption.
template <class B = engine::Button>
B* Btn(Transform* parent, const std::string& name, const std::string& ko, const std::string& en, AnchorPreset anchor,
       engine::Vector2 size, engine::Vector2 position, Color color, engine::Text** label = nullptr) {
  // The pivot is the middle, so a position names the centre of the button and not its corner: a
  // button 320 wide placed at -830 from the right edge spans -990 to -670.
  RectTransform* rect = At(name, parent, anchor, PivotPreset::MiddleCenter, size, position);
  UiBuilder::Panel(rect, color);
  B* button = rect->gameObject()->AddComponent<B>();
  // The caption takes 42% of the height, capped at 34: a button 70 high gets 29.4, and one 100
  // high would get 42 and is held to 34. The caption lets taps through to the button.
  engine::Text* caption = UiBuilder::Caption(rect, ko, en, std::min(size.y * 0.42f, 34.0f));
  caption->SetRaycastTarget(false);
  if (label) *label = caption;
  return button;
}

}  // namespace

// The object to close and the place of the button are separate arguments. The cat screen passes
// its own rectangle for both, while the detail panel and the preset popup put the button on their
// card but close the whole object, blocker included.
void PetViews::CloseButton(engine::GameObject& go, RectTransform& rect) {
  RectTransform* close = At("Btn_Close", &rect, AnchorPreset::TopRight, PivotPreset::TopRight, {90, 90}, {-14, -14});
  UiBuilder::Panel(close, Color{0.7f, 0.2f, 0.2f, 1});
  auto* button = close->gameObject()->AddComponent<engine::Button>();
  UiBuilder::RichLabel(close, "X", 48, engine::TextAlign::Center);
  auto* closer = close->gameObject()->AddComponent<BtnCloseSystem>();
  // Closing goes by way of the pool, so the target also needs the pooling component that PoolAsUi
  // adds.
  closer->closeType = CloseType::Pooling;
  closer->targetTran = &go.transform();
  // The closer sits on the same object as the button that holds this listener, so the captured
  // pointer lives as long as the button does.
  button->onClick.AddPersistentListener([closer] { closer->SetBtn(); });
}

Pooling* PetViews::PoolAsUi(engine::GameObject& go) {
  auto* pooling = ::AddUiPooling(go);  // closes with every popup
  return pooling;
}

// Hands back two things: the button as the result and its badge through the dot reference. The
// badge is left switched on, unlike those of the cat screen, so the owner has to set its state.
engine::Button* PetViews::LevelUpButton(RectTransform* parent, const std::string& name, AnchorPreset anchor,
                                        engine::Vector2 size, engine::Vector2 position, engine::Ref<engine::GameObject>& dot) {
  engine::Text* caption = nullptr;
  engine::Button* button = UiBuilder::Button(parent, name, "레벨업", anchor, size, position, palette::kSpend, 0.42f, &caption);
  // The builder got the Korean text alone; this component gives the caption both languages.
  caption->gameObject()->AddComponent<LocalizedText>()->SetTexts("레벨업", "Level up");
  RectTransform* mark = UiBuilder::Place("RedDot", &static_cast<RectTransform&>(button->transform()), AnchorPreset::TopRight,
                                         PivotPreset::MiddleCenter, {26, 26}, {-4, -4});
  UiBuilder::Panel(mark, Color{0.9f, 0.15f, 0.15f, 1})->SetRaycastTarget(false);
  dot = mark->gameObject();
  return button;
}

// Lays out just the background and the title and returns the rectangle to build on. The close
// button and the pooling component are separate steps for the caller, through CloseButton and
// PoolAsUi.
RectTransform& PetViews::PopupFrame(engine::GameObject& go, const std::string& ko, const std::string& en) {
  auto& rect = static_cast<RectTransform&>(go.transform());
  rect.SetSizeDelta({1760, 1000});
  UiBuilder::Panel(&rect, palette::kScreenBack);
  RectTransform* title = UiBuilder::Place("Title", &rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {600, 90}, {30, -6});
  UiBuilder::Caption(title, ko, en, 52, engine::TextAlign::Left)->SetBold(true);
  return rect;
}

namespace {
using PetViews::CloseButton;
using PetViews::PoolAsUi;

// ---- a portrait: the frame, the picture group (picture, grade, level, in-deck mark) and the lock

PetPortrait* BuildPortrait(RectTransform* rect, bool inDeckMark = true) {
  // The frame is on the root, and everything that describes the cat sits in one group, so
  // switching the group off leaves an empty frame. The lock is a sibling added after the group, so
  // it covers the cat and can be switched on its own.
  auto* portrait = rect->gameObject()->AddComponent<PetPortrait>();
  portrait->frameImg = Picture(rect, "cat_frame_None");
  RectTransform* group = At("Port", rect, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  portrait->portParentGo = group->gameObject();
  // With stretched anchors the size is a difference from the parent, not a length: -24 leaves 12
  // on each side, so a portrait of 140 holds a picture of 116.
  RectTransform* picture = At("PortImg", group, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {-24, -24}, {0, 0});
  portrait->portImg = Picture(picture);
  RectTransform* grade = At("Grade", group, AnchorPreset::TopLeft, PivotPreset::TopLeft, {70, 36}, {4, -2});
  portrait->gradeTmp = UiBuilder::RichLabel(grade, "", 24, engine::TextAlign::Left);
  RectTransform* lv = At("Lv", group, AnchorPreset::HorStretchBottom, PivotPreset::BottomCenter, {0, 32}, {0, 2});
  UiBuilder::Panel(lv, Color{0, 0, 0, 0.55f})->SetRaycastTarget(false);
  portrait->lvTmp = UiBuilder::RichLabel(lv, "", 22, engine::TextAlign::Center);
  // Without the mark stateUi stays unset, so code that switches it has to test the reference
  // first.
  if (inDeckMark) {
    RectTransform* state = At("StateUi", group, AnchorPreset::TopRight, PivotPreset::TopRight, {60, 30}, {-4, -4});
    UiBuilder::Panel(state, kMark)->SetRaycastTarget(false);
    UiBuilder::Caption(state, "장착", "Set", 20)->SetRaycastTarget(false);
    portrait->stateUi = state->gameObject();
  }
  RectTransform* lock = At("Lock", rect, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  // This lock does not take the pointer, so a locked cat can still be tapped for its panel. The
  // deck's own lock, from SlotLock, does take it.
  UiBuilder::Panel(lock, kLocked)->SetRaycastTarget(false);
  RectTransform* padlock = At("Padlock", lock, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {56, 56}, {0, 6});
  Picture(padlock, "Growth_Lock");
  portrait->lockGo = lock->gameObject();
  return portrait;
}

// ---- the list slot: the portrait, the copies bar and count, the option icons and the first-open reward

void BuildPetSlot(engine::GameObject& go) {
  // The root is the tap target of the whole slot, and its size comes from the constants of the cat
  // screen, which places the slots in its grid. Changing the size here alone would break the
  // spacing there.
  auto& rect = static_cast<RectTransform&>(go.transform());
  rect.SetAnchor(AnchorPreset::TopLeft);
  rect.SetPivot(PivotPreset::TopLeft);
  rect.SetSizeDelta({PopUp_Full_PetMain::kSlotW, PopUp_Full_PetMain::kSlotH});
  UiBuilder::Panel(&rect, palette::kRow);
  auto* slot = go.AddComponent<PetSlot>();
  slot->thisBtn = go.AddComponent<engine::Button>();
  // The sparks and the option icons are children of the portrait and come after its contents, so
  // they are drawn over the picture. The icons sit 34 above the bottom edge, which clears the
  // level strip that ends at 2 + 32 = 34.
  RectTransform* portrait = At("PetPortrait", &rect, AnchorPreset::TopCenter, PivotPreset::TopCenter, {140, 140}, {0, -4});
  slot->petPortrait = BuildPortrait(portrait);
  slot->upgradePs = UpgradeButtonLook::AddSparks(portrait, "UpgradePs", Color{1, 0.85f, 0.3f, 1});
  RectTransform* icons = At("Estat", portrait, AnchorPreset::HorStretchBottom, PivotPreset::BottomCenter, {0, 28}, {0, 34});
  slot->estatTmp = UiBuilder::RichLabel(icons, "", 20, engine::TextAlign::Center);
  RectTransform* bar = At("Slider", &rect, AnchorPreset::HorStretchBottom, PivotPreset::BottomCenter, {-12, 36}, {0, 6});
  slot->slider = UiBuilder::Bar(bar, kFrameBack, Color{0.3f, 0.6f, 0.95f, 1});
  slot->countTmp = UiBuilder::RichLabel(bar, "0/0", 22, engine::TextAlign::Center);
  RectTransform* first = At("FirstGo", &rect, AnchorPreset::TopCenter, PivotPreset::TopCenter, {130, 44}, {0, -52});
  engine::GameObject& firstGo = *first->gameObject();
  // This panel keeps its raycast target, so while the reward is shown a tap on it reaches the
  // reward button and not the slot's button underneath.
  UiBuilder::Panel(first, palette::kSpecial);
  slot->firstRewardBtn = firstGo.AddComponent<engine::Button>();
  // The amount shown is read from the shared constant, so the label follows when that constant
  // changes.
  UiBuilder::RichLabel(first, "<sprite name=Gem>+" + std::to_string(PetViews::kFirstOpenGems), 24, engine::TextAlign::Center);
  slot->firstGo = &firstGo;
  // Starts hidden, so a slot shows no reward until its component switches it on.
  firstGo.SetActive(false);
  // No return to the pool with the popups: the cat screen's slots are made once and stay in its grid.
}

// ---- the cat screen

// The lock over a slot of the deck: a padlock above the opening stage's text, which it returns.
engine::Text* SlotLock(RectTransform* rect, engine::Ref<engine::GameObject>& lockGo) {
  // The cover keeps its raycast target and lies over the slot's content, so while it is shown it
  // takes the taps meant for the buttons below. It is left switched on: the slot that receives
  // lockGo decides when to lift it.
  RectTransform* lock = At("Lock", rect, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  UiBuilder::Panel(lock, kLocked);
  RectTransform* padlock = At("Padlock", lock, AnchorPreset::TopCenter, PivotPreset::TopCenter, {50, 50}, {0, -14});
  Picture(padlock, "Growth_Lock");
  RectTransform* label = At("LockLv", lock, AnchorPreset::HorStretchBottom, PivotPreset::BottomCenter, {-8, 70}, {0, 6});
  lockGo = lock->gameObject();
  return UiBuilder::RichLabel(label, "", 20, engine::TextAlign::Center);
}

// Keys run from left to right. Slots are 150 wide and 165 apart, so key 0 covers 20 to 170 and key
// 1 starts at 185, a gap of 15.
DeckSlot* BuildDeckSlot(RectTransform* row, int key) {
  RectTransform* rect = At("DeckSlot_" + std::to_string(key), row, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft,
                           {150, 150}, {20 + static_cast<float>(key) * 165, 0});
  engine::GameObject& go = *rect->gameObject();
  go.SetActive(false);  // every value is set before the slot first wakes
  auto* slot = go.AddComponent<DeckSlot>();
  slot->idx = key;
  slot->portBgImg = Picture(rect, "cat_frame_None");
  RectTransform* content = At("Deck", rect, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  slot->deckGo = content->gameObject();
  // Fully transparent, but still a raycast target; the picture and the level strip above it let
  // the pointer through to this button.
  UiBuilder::Panel(content, Color{0, 0, 0, 0});  // what the pointer hits
  slot->deckBtn = content->gameObject()->AddComponent<engine::Button>();
  RectTransform* picture = At("PortImg", content, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {-24, -24}, {0, 0});
  slot->portImg = Picture(picture);
  RectTransform* lv = At("Lv", content, AnchorPreset::HorStretchBottom, PivotPreset::BottomCenter, {0, 32}, {0, 2});
  UiBuilder::Panel(lv, Color{0, 0, 0, 0.55f})->SetRaycastTarget(false);
  slot->portLvTmp = UiBuilder::RichLabel(lv, "", 22, engine::TextAlign::Center);
  slot->lockLvTmp = SlotLock(rect, slot->lockGo);
  // Added after the lock, so the swap mark lies over everything else in the slot. Its panel takes
  // the pointer, so while it is shown a tap means a swap and does not reach the button of the cat.
  RectTransform* mark = At("DeckSelect", rect, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  UiBuilder::Panel(mark, kSelect);
  slot->changeBtn = mark->gameObject()->AddComponent<engine::Button>();
  UiBuilder::Caption(mark, "교체", "Swap", 32)->SetColor(Color{0.12f, 0.1f, 0.05f, 1});
  slot->deckSelectGo = mark->gameObject();
  go.SetActive(true);
  return slot;
}

void BuildMain(engine::GameObject& go) {
  auto& rect = static_cast<RectTransform&>(go.transform());
  rect.SetSizeDelta({1760, 1000});
  UiBuilder::Panel(&rect, palette::kScreenBack);
  auto* screen = go.AddComponent<PopUp_Full_PetMain>();
  RectTransform* title = At("Title", &rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {500, 90}, {30, -6});
  UiBuilder::Caption(title, "고양이", "Cats", 52, engine::TextAlign::Left)->SetBold(true);
  // The cats' buff as a line of the stat summaries, between the title and the affinity and book buttons.
  RectTransform* buffLine = At("CatTypeInfo", &rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {560, 70}, {470, -16});
  UiBuilder::Panel(buffLine, kFrameBack)->SetRaycastTarget(false);
  screen->catBuffLine = UiBuilder::RichLabel(buffLine, "", 30, engine::TextAlign::Left, 16);

  // The deck row and the preset controls.
  RectTransform* deck = At("Deck", &rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {1700, 180}, {30, -100});
  UiBuilder::Panel(deck, kPanelBack)->SetRaycastTarget(false);
  // Slots are appended in key order, so the index in deckSlots equals the key. The row has space
  // for six: the sixth ends at 20 + 5 * 165 + 150 = 995, and the preset controls begin at 1700 -
  // 10 - 680 = 1010.
  for (int key = 0; key < PetManager::kDeckKeys; ++key) screen->deckSlots.emplace_back(BuildDeckSlot(deck, key));
  RectTransform* presets = At("Presets", deck, AnchorPreset::MiddleRight, PivotPreset::MiddleRight, {680, 160}, {-10, 0});
  engine::GameObject& presetsGo = *presets->gameObject();
  // The applier and the controller share this object. It stays off until both have their buttons
  // and text, so neither wakes with an unset reference.
  presetsGo.SetActive(false);
  auto* applier = presetsGo.AddComponent<CatPresetApplier>();
  engine::Text* switchLabel = nullptr;
  applier->applierBtn = Btn(presets, "Btn_PresetSwitch", "프리셋 전환", "Switch preset", AnchorPreset::TopLeft, {220, 70},
                            {120, -40}, palette::kSpecial, &switchLabel);
  RectTransform* number = At("PresetNum", presets, AnchorPreset::BottomLeft, PivotPreset::BottomLeft, {220, 60}, {10, 8});
  UiBuilder::Panel(number, kFrameBack)->SetRaycastTarget(false);
  applier->textTmp = UiBuilder::RichLabel(number, "0", 34, engine::TextAlign::Center);
  auto* controller = presetsGo.AddComponent<CatPresetController>();
  controller->presetBtnA = Btn(presets, "Btn_PresetSaveA", "A에 저장", "Save to A", AnchorPreset::TopLeft, {200, 70},
                               {345, -40}, palette::kOff);
  controller->presetBtnB = Btn(presets, "Btn_PresetSaveB", "B에 저장", "Save to B", AnchorPreset::TopLeft, {200, 70},
                               {555, -40}, palette::kOff);
  screen->presetPopupBtn = Btn(presets, "Btn_PresetPopup", "프리셋 보기", "View presets", AnchorPreset::BottomLeft,
                               {410, 60}, {450, 38}, palette::kRow);
  presetsGo.SetActive(true);

  // The grid: a row per species, a slot per grade, scrolled.
  RectTransform* view = At("PetList", &rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {1700, 590}, {30, -292});
  UiBuilder::Panel(view, kPanelBack);
  // The mask clips the rows to the view, and the scroll moves the content inside it; clamped
  // movement stops at the ends instead of running past them.
  view->gameObject()->AddComponent<engine::Mask>();
  auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  // Filled when the screen first starts, from the cat table: the species' names and one slot per cat.
  RectTransform* content = At("Content", view, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 0}, {0, -8});
  // The content is as wide as the view but starts with a height of 0, so whatever fills it must
  // also give it the height of its rows, or there is nothing to scroll.
  scroll->content = content;
  screen->petContentTr = content;

  // The buttons and the buff.
  RectTransform* buff = At("PetBuffDesc", &rect, AnchorPreset::BottomLeft, PivotPreset::BottomLeft, {640, 90}, {30, 16});
  UiBuilder::Panel(buff, kFrameBack)->SetRaycastTarget(false);
  screen->petBuffDesc = UiBuilder::RichLabel(buff, "", 34, engine::TextAlign::Center);
  screen->petBuffDesc->SetColor(palette::kGoldText);
  // Three buttons of 320 with their centres 330 apart leave gaps of 10: they span -990 to -670,
  // -660 to -340 and -330 to -10 from the right edge. A centre at 61 and a height of 90 put their
  // lower edge at 16, level with the buff text on the left.
  screen->recommendBtn = Btn(&rect, "Btn_Recommend", "추천 장착", "Recommend", AnchorPreset::BottomRight, {320, 90},
                             {-830, 61}, palette::kSpecial);
  screen->autoMergeBtn = Btn(&rect, "Btn_AllMerge", "모두 합성", "Merge all", AnchorPreset::BottomRight, {320, 90},
                             {-500, 61}, palette::kSpend);
  screen->autoUpgradeBtn = Btn(&rect, "Btn_AllLevelUp", "모두 레벨업", "Level up all", AnchorPreset::BottomRight,
                               {320, 90}, {-170, 61}, palette::kSpend);
  // The affinity screen and the book, each with its badge.
  const auto withDot = [&](const char* name, const char* ko, const char* en, float x, engine::Ref<engine::Button>& button,
                           engine::Ref<engine::GameObject>& dot) {
    // The centres -450 and -230 give spans of -550 to -350 and -330 to -130, which stay clear of
    // the close button at -104 to -14.
    button = Btn(&rect, name, ko, en, AnchorPreset::TopRight, {200, 76}, {x, -52}, palette::kRow);
    RectTransform* mark = At("RedDot", &static_cast<RectTransform&>(button->transform()), AnchorPreset::TopRight,
                             PivotPreset::MiddleCenter, {26, 26}, {-4, -4});
    UiBuilder::Panel(mark, Color{0.9f, 0.15f, 0.15f, 1})->SetRaycastTarget(false);
    dot = mark->gameObject();
    // Hidden from the start, so no badge shows before the screen has checked for something to
    // collect.
    dot->SetActive(false);
  };
  withDot("Btn_PetAffinity", "친밀도", "Affinity", -450, screen->affinityBtn, screen->affinityRedDot);
  withDot("Btn_Collpet", "도감", "Collection", -230, screen->collpetBtn, screen->collpetRedDot);
  CloseButton(go, rect);
  screen->_pooling = PoolAsUi(go);
  // The listener captures nothing and opens the popup through a static call, so it does not depend
  // on this screen's lifetime.
  if (engine::Button* popup = screen->presetPopupBtn.get())
    popup->onClick.AddPersistentListener([] { Popup_CatSlot_Setting::Open(); });
}

}  // namespace

namespace {

// ---- the detail panel

PetOptionManager* BuildOptions(RectTransform* parent) {
  // Builds the panel switched off, because its component uses the dice button, the drop-down and
  // the slot list when it wakes. They are all in place before the panel is switched on at the end.
  RectTransform* rect = At("PetOptionManager", parent, AnchorPreset::TopRight, PivotPreset::TopRight, {560, 580}, {-20, -100});
  engine::GameObject& go = *rect->gameObject();
  go.SetActive(false);
  UiBuilder::Panel(rect, kFrameBack)->SetRaycastTarget(false);
  auto* options = go.AddComponent<PetOptionManager>();
  RectTransform* caption = At("Caption", rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {540, 44}, {12, -6});
  UiBuilder::Caption(caption, "옵션", "Options", 28, engine::TextAlign::Left)->SetColor(kDim);
  for (int i = 0; i < PetItem::kDefaultOptionSlots; ++i) {
    // Rows are 52 high and 58 apart. The row of slot 4 starts at 54 + 4 * 58 = 286 and ends at
    // 338, just above the totals at 350. A sixth row would run into them, so more slots need a new
    // layout.
    RectTransform* row = At("PetOptionSlot_" + std::to_string(i), rect, AnchorPreset::TopCenter, PivotPreset::TopCenter,
                            {540, 52}, {0, -54 - static_cast<float>(i) * 58});
    engine::GameObject& rowGo = *row->gameObject();
    rowGo.SetActive(false);
    UiBuilder::Panel(row, palette::kRow)->SetRaycastTarget(false);
    auto* slot = rowGo.AddComponent<PetOptionSlot>();
    // Set while the row is off: the index ties the row to one option slot of the cat, and it has
    // to match the row's position in petOptionSlots.
    slot->slotIdx = i;
    RectTransform* grade = At("Grade", row, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {60, 48}, {6, 0});
    slot->gradeTmp = UiBuilder::RichLabel(grade, "", 24, engine::TextAlign::Center);
    RectTransform* desc = At("Desc", row, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {370, 48}, {70, 0});
    slot->descTmp = UiBuilder::RichLabel(desc, "", 24, engine::TextAlign::Left);
    slot->optionlockBtn = Btn(row, "Btn_OptionLock", "잠금", "Lock", AnchorPreset::MiddleRight, {90, 44}, {-50, 0}, palette::kOff);
    // The mark is a child of the lock button and covers its caption when shown. Its panel lets the
    // pointer through, so a tap on the mark still reaches the button and can unlock the slot.
    RectTransform* mark = At("LockMark", &static_cast<RectTransform&>(slot->optionlockBtn->transform()), AnchorPreset::StretchAll,
                             PivotPreset::MiddleCenter, {0, 0}, {0, 0});
    UiBuilder::Panel(mark, palette::kOn)->SetRaycastTarget(false);
    UiBuilder::Caption(mark, "잠김", "Locked", 22)->SetColor(Color{0.12f, 0.1f, 0.05f, 1});
    slot->optionlockGo = mark->gameObject();
    mark->gameObject()->SetActive(false);
    slot->openPs = UpgradeButtonLook::AddSparks(row, "OpenPs", palette::kGoldText);
    // Added last, so the cover lies over the whole row, lock button included.
    RectTransform* cover = At("SlotLocked", row, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
    UiBuilder::Panel(cover, kLocked);  // catches the lock button's taps while closed
    slot->slotLockedTmp = UiBuilder::RichLabel(cover, "", 24, engine::TextAlign::Center);
    slot->slotLocked = cover->gameObject();
    rowGo.SetActive(true);
    options->petOptionSlots.emplace_back(slot);
  }
  RectTransform* totals = At("PetStat", rect, AnchorPreset::TopCenter, PivotPreset::TopCenter, {520, 110}, {0, -350});
  options->petStatTmp = UiBuilder::RichLabel(totals, "", 20, engine::TextAlign::Left, 2);

  // The target grade and the dice.
  RectTransform* choice = At("Dropdown_Grade", rect, AnchorPreset::BottomLeft, PivotPreset::BottomLeft, {200, 90}, {12, 12});
  options->dropdown = ClassUp::BuildGradeDropdown(choice, 28);
  // Built as a hold button, because the option manager tells a press from a release and keeps
  // rolling in between. Its lower edge is at 57 - 45 = 12, level with the drop-down.
  options->randomDiceBtn = Btn<UpgradeHoldButton>(rect, "Btn_OptionDice", "옵션 굴리기", "Roll options", AnchorPreset::BottomRight,
                                                  {320, 90}, {-172, 57}, palette::kSpend);
  // The price is a child of the dice button, so it moves and hides together with it.
  RectTransform* price = At("DiceTmp", &static_cast<RectTransform&>(options->randomDiceBtn->transform()),
                            AnchorPreset::HorStretchBottom, PivotPreset::BottomCenter, {0, 30}, {0, 2});
  options->diceTmp = UiBuilder::RichLabel(price, "", 22, engine::TextAlign::Center);
  go.SetActive(true);
  return options;
}

// The root fills its parent and only dims and blocks; everything visible sits on the card in the
// middle. PetDetailSlot is on the root, so hiding the root hides both.
void BuildDetail(engine::GameObject& go) {
  auto& rect = static_cast<RectTransform&>(go.transform());
  rect.SetAnchor(AnchorPreset::StretchAll);
  rect.SetSizeDelta({0, 0});
  UiBuilder::Panel(&rect, kBlocker);  // catches the taps meant for the screen under it
  auto* panel = go.AddComponent<PetDetailSlot>();
  RectTransform* card = At("Card", &rect, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {1500, 820}, {0, 0});
  UiBuilder::Panel(card, palette::kScreenBack);
  RectTransform* name = At("NameTmp", card, AnchorPreset::TopLeft, PivotPreset::TopLeft, {700, 80}, {30, -10});
  panel->nameTmp = UiBuilder::RichLabel(name, "", 46, engine::TextAlign::Left);
  panel->nameTmp->SetBold(true);

  // The cat's view on the left: portrait, level, copies.
  RectTransform* view = At("PetSlot_DetailSlot", card, AnchorPreset::TopLeft, PivotPreset::TopLeft, {300, 360}, {30, -100});
  engine::GameObject& viewGo = *view->gameObject();
  // Off until the portrait, bar and count are assigned, so the view wakes with its references set.
  viewGo.SetActive(false);
  auto* detail = viewGo.AddComponent<PetSlot_DetailSlot>();
  RectTransform* portrait = At("PetPortrait", view, AnchorPreset::TopCenter, PivotPreset::TopCenter, {280, 280}, {0, 0});
  detail->petPortrait = BuildPortrait(portrait);
  RectTransform* bar = At("Slider", view, AnchorPreset::HorStretchBottom, PivotPreset::BottomCenter, {-20, 50}, {0, 10});
  detail->slider = UiBuilder::Bar(bar, kFrameBack, Color{0.3f, 0.6f, 0.95f, 1});
  detail->countTmp = UiBuilder::RichLabel(bar, "0/0", 28, engine::TextAlign::Center);
  viewGo.SetActive(true);
  panel->petSlot = detail;
  RectTransform* lv = At("PetItemLv", card, AnchorPreset::TopLeft, PivotPreset::TopLeft, {300, 60}, {30, -470});
  panel->petItemLvTmp = UiBuilder::RichLabel(lv, "", 38, engine::TextAlign::Center);
  panel->petItemLvTmp->SetColor(palette::kGoldText);

  // What the cat does, in the middle.
  auto line = [&](const char* key, float y, float height, float size) {
    // The key names the object and nothing else; the text starts empty and the panel fills it.
    // Lines start at 350 and are 540 wide, so they end at 890, before the option panel, which
    // begins at 1500 - 20 - 560 = 920.
    RectTransform* r = At(key, card, AnchorPreset::TopLeft, PivotPreset::TopLeft, {540, height}, {350, y});
    return UiBuilder::RichLabel(r, "", size, engine::TextAlign::Left, 6);
  };
  panel->catDescTmp = line("CatDesc", -100, 190, 26);
  panel->atkTmp = line("Atk", -300, 50, 28);
  panel->spdTmp = line("Spd", -355, 50, 28);
  panel->optionTmp = line("Buff", -410, 50, 28);
  panel->petOptionManager = BuildOptions(card);

  // The buttons along the bottom.
  constexpr float y = 70;
  // Set, unset and not owned share one place and size, and all three are built switched on. The
  // panel has to show one of them at a time, or the last one built would cover the others and take
  // their taps.
  panel->setBtn = Btn(card, "Btn_Set", "장착", "Set", AnchorPreset::BottonCenter, {300, 100}, {-520, y}, palette::kSpecial);
  panel->unSetBtn = Btn(card, "Btn_UnSet", "해제", "Unset", AnchorPreset::BottonCenter, {300, 100}, {-520, y}, palette::kOff);
  panel->getBtn = Btn(card, "Btn_Get", "미보유", "Not owned", AnchorPreset::BottonCenter, {300, 100}, {-520, y}, kFrameBack);
  panel->mergeBtn = Btn(card, "Btn_Merge", "합성", "Merge", AnchorPreset::BottonCenter, {300, 100}, {-160, y},
                        palette::kSpend, nullptr);
  engine::Text* upgradeLabel = nullptr;
  // The caption starts empty in both languages and is handed out through upgradeLabel, since the
  // panel writes the price into it.
  panel->upgradeBtn = Btn<UpgradeHoldButton>(card, "Btn_Upgrade", "", "", AnchorPreset::BottonCenter, {420, 100},
                                             {330, y}, palette::kSpend, &upgradeLabel);
  // Switched off so that the localized text does not put its own empty caption over the price.
  if (auto* localized = upgradeLabel->gameObject()->GetComponent<LocalizedText>())
    localized->SetEnabled(false);  // the price follows the cat
  panel->upgradePs = UpgradeButtonLook::AddSparks(static_cast<RectTransform*>(&panel->upgradeBtn->transform()), "UpgradePs",
                                                  Color{1, 0.85f, 0.3f, 1});
  panel->upgradeBtnTmp = upgradeLabel;
  // The button sits on the card's corner, but what closes is the root, so the blocker goes away
  // with the card.
  CloseButton(go, *card);
  panel->pooling = PoolAsUi(go);
}

// ---- the preset popup

// A deck cat inside another screen: its portrait, tapped for its panel; back to its pool when it leaves the deck.
void BuildDeckView(engine::GameObject& go) {
  // Stretched with no size of its own, so the view takes the size of whatever place it is put in,
  // such as the 160 square of a preset popup slot.
  auto& rect = static_cast<RectTransform&>(go.transform());
  rect.SetAnchor(AnchorPreset::StretchAll);
  rect.SetSizeDelta({0, 0});
  auto* view = go.AddComponent<PetSlot_DeckSlot>();
  // With the mark left out, stateUi stays unset on this portrait.
  view->petPortrait = BuildPortrait(&rect, false);  // every cat here is in the deck: no mark says so
  view->petPortrait->frameImg->SetRaycastTarget(true);  // what the pointer hits
  view->thisBtn = go.AddComponent<engine::Button>();
  view->pooling = go.AddComponent<::Pooling>();  // not closed with the popups: it leaves with its cat
}

// A slot of the deck as it stands: the empty frame, the place of its cat's view and the lock above both.
PetSetSlot* BuildSetSlot(RectTransform* parent, int key, engine::Vector2 at) {
  // The frame is the slot's own picture, so it remains visible when no cat's view is placed in the
  // slot.
  RectTransform* rect = At("PetSetSlot_" + std::to_string(key), parent, AnchorPreset::TopLeft, PivotPreset::TopLeft,
                           {160, 160}, at);
  engine::GameObject& go = *rect->gameObject();
  go.SetActive(false);  // the key is set before the slot first wakes
  Picture(rect, "cat_frame_None");
  auto* slot = go.AddComponent<PetSetSlot>();
  slot->num = key;
  // The cat's view goes under this child and not under the slot itself. The lock is added after it
  // and therefore stays on top, even though views come and go later.
  slot->petSlotTr = At("PetSlotTr", rect, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  slot->LockLvText = SlotLock(rect, slot->lockGo);
  go.SetActive(true);
  return slot;
}

void BuildPresetPopup(engine::GameObject& go) {
  auto& rect = static_cast<RectTransform&>(go.transform());
  rect.SetAnchor(AnchorPreset::StretchAll);
  rect.SetSizeDelta({0, 0});
  UiBuilder::Panel(&rect, kBlocker);
  RectTransform* card = At("Card", &rect, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {1500, 850}, {0, 0});
  UiBuilder::Panel(card, palette::kScreenBack);
  auto* popup = go.AddComponent<Popup_CatSlot_Setting>();
  RectTransform* title = At("Title", card, AnchorPreset::TopLeft, PivotPreset::TopLeft, {600, 80}, {30, -10});
  UiBuilder::Caption(title, "프리셋", "Presets", 46, engine::TextAlign::Left)->SetBold(true);
  // The deck now, what the save buttons store.
  RectTransform* now = At("Deck", card, AnchorPreset::TopLeft, PivotPreset::TopLeft, {100, 180}, {20, -110});
  UiBuilder::Caption(now, "덱", "Deck", 34, engine::TextAlign::Center)->SetColor(palette::kGoldText);
  // The index in setSlots equals the deck key. Slots are 160 wide and 170 apart from 130, so key 1
  // starts at 300, and a sixth would end at 130 + 5 * 170 + 160 = 1140, left of the save buttons.
  for (int key = 0; key < PetManager::kDeckKeys; ++key)
    popup->setSlots.emplace_back(BuildSetSlot(card, key, {130 + static_cast<float>(key) * 170, -120}));
  for (int preset = 0; preset < 2; ++preset) {
    // Preset A starts at -350 and B at -580. Frames hang 10 lower and are 160 high, so A's row
    // ends at -520 and B's at -750, inside the card's 850.
    const float y = -350 - static_cast<float>(preset) * 230;
    RectTransform* name = At(preset == 0 ? "A" : "B", card, AnchorPreset::TopLeft, PivotPreset::TopLeft, {80, 180}, {30, y});
    UiBuilder::RichLabel(name, preset == 0 ? "A" : "B", 60, engine::TextAlign::Center)->SetColor(palette::kGoldText);
    // References, not copies: the loop below fills the popup's own lists. A frame and its picture
    // are appended together, so one key indexes both lists.
    auto& frames = preset == 0 ? popup->frameAImages : popup->frameBImages;
    auto& slots = preset == 0 ? popup->slotAImages : popup->slotBImages;
    for (int key = 0; key < PetManager::kDeckKeys; ++key) {
      RectTransform* frame = At("Frame_" + std::to_string(key), card, AnchorPreset::TopLeft, PivotPreset::TopLeft,
                                {160, 160}, {130 + static_cast<float>(key) * 170, y - 10});
      frames.emplace_back(Picture(frame, "cat_frame_None"));
      RectTransform* picture = At("Slot", frame, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {-24, -24}, {0, 0});
      slots.emplace_back(Picture(picture));
    }
    // The centre at y - 90 matches the middle of the frames, which run from y - 10 to y - 170.
    engine::Button* save = Btn(card, preset == 0 ? "Btn_SaveA" : "Btn_SaveB", preset == 0 ? "A에 저장" : "B에 저장",
                               preset == 0 ? "Save to A" : "Save to B", AnchorPreset::TopRight, {200, 100},
                               {-130, y - 90}, palette::kSpend);
    (preset == 0 ? popup->saveABtn : popup->saveBBtn) = save;
  }
  CloseButton(go, *card);
  PoolAsUi(go);
}

}  // namespace

// Has to run before the first request for one of these templates by name. Only the builder is
// handed over with the name; the affinity and collection popups add their own templates through
// the last two calls.
void PopUp_Full_PetMain::RegisterTemplates() {
  PoolSoManager::RegisterUiTemplate(kTemplate, BuildMain);
  PoolSoManager::RegisterUiTemplate(PetSlot::kTemplate, BuildPetSlot);
  PoolSoManager::RegisterUiTemplate(PetDetailSlot::kTemplate, BuildDetail);
  PoolSoManager::RegisterUiTemplate(Popup_CatSlot_Setting::kTemplate, BuildPresetPopup);
  PoolSoManager::RegisterUiTemplate(Popup_CatSlot_Setting::kDeckViewTemplate, BuildDeckView);
  Popup_PetAffinity::RegisterTemplate();
  Popup_Collpet::RegisterTemplate();
}
