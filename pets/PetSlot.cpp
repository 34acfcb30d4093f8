/*
 * Draws one cat in the list, the deck and the detail panel, and turns taps and game events into
 * changes on that cat. The views hold no item pointer: each keeps a species and a grade and looks
 * the item up through PetViews::Cat whenever it needs it, so a redraw is simply another Init with
 * the same values. Init hands the item to the shared PetPortrait, then fills in whatever that view
 * adds. The list slot and the deck view listen only while enabled, and both pass their level-ups
 * through LevelUpFromCopies.
 */
#include "pets/PetSlot.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "foundation/EnumNames.h"
#include "foundation/FormatHelper.h"
#include "foundation/ItemResultData.h"
#include "foundation/ImageSoManager.h"
#include "foundation/ObjectCreator.h"
#include "foundation/Pooling.h"
#include "pets/PetDetailSlot.h"
#include "pets/PetManager.h"
#include "rewards/RewardDropData.h"
#include "ui/CanvasSystem.h"
#include "ui/LocalizationManager.h"
#include "ui/GameScreenHooks.h"

// ---- helpers

PetItem* PetViews::Cat(int species, Dev::PetGradeType grade) {
  PetManager* pets = PetManager::Instance();
  return pets ? pets->FindPetItem(species, static_cast<int>(grade)) : nullptr;
}

void PetViews::ShowCat(engine::Image* portrait, engine::Image* frame, int species, Dev::PetGradeType grade) {
  const ImageSoManager* images = ImageSoManager::Load(ImageSoManager::kPath);
  if (!images) return;
  auto show = [](engine::Image* image, const SpriteList& sprites, int index) {
    if (!image || index < 0 || static_cast<size_t>(index) >= sprites.size()) return;
    if (const auto& sprite = sprites[static_cast<size_t>(index)]) image->SetSprite(sprite->name);
  };
  // The species number is used directly as an index, so species 0 takes the first sprite of
  // catSpr. The grade picks its frame in the same way, which ties the order of both sprite lists
  // to those numbers.
  show(portrait, images->catSpr, species);
  show(frame, images->catFrameSpr, static_cast<int>(grade));
}

std::string PetViews::LocalText(std::string_view key) {
  const auto manager = LocalizationManager::Current();
  return manager ? manager->GetLocalizedString(key) : std::string(key);
}

// The label shows the real count while the bar stops at full: 7 copies at a mergeCount of 5 read
// "7/5" with the bar at 1. The casts to float matter, since 3 / 5 in integers would leave the bar
// at 0 instead of 0.6.
void PetViews::ShowCopies(engine::Text* label, engine::Slider* bar, int count, int mergeCount) {
  if (label) label->SetText(std::to_string(count) + "/" + std::to_string(mergeCount));
  if (!bar) return;
  if (mergeCount <= 0) {
    engine::Log::Error("mergeCount must be greater than 0.");
    bar->SetValueWithoutNotify(0);
    return;
  }
  bar->SetValueWithoutNotify(std::clamp(static_cast<float>(count) / static_cast<float>(mergeCount), 0.0f, 1.0f));
}

bool PetViews::OpenDetail(int species, PetSlotType type, Dev::PetGradeType grade) {
  if (!Cat(species, grade)) {
    // Static, so the set is shared by all callers and lasts as long as the program; repeated taps
    // on the same missing cat add no further lines to the log.
    static std::set<std::pair<int, int>> reported;  // one line per cat asked for
    if (reported.insert({species, static_cast<int>(grade)}).second)
      engine::Log::Warning("no cat " + std::to_string(species) + "/" + Dev::ToString(grade) + ": its panel does not open");
    return false;
  }
  // The lambda captures the parameters by reference, so it has to run before this call returns and
  // must not be stored for later.
  return OpenOnCanvas<PetDetailSlot>(PetDetailSlot::kTemplate,
                                     [&](PetDetailSlot* detail) { detail->Init(species, type, grade); }) != nullptr;
}

// Turns all full sets of copies into levels at once and keeps the rest: 17 copies at a mergeCount
// of 5 give 3 levels and leave 2. The remainder is below mergeCount, so when several views of one
// cat answer the same event, the later calls find too few copies and return false.
bool LevelUpFromCopies(PetItem& item) {
  const int m = item.Table().mergeCount;
  if (m <= 0 || item.Count < m) return false;
  // Worked out before SetCount, which replaces the count it is derived from.
  const int levels = item.Count / m;
  item.SetCount(item.Count % m);
  item.AddLevel(levels);
  // Raised once per call, however many levels were gained, and after both the count and the level
  // have changed.
  if (EventManager* bus = EventManager::Instance()) bus->AchCheckEvent.Invoke(Dev::AchievementType::Ach_CatLevel_Count);
  return true;
}

// ---- portrait

void PetPortrait::Init(const PetItem& item) {
  groupIdx = item.groupIdx;
  petGradeType = item.petGradeType;
  PetViews::ShowCat(portImg.get(), frameImg.get(), groupIdx, petGradeType);
  if (engine::Text* lv = lvTmp.get()) lv->SetText("LV." + std::to_string(item.Lv));
  if (engine::Text* grade = gradeTmp.get()) grade->SetText("<sprite name=" + Dev::ToString(petGradeType) + ">");
  IsLock(item);
}

// Switches the objects as well as answering, so Init calls it for its effect and ignores the
// result. The in-deck mark needs ownership as well as isSet.
bool PetPortrait::IsLock(const PetItem& item) {
  const bool owned = item.IsOpen();
  if (engine::GameObject* lock = lockGo.get()) lock->SetActive(!owned);
  if (engine::GameObject* group = portParentGo.get()) group->SetActive(owned);
  if (engine::GameObject* state = stateUi.get()) state->SetActive(owned && item.isSet);
  return !owned;
}

// ---- list slot

void PetSlot::Awake() {
  if (engine::Button* button = thisBtn.get()) button->onClick.AddListener([this] { OnDetailSlotOpen(); });
  if (engine::Button* reward = firstRewardBtn.get()) reward->onClick.AddListener([this] {
      // The mode is read at the tap, not when the listener is added, because a later Init can
      // change petSlotType.
      if (petSlotType != PetSlotType::SetMode) FirstOpenReward();
    });
}

void PetSlot::OnEnable() {
  // Grade None means no cat has been assigned yet. Otherwise Refresh also restores the listeners
  // dropped by OnDisable, as Init finds the list empty and calls SetEvent.
  if (petGradeType == Dev::PetGradeType::None) return;
  Refresh();
}

void PetSlot::OnDisable() { listeners_.Clear(); }

void PetSlot::SetEvent() {
  listeners_.Clear();
  listeners_.Bus(&EventManager::UnSetSlot, this, [this](const PetSlotData& cat) { SetPooling(cat); });
  listeners_.Bus(&EventManager::event_PetAllAutoLvUp, this, [this] { Merge(); });
  listeners_.Bus(&EventManager::SetSlot, this, [this](const PetSlotData& cat) { OnPetSetSlot(cat); });
  listeners_.Bus(&EventManager::PetSlotInitEvent, this, [this] { Refresh(); });
  listeners_.Bus(&EventManager::event_Gacha, this, [this] { Refresh(); });
  const int grade = static_cast<int>(petGradeType);
  // These two listeners are tied to one particular item, unlike the bus listeners above, so they
  // must be made again when the slot changes cat.
  listeners_.Cat(groupIdx, grade, &PetItem::PetItemInitEvent, this, [this] { Refresh(); });
  listeners_.Cat(groupIdx, grade, &PetItem::MergeEvent, this, [this] { UpgradeFx(); });
}

void PetSlot::UpgradeFx() { FxUtility::PlayUpgradeFx(upgradePs.get(), _tweenUpgradeFx, false, 2.0f); }

void PetSlot::Init(int species, PetSlotType type, Dev::PetGradeType grade) {
  // Compared before the fields are overwritten; afterwards the old cat could no longer be told
  // from the new one.
  const bool moved = species != groupIdx || grade != petGradeType;
  groupIdx = species;
  petSlotType = type;
  petGradeType = grade;
  const PetItem* item = PetViews::Cat(species, grade);
  if (!item) return;
  if (engine::GameObject* mark = firstGo.get())
    mark->SetActive(type == PetSlotType::normalMode && item->Count > 0 && !item->isFirstOpen);
  if (PetPortrait* portrait = petPortrait.get()) portrait->Init(*item);
  LoadCount();
  // Listens again only for a different cat or an empty list. A Refresh raised by one of the slot's
  // own listeners therefore leaves the list alone while that event is still being handled. An
  // inactive slot waits for OnEnable.
  if ((moved || listeners_.empty()) && gameObject()->activeInHierarchy()) SetEvent();
  EstatTextSetting();
}

void PetSlot::FirstOpenReward() {
  PetItem* item = PetViews::Cat(groupIdx, petGradeType);
  if (!item || item->isFirstOpen) return;
  // The item is marked before the reward is given and before Refresh, which reads isFirstOpen
  // again to decide on the mark.
  item->FirstPetOpen();
  if (engine::GameObject* mark = firstGo.get()) mark->SetActive(false);
  RewardDropData(std::make_shared<ItemResultData>(Dev::RewardType::Gem, BigDouble(PetViews::kFirstOpenGems)),
                 RewardPopupType::Popup_Reward);
  Refresh();
  if (EventManager* bus = EventManager::Instance()) bus->PetFirstOpen.Invoke();
}

void PetSlot::LoadCount() {
  const PetItem* item = PetViews::Cat(groupIdx, petGradeType);
  if (item) PetViews::ShowCopies(countTmp.get(), slider.get(), item->Count, item->Table().mergeCount);
}

void PetSlot::EstatTextSetting() {
  engine::Text* label = estatTmp.get();
  const PetItem* item = PetViews::Cat(groupIdx, petGradeType);
  if (!label || !item) return;
  std::string icons;
  for (const PetOptionSlotData& slot : item->optionDataWrapper.optionSlots)
    for (const PetOptionEntry& option : slot.options)
      if (option.statType != Dev::ClassStatType::None) icons += FormatHelper::FormatSpriteName(EnumToString(option.statType));
  // Set even when no option yields an icon, so a reused slot does not keep the icons of the cat it
  // showed before.
  label->SetText(icons);
}

void PetSlot::OnPetSetSlot(const PetSlotData& cat) {
  if (cat.petGroupIdx == groupIdx && cat.petGradeType == petGradeType) Refresh();
}

// A slot in SetMode stands for a place in the deck and goes back to its pool when its cat is taken
// out. A list slot stays and is redrawn, which updates the in-deck mark.
void PetSlot::SetPooling(const PetSlotData& cat) {
  if (cat.petGroupIdx != groupIdx || cat.petGradeType != petGradeType) return;
  if (petSlotType == PetSlotType::SetMode) {
    if (::Pooling* link = pooling.get()) link->SetPooling();
    return;
  }
  Refresh();
}

void PetSlot::OnDetailSlotOpen() {
  const PetItem* item = PetViews::Cat(groupIdx, petGradeType);
  // Ownership is tested first, so a tap on a locked cat creates no panel, and the tutorial
  // advances only when the panel really opened.
  if (item && item->IsOpen() && PetViews::OpenDetail(groupIdx, petSlotType, petGradeType))
    GameScreenHooks::AdvanceTutorial();
}

void PetSlot::Merge() {
  PetItem* item = PetViews::Cat(groupIdx, petGradeType);
  if (!item || !LevelUpFromCopies(*item)) return;
  // Saved after the count and the level have both changed, so the two are stored together.
  item->SaveAllLocal();
  Refresh();
}

// ---- deck view

void PetSlot_DeckSlot::Awake() {
  // Added only to a button without listeners, so a handler already attached by another owner stays
  // the only answer to a tap.
  if (engine::Button* button = thisBtn.get(); button && button->onClick.listenerCount() == 0)
    button->onClick.AddListener([this] { OnBtnClick(); });
}

// Listens to the bus only, and each callback compares against the fields as they are when the
// event arrives. Init can therefore switch to another cat without touching the listeners.
void PetSlot_DeckSlot::OnEnable() {
  listeners_.Clear();
  listeners_.Bus(&EventManager::UnSetSlot, this, [this](const PetSlotData& cat) {
    if (cat.petGroupIdx != groupIdx || cat.petGradeType != petGradeType) return;
    if (petSlotType == PetSlotType::SetMode) {
      if (::Pooling* link = pooling.get()) link->SetPooling();
    } else {
      Init(groupIdx, petSlotType, petGradeType);
    }
  });
  listeners_.Bus(&EventManager::event_PetAllAutoLvUp, this, [this] { Upgrade(); });
  listeners_.Bus(&EventManager::SetSlot, this, [this](const PetSlotData& cat) {
    if (cat.petGroupIdx == groupIdx && cat.petGradeType == petGradeType) Init(groupIdx, petSlotType, petGradeType);
  });
  listeners_.Bus(&EventManager::PetSlotInitEvent, this, [this] { Init(groupIdx, petSlotType, petGradeType); });
  if (petGradeType != Dev::PetGradeType::None) Init(groupIdx, petSlotType, petGradeType);
}

void PetSlot_DeckSlot::OnDisable() { listeners_.Clear(); }

void PetSlot_DeckSlot::Init(int species, PetSlotType type, Dev::PetGradeType grade) {
  // The fields are stored even when the lookup finds nothing, so a later PetSlotInitEvent can draw
  // the cat once it exists.
  groupIdx = species;
  petSlotType = type;
  petGradeType = grade;
  if (const PetItem* item = PetViews::Cat(species, grade))
    if (PetPortrait* portrait = petPortrait.get()) portrait->Init(*item);
}

void PetSlot_DeckSlot::OnBtnClick() { PetViews::OpenDetail(groupIdx, petSlotType, petGradeType); }

void PetSlot_DeckSlot::Upgrade() {
  if (PetItem* item = PetViews::Cat(groupIdx, petGradeType); item && LevelUpFromCopies(*item))
    Init(groupIdx, petSlotType, petGradeType);
}

// ---- detail view

void PetSlot_DetailSlot::OnEnable() {
  if (petGradeType != Dev::PetGradeType::None) Init(groupIdx, petGradeType);
}

// This view has no listeners: while it stays enabled, whoever changes the cat must call Init again
// to show a new level.
void PetSlot_DetailSlot::Init(int species, Dev::PetGradeType grade) {
  groupIdx = species;
  petGradeType = grade;
  const PetItem* item = PetViews::Cat(species, grade);
  if (!item) return;
  if (PetPortrait* portrait = petPortrait.get()) portrait->Init(*item);
  LoadCount();
}

// Updates the copies alone; the level text belongs to the portrait and changes only through Init.
void PetSlot_DetailSlot::LoadCount() {
  if (const PetItem* item = PetViews::Cat(groupIdx, petGradeType))
    PetViews::ShowCopies(countTmp.get(), slider.get(), item->Count, item->Table().mergeCount);
}
