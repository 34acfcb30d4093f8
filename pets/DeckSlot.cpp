/*
 * Draws the cat deck, moves cats in and out of it and switches or saves its two presets. The deck
 * itself lives in `PetManager::petSlotDic`; a slot keeps only a copy of its entry and reads the
 * map again in `Init`, so whoever changes the deck must send `PetDeckInit` or redraw the slot. An
 * exchange takes two taps: the detail panel leaves a cat in `changePet` and lights slots over the
 * event bus, then `ChangeDeck` uses that cat and puts the marks out. The stage locks are shared by
 * both slot views through `DeckSlotLock`.
 */
#include "pets/DeckSlot.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "foundation/FormatHelper.h"
#include "foundation/KeyUtil.h"
#include "foundation/ObjectCreator.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/Pooling.h"
#include "foundation/StageTransition.h"
#include "foundation/tables/StageTables.h"
#include "foundation/tables/TableManager.h"
#include "pets/PetManager.h"
#include "pets/PetSlot.h"
#include "stages/StageManager.h"
#include "ui/AlarmPopup.h"
#include "ui/CanvasSystem.h"

namespace {
void Toast(const std::string& pattern, int n) {
  AlarmPopup::Show(engine::Format(pattern, n), AlarmPopupType::Temporary, 2);
}
}  // namespace

// ---- the lock

EventSubscription DeckSlotLock::FollowStages(engine::Object* owner, std::function<void()> fn) {
  // The stage data is dropped, so `fn` has to read the current stage itself. Without a transition
  // object the result is an empty subscription, which `StopFollowingStages` accepts.
  StageTransition* transition = StageTransition::Find();
  return transition ? transition->AddListener(owner, [fn = std::move(fn)](const StageData&) { fn(); }) : EventSubscription{};
}

// Empties the caller's subscription as well as removing it, so a second call finds nothing to
// remove.
void DeckSlotLock::StopFollowingStages(EventSubscription& sub) {
  if (StageTransition* transition = StageTransition::Find(); transition && sub) transition->RemoveListener(sub);
  sub = {};
}

// The fallback of 0 leaves a slot open: no stage from 0 up is below it.
int DeckSlotLock::OpenStage(int slotKey) {
  const TableManager* tables = TableManager::Instance();
  const auto* row = tables && tables->entityContentOpen ? tables->entityContentOpen->TryRow(0, slotKey) : nullptr;
  return row ? row->openStageIndex : 0;
}

// The opening stage itself counts as open: with `lockStage` 50, stage 49 is locked and stage 50 is
// not. Without a stage manager the stage counts as 0, so a slot with a positive opening stage
// shows its lock. The label is written only while locked and otherwise keeps its last text.
bool DeckSlotLock::Apply(int lockStage, engine::GameObject* lockGo, engine::Text* label) {
  StageManager* stages = StageManager::Instance();
  const int s = stages ? stages->GetStage(Dev::StageType::Normal) : 0;
  const bool locked = s < lockStage;
  if (lockGo) lockGo->SetActive(locked);
  if (locked && label) {
    const TableManager* tables = TableManager::Instance();
    const auto* row = tables && tables->entityStage ? tables->entityStage->TryRow(0, lockStage) : nullptr;
    // Without a stage row the number stands in for the explain text, so stage 50 reads "stage.50".
    label->SetText("stage." + (row ? row->explain : std::to_string(lockStage)));
  }
  return locked;
}

// ---- deck slot

void DeckSlot::Awake() {
  if (engine::GameObject* lock = lockGo.get()) lock->SetActive(true);
  if (engine::GameObject* content = deckGo.get()) content->SetActive(false);
  ShowMark(false);
}

// Runs at each showing, so old subscriptions go first; otherwise one event would be handled
// several times.
void DeckSlot::OnEnable() {
  listeners_.Clear();
  DeckSlotLock::StopFollowingStages(_stageTransition);
  _stageTransition = DeckSlotLock::FollowStages(this, [this] {
    // Only a slot that still shows its lock has something to learn from a new stage. A slot
    // inactive in the scene is skipped too, and catches up in `OnEnable`.
    if (engine::GameObject* lock = lockGo.get(); lock && lock->activeSelf() && gameObject()->activeInHierarchy()) Init();
  });
  listeners_.Bus(&EventManager::PetChangeIndicator, this,
                 [this](bool isSet, int species, Dev::PetGradeType grade) { PetChangeIndicator(isSet, species, grade); });
  listeners_.Bus(&EventManager::PetChangeIndicatorOff, this, [this] { PetChangeIndicatorOff(); });
  listeners_.Bus(&EventManager::PetChangeAllIndicator, this, [this] { PetChangeAllIndicator(); });
  listeners_.Bus(&EventManager::PetDeckInit, this, [this] { Init(); });
  if (engine::Button* b = changeBtn.get()) {
    // The button outlives a disable, so without this each showing would add one more `ChangeDeck`
    // per tap.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([this] { ChangeDeck(); });
  }
  if (engine::Button* b = deckBtn.get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([this] { OnDetailSlotOpen(); });
  }
  // The order counts: `IsLock` compares with the `lockStage` read here, and `Init` comes last
  // because a slot with a cat hides the lock whatever the stage says.
  GetLockStage();
  IsLock();
  Init();
}

void DeckSlot::OnDisable() {
  listeners_.Clear();
  DeckSlotLock::StopFollowingStages(_stageTransition);
  ShowMark(false);
}

bool DeckSlot::IsLock() { return DeckSlotLock::Apply(lockStage, lockGo.get(), lockLvTmp.get()); }

// Starts from hidden content and shows it again only for a real entry, so a cat that has left the
// deck does not stay on screen.
void DeckSlot::Init() {
  if (engine::GameObject* content = deckGo.get()) content->SetActive(false);
  const PetManager* pets = PetManager::Instance();
  const PetSlotData* entry = pets ? PetManager::FindPetSlotDataByKey(pets->petSlotDic, idx) : nullptr;
  if (!entry || entry->petGradeType == Dev::PetGradeType::None) {
    // Resetting the copy makes `Holds` false, and with it the indicator, the exchange and the
    // detail panel pass this slot by.
    petSlotData = PetSlotData(0, Dev::PetGradeType::None);
    IsLock();
    return;
  }
  if (engine::GameObject* content = deckGo.get()) content->SetActive(true);
  petSlotData = *entry;
  if (engine::GameObject* lock = lockGo.get()) lock->SetActive(false);
  PetViews::ShowCat(portImg.get(), portBgImg.get(), entry->petGroupIdx, entry->petGradeType);
  const PetItem* item = PetViews::Cat(entry->petGroupIdx, entry->petGradeType);
  // An entry whose cat is not found still gets a level text, that of level 1.
  if (engine::Text* lv = portLvTmp.get()) lv->SetText(FormatHelper::FormatLevel(item ? item->Lv : 1));
}

void DeckSlot::ShowMark(bool on) {
  if (engine::GameObject* mark = deckSelectGo.get()) mark->SetActive(on);
}

// With `isSet` true only the slot holding `species` lights up; with false every filled slot does.
// Neither case puts a mark out: that is left to `PetChangeIndicatorOff`.
void DeckSlot::PetChangeIndicator(bool isSet, int species, Dev::PetGradeType /*grade*/) {
  if (!Holds()) return;
  if (!isSet) {
    ShowMark(true);
    return;
  }
  engine::Log::Info(engine::Format("덱셋팅.해제호출 현재슬롯{0} / 현재그룹:{1}", idx, petSlotData.petGroupIdx));
  if (species == petSlotData.petGroupIdx) {
    engine::Log::Info("켜기..");
    ShowMark(true);
  }
}

void DeckSlot::PetChangeIndicatorOff() { ShowMark(false); }

void DeckSlot::PetChangeAllIndicator() { ShowMark(true); }

// The second tap of an exchange. Whether or not the cat goes in, the choice ends here: the waiting
// cat is dropped and the marks go out on all listening slots.
void DeckSlot::ChangeDeck() {
  PetManager* pets = PetManager::Instance();
  EventManager* bus = EventManager::Instance();
  std::optional<ChangePet> waiting = pets ? pets->changePet : std::nullopt;
  PetItem* incoming = waiting ? PetViews::Cat(waiting->Group(), waiting->PetGradeType()) : nullptr;
  // Without a waiting cat, or with one already in the deck, the tap only ends the choice.
  // A species stays once in the deck: the waiting cat may only replace its own species or enter a deck
  // without it.
  const int speciesAt = pets && waiting ? PetManager::FindKeyByValue(pets->petSlotDic, waiting->Group()) : -1;
  // Say the waiting cat's species sits in slot 2, so `speciesAt` is 2: a tap on slot 2 swaps the
  // cats, a tap on slot 4 changes nothing in the deck. With the species absent, `speciesAt` is -1
  // and any filled slot will do.
  if (pets && incoming && !incoming->isSet && Holds() && (speciesAt == -1 || speciesAt == idx)) {
    // The old cat has to leave first, because the new one enters only if the key is then free. If
    // the entry is still there, it is kept and not overwritten.
    if (PetItem* leaving = PetViews::Cat(petSlotData.petGroupIdx, petSlotData.petGradeType)) leaving->SetPet(false);
    if (!pets->petSlotDic.contains(idx)) incoming->SetPet(idx);
  }
  // Cleared before the event goes out, so a listener no longer sees a cat waiting.
  if (pets) pets->changePet.reset();
  if (bus) bus->PetChangeIndicatorOff.Invoke();
  Init();
}

void DeckSlot::OnDetailSlotOpen() {
  if (!Holds()) return;
  PetViews::OpenDetail(petSlotData.petGroupIdx, PetSlotType::SetMode, petSlotData.petGradeType);
}

// ---- lock-only slot

void PetSetSlot::Awake() {
  // Subscribed from `Awake` to `OnDestroy`, so the events also arrive while the view is off. The
  // test drops those, and `OnEnable` makes up for them.
  _stageTransition = DeckSlotLock::FollowStages(this, [this] {
    if (engine::GameObject* lock = lockGo.get(); lock && lock->activeSelf() && gameObject()->activeInHierarchy()) IsLock();
  });
  GetLockStage();
  if (engine::GameObject* lock = lockGo.get()) lock->SetActive(true);
  IsLock();
}

void PetSetSlot::OnEnable() {
  // A lock already hidden is not asked again, so a slot once opened stays open for this view's
  // life.
  if (engine::GameObject* lock = lockGo.get(); lock && lock->activeSelf()) IsLock();
}

void PetSetSlot::OnDestroy() { DeckSlotLock::StopFollowingStages(_stageTransition); }

bool PetSetSlot::IsLock() { return DeckSlotLock::Apply(lockStage, lockGo.get(), LockLvText.get()); }

// ---- preset switch

void CatPresetApplier::Awake() {
  if (engine::Button* b = applierBtn.get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([this] { LoadPreset(); });
  }
}

void CatPresetApplier::OnEnable() {
  const PetManager* pets = PetManager::Instance();
  if (engine::Text* label = textTmp.get()) label->SetText(std::to_string(pets ? pets->petSlotPresetNum : 0));
}

void CatPresetApplier::LoadPreset() {
  PetManager* pets = PetManager::Instance();
  if (!pets) return;
  // Flips between the two presets: 0 gives 1, and 1 gives 0.
  const int n = 1 - pets->petSlotPresetNum;
  const std::string key = KeyUtil::PetSlotPresetKey + "_" + std::to_string(n);
  // Tested before anything is touched, so a missing preset leaves the deck, the label and the
  // preset number as they were.
  if (!PetManager::HasPetSlotPreset(n)) {
    Toast(kMissingText, n);
    engine::Log::Error("프리셋 " + key + "이 존재하지 않습니다.");
    return;
  }
  if (engine::Text* label = textTmp.get()) label->SetText(std::to_string(n));
  pets->petSlotPresetNum = n;
  // The old cats must be out before the load, which skips a saved entry whose slot is not free or
  // whose species is already in the deck.
  UnloadAllPets();
  pets->petSlotDic.clear();
  Toast(kLoadingText, n);
  // The same checks as a game start's load: a saved entry that is not a cat, a usable free slot or a new
  // species is skipped.
  pets->LoadPetSlotPreset(n);
  // Sent after the load, because the slots and the popup answer by reading the deck at once.
  if (EventManager* bus = EventManager::Instance()) bus->PetDeckInit.Invoke();
}

void CatPresetApplier::UnloadAllPets() {
  PetManager* pets = PetManager::Instance();
  if (!pets) return;
  // The keys are copied first because `SetPet(false)` can take entries out of the map, which would
  // break a loop running over it. For the same reason each key is looked up again below.
  std::vector<int> keys;
  for (const auto& [key, cat] : pets->petSlotDic) keys.push_back(key);
  for (int key : keys) {
    auto it = pets->petSlotDic.find(key);
    if (it == pets->petSlotDic.end()) continue;
    // A copy, since the entry may be gone once its cat has been taken off.
    const PetSlotData cat = it->second;
    PetItem* item = pets->FindPetItem(cat.petGroupIdx, static_cast<int>(cat.petGradeType));
    if (item && item->isSet) item->SetPet(false);
  }
  // Also drops entries the loop could not take off, such as one whose cat is not found or is not
  // marked as set.
  pets->petSlotDic.clear();
}

// ---- preset save

void CatPresetController::Awake() {
  if (engine::Button* b = presetBtnA.get()) b->onClick.AddListener([this] { ApplyPreset(0); });
  if (engine::Button* b = presetBtnB.get()) b->onClick.AddListener([this] { ApplyPreset(1); });
}

void CatPresetController::ApplyPreset(int num) {
  if (PetManager* pets = PetManager::Instance()) pets->SavePetSlotPreset(num);
  Toast(kSavedText, num);
}

// ---- preset popup

Popup_CatSlot_Setting* Popup_CatSlot_Setting::Open() {
  return PetViews::OpenOnCanvas<Popup_CatSlot_Setting>(kTemplate);
}

void Popup_CatSlot_Setting::Awake() {
  if (engine::Button* b = saveABtn.get()) b->onClick.AddListener([this] { Setting(0); });
  if (engine::Button* b = saveBBtn.get()) b->onClick.AddListener([this] { Setting(1); });
}

void Popup_CatSlot_Setting::OnEnable() {
  // The presets are drawn here and again after a save, while the deck part follows the events
  // below.
  Init();
  listeners_.Clear();
  listeners_.Bus(&EventManager::SetSlot, this, [this](const PetSlotData&) { ShowDeck(); });
  listeners_.Bus(&EventManager::PetDeckInit, this, [this] { ShowDeck(); });
  ShowDeck();
}

void Popup_CatSlot_Setting::OnDisable() { listeners_.Clear(); }

PetSlot_DeckSlot* Popup_CatSlot_Setting::DeckViewAt(int key) const {
  // The view is searched for in the slot's tree instead of being remembered, so one that has left
  // by itself is not taken for shown.
  for (const auto& ref : setSlots) {
    const PetSetSlot* slot = ref.get();
    if (!slot || slot->num != key || !slot->petSlotTr) continue;
    // Asked while the popup itself comes on, its views are not yet active in the scene: a view that is on
    // by itself counts (a returned one is off).
    for (PetSlot_DeckSlot* view : slot->petSlotTr->gameObject()->GetComponentsInChildren<PetSlot_DeckSlot>(true))
      if (view->gameObject()->activeSelf()) return view;
  }
  return nullptr;
}

// Compares each slot's view with the deck and changes only what differs: the same cat keeps its
// view, another cat's view is sent away, and a missing one is created. This makes it fit to run
// after any deck event, however small the change.
void Popup_CatSlot_Setting::ShowDeck() {
  const PetManager* pets = PetManager::Instance();
  for (const auto& ref : setSlots) {
    PetSetSlot* slot = ref.get();
    engine::RectTransform* place = slot ? slot->petSlotTr.get() : nullptr;
    if (!place) continue;
    const PetSlotData* entry = pets ? PetManager::FindPetSlotDataByKey(pets->petSlotDic, slot->num) : nullptr;
    // An entry whose cat cannot be found counts as an empty slot, so no view is made for it.
    const bool holds = entry && PetViews::Cat(entry->petGroupIdx, entry->petGradeType);
    PetSlot_DeckSlot* shown = DeckViewAt(slot->num);
    if (shown && holds && shown->groupIdx == entry->petGroupIdx && shown->petGradeType == entry->petGradeType) {
      shown->Init(entry->petGroupIdx, PetSlotType::SetMode, entry->petGradeType);
      continue;
    }
    if (shown) {
      // Either way the view must end up switched off, or `DeckViewAt` would find it again beside
      // the new one.
      if (::Pooling* link = shown->pooling.get()) link->SetPooling();
      else shown->gameObject()->SetActive(false);
    }
    if (!holds) continue;
    // Copied so that the callback does not read through `entry`, a pointer into the deck map.
    const PetSlotData cat = *entry;
    ObjectCreator::CreateUiWithAction<PetSlot_DeckSlot>(kDeckViewTemplate, place, engine::Vector3::zero(),
                                                        engine::Vector3::one(), [&](PetSlot_DeckSlot* view) {
                                                          view->Init(cat.petGroupIdx, PetSlotType::SetMode, cat.petGradeType);
                                                        });
  }
}

void Popup_CatSlot_Setting::Init() {
  LoadPetSlotPreset(0);
  LoadPetSlotPreset(1);
}

void Popup_CatSlot_Setting::Setting(int presetNum) {
  // Set before saving, because the message in `SavePetSlotPreset` prints this field and not its
  // parameter.
  presetIdx = presetNum;
  SavePetSlotPreset(presetNum);
}

void Popup_CatSlot_Setting::SavePetSlotPreset(int presetIndex) {
  if (PetManager* pets = PetManager::Instance()) pets->SavePetSlotPreset(presetIndex);
  Toast("프리셋{0}에 저장되었습니다.", presetIdx);
  // Draws both presets again from the stored text, so the pictures show what was really saved.
  Init();
  AlarmPopup::Show("프리셋에 저장되었습니다.", AlarmPopupType::Temporary, 2);
}

void Popup_CatSlot_Setting::LoadPetSlotPreset(int presetIndex) {
  std::vector<std::pair<std::string, PetSlotData>> entries;
  const std::string key = KeyUtil::PetSlotPresetKey + "_" + std::to_string(presetIndex);
  if (engine::PlayerPrefs::HasStore() && ObscuredPrefsManager::HasKey(key)) {  // a popup made without a save shows none
    try {
      // If reading throws, `entries` stays empty and the preset is drawn as having no cats, while
      // the popup still opens.
      entries = PetJson::ReadDeck(ObscuredPrefsManager::Get<std::string>(key, std::string()));
    } catch (const std::exception& e) {
      engine::Log::Warning("프리셋 " + std::to_string(presetIndex) + " 로드 실패: " + e.what());
    }
  }
  // Index 0 means the A images; any other index draws into the B images.
  auto& frames = presetIndex == 0 ? frameAImages : frameBImages;
  auto& slots = presetIndex == 0 ? slotAImages : slotBImages;
  for (size_t k = 0; k < slots.size(); ++k) {
    const PetSlotData* cat = nullptr;
    // Slot keys are compared as text, so "2" fills the third image and "02" fills none. If a key
    // comes twice, the last entry wins.
    for (const auto& [slotText, entry] : entries)
      if (slotText == std::to_string(k)) cat = &entry;
    engine::Image* portrait = slots[k].get();
    // The frame list may be shorter than the portrait list; a portrait without a frame is still
    // drawn.
    engine::Image* frame = k < frames.size() ? frames[k].get() : nullptr;
    if (cat && PetViews::Cat(cat->petGroupIdx, cat->petGradeType)) {
      PetViews::ShowCat(portrait, frame, cat->petGroupIdx, cat->petGradeType);
      if (portrait) portrait->gameObject()->SetActive(true);
    } else {
      PetViews::ShowCat(nullptr, frame, 0, Dev::PetGradeType::None);
      if (portrait) portrait->gameObject()->SetActive(false);
    }
  }
}
