#pragma once
// The deck on the cat screen: six slot views (locked until the normal stages open them; an open one shows
// its cat and opens its detail panel; lit, it takes the waiting cat in place of its own), a lock-only slot
// view, the preset switch, the preset save buttons and the preset popup that shows both presets beside the
// deck as it stands (a lock-only view per slot holding its cat's view).
//
// Sections: deck slot, lock-only slot, preset switch, preset save, preset popup

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/Dev.h"
#include "foundation/PetSlotData.h"
#include "pets/PetListeners.h"

class PetSlot_DeckSlot;

// "stage." and the opening stage's explain text while the normal stage is below the slot's opening stage.
struct DeckSlotLock {
  static int OpenStage(int slotKey);  // the slot row's openStageIndex; 0 without a row
  // Shows or hides the lock and its label; true while locked.
  static bool Apply(int lockStage, engine::GameObject* lockGo, engine::Text* label);
  // Calls `fn` on every stage transition while `owner` lives, until stopped.
  static EventSubscription FollowStages(engine::Object* owner, std::function<void()> fn);
  static void StopFollowingStages(EventSubscription& sub);
};

// ---- deck slot
class DeckSlot : public engine::Component {
 public:
  int idx = 0;  // the slot key 0-5
  engine::Ref<engine::GameObject> lockGo;
  engine::Ref<engine::Text> lockLvTmp;
  engine::Ref<engine::Image> portImg, portBgImg;
  engine::Ref<engine::Text> portLvTmp;
  engine::Ref<engine::GameObject> deckSelectGo;  // the mark, holding the change button
  engine::Ref<engine::GameObject> deckGo;        // the filled slot's content
  int lockStage = 0;
  engine::Ref<engine::Button> changeBtn, deckBtn;
  PetSlotData petSlotData{0, Dev::PetGradeType::None};

  void Awake() override;      // locked and empty at creation
  void OnEnable() override;   // listens; lock, then its cat
  void OnDisable() override;
  bool IsLock();
  void GetLockStage() { lockStage = DeckSlotLock::OpenStage(idx); }
  void Init();
  void PetChangeIndicator(bool isSet, int species, Dev::PetGradeType grade);
  void PetChangeIndicatorOff();
  void PetChangeAllIndicator();
  void ChangeDeck();       // the waiting cat into this slot
  void OnDetailSlotOpen();

 private:
  bool Holds() const { return petSlotData.petGradeType != Dev::PetGradeType::None; }
  void ShowMark(bool on);
  PetListeners listeners_;
  EventSubscription _stageTransition;
};

// ---- lock-only slot
class PetSetSlot : public engine::Component {
 public:
  int num = 0;  // the slot key
  engine::Ref<engine::GameObject> lockGo;
  engine::Ref<engine::Text> LockLvText;
  int lockStage = 0;
  engine::Ref<engine::RectTransform> petSlotTr;  // where the slot's cat view sits, under the lock

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void GetLockStage() { lockStage = DeckSlotLock::OpenStage(num); }
  void Init() { IsLock(); }
  bool IsLock();

 private:
  EventSubscription _stageTransition;
};

// ---- preset switch: loads the other preset into the deck
class CatPresetApplier : public engine::Component {
 public:
  static constexpr const char* kMissingText = "{0}번 프리셋이 존재하지 않습니다.";
  static constexpr const char* kLoadingText = "{0}프리셋을 불러옵니다.";
  engine::Ref<engine::Button> applierBtn;
  engine::Ref<engine::Text> textTmp;  // the preset in use
  engine::Ref<engine::Image> applierImg;

  void Awake() override;
  void OnEnable() override;  // the label follows the preset in use
  void LoadPreset();
  static void UnloadAllPets();  // every deck cat off the field
};

// ---- preset save: the deck into preset A (0) or B (1)
class CatPresetController : public engine::Component {
 public:
  static constexpr const char* kSavedText = "{0}프리셋에 저장했습니다.";
  engine::Ref<engine::Button> presetBtnA, presetBtnB;
  void Awake() override;
  void ApplyPreset(int num);
};

// ---- preset popup: both presets' cats, the deck now, and saving the deck into one
class Popup_CatSlot_Setting : public engine::Component {
 public:
  static constexpr const char* kTemplate = "Popup_CatSlot_Setting";
  static constexpr const char* kDeckViewTemplate = "PetSlot_DeckSlot";
  std::vector<engine::Ref<engine::Image>> frameAImages, frameBImages, slotAImages, slotBImages;  // index = slot key
  int presetIdx = 0;
  engine::Ref<engine::Button> saveABtn, saveBBtn;
  std::vector<engine::Ref<PetSetSlot>> setSlots;  // the deck now, index = slot key

  static Popup_CatSlot_Setting* Open();  // under the main canvas

  void Awake() override;
  void OnEnable() override;  // both presets and the deck; follows the deck while shown
  void OnDisable() override;
  void Init();
  void Setting(int presetNum);
  void SavePetSlotPreset(int presetIndex);
  void LoadPetSlotPreset(int presetIndex);  // draws that preset
  // A cat view in every slot that holds a cat, none elsewhere. A view leaves by itself when its cat leaves
  // the deck; this puts the cats that arrive (or that came while the popup was closed) in place.
  void ShowDeck();
  PetSlot_DeckSlot* DeckViewAt(int key) const;  // the cat view shown in that slot, if any

 private:
  PetListeners listeners_;
};
