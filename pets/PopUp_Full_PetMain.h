#pragma once
// The cat screen: the deck row with the preset controls on top, every cat of every species as a slot in a
// scrolled grid (one row per species), and the recommended deck, merge all, level up all and the cats' buff.
// It is pooled: its slots are made once, when it first starts.

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "pets/PetListeners.h"

class DeckSlot;
class PetSlot;
class Pooling;

class PopUp_Full_PetMain : public engine::Component {
 public:
  static constexpr const char* kTemplate = "PopUp_Full_PetMain";
  static constexpr float kSlotW = 150, kSlotH = 190, kSlotGap = 8, kRowLabelW = 120;

  engine::Ref<::Pooling> _pooling;
  engine::Ref<engine::RectTransform> petContentTr;  // the grid's content
  engine::Ref<engine::Button> autoUpgradeBtn, autoMergeBtn, recommendBtn, presetPopupBtn;
  engine::Ref<engine::Button> affinityBtn, collpetBtn;           // the affinity screen and the book
  engine::Ref<engine::GameObject> affinityRedDot, collpetRedDot;  // their badges
  engine::Ref<engine::Text> petBuffDesc;
  engine::Ref<engine::Text> catBuffLine;  // the cats' buff as a stat summary line, drawn by the game screen's own line
  std::vector<engine::Ref<DeckSlot>> deckSlots;  // slot keys 0-5
  std::vector<engine::Ref<PetSlot>> petSlots;    // species by species, grade by grade; made at the first start

  void Awake() override;      // the buttons
  void Start() override;      // registers with the cat manager; one slot per cat; the buff
  void OnEnable() override;   // a draw or a merge changes the buff
  void OnDisable() override;
  void GetBuffValue();  // the buff recomputed, into the buff text and the summary line
  void ShowRedDots();  // the affinity and book badges as their owners answer now
  void RecommendDeck();  // the recommend button
  void PetAllAutoLvUp();  // every cat's copies into levels
  void AllMerge();        // every cat's copies into the next grade, in one pass up the grades

  static bool IsOpen();          // the screen is on screen
  static PopUp_Full_PetMain* Open();  // opens it under the main canvas (none when it cannot be made)
  static bool CanMergeAny();     // some cat has a merge's worth of copies (merge all or level up all would act)
  static void RegisterTemplates();  // this screen, its slot, the detail panel and the preset popup

 private:
  PetListeners listeners_;
  EventSubscription _redDots;
};
