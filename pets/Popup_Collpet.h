#pragma once
// The collection book's popup: the totals of every entry's bonuses, and one view per entry with its four
// cats (owned or not, their levels against the level the book asks), its bonuses now and at the next
// level, and the level-up button with its red dot. A cat's picture opens its detail panel.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/GameEvent.h"
#include "foundation/tables/CatTables.h"
#include "pets/PetListeners.h"

class Popup_Collpet_Slot : public engine::Component {
 public:
  int idx = 0;  // the entry's row
  engine::Ref<engine::Text> titleTmp, needTmp, descTmp, helpTmp;
  std::vector<engine::Ref<engine::Text>> gradeTmp, petLvTmps;  // one per cat
  engine::Ref<engine::Button> upgradeBtn;
  std::vector<engine::Ref<engine::Button>> detailPetOpenBtns;
  std::vector<engine::Ref<engine::Image>> petImages, petGradeBgImages;
  std::vector<engine::Ref<engine::GameObject>> lockGo;  // over a cat not owned
  engine::Ref<engine::GameObject> reddotGo;
  std::string greenColor = "#00BA25";

  void Awake() override;      // the level-up and cat buttons
  void OnEnable() override;   // follows its cats; draws
  void OnDisable() override;
  void Init();
  void Upgrade();
  void OnDetailSlotOpen(int cat);
  // The bonus lines of an entry at book level `lv`: now, and what the next level brings (or "(MAX)").
  static std::string GetData(const Entity_CollPet::Param& entry, int lv, const std::string& green);

 private:
  PetListeners listeners_;
};

class Popup_Collpet : public engine::Component {
 public:
  static constexpr const char* kTemplate = "Popup_Collpet";
  engine::Ref<engine::Text> totalStatTmp;
  std::vector<engine::Ref<Popup_Collpet_Slot>> slots;  // one per entry, in row order

  void OnEnable() override;   // redraws after every level-up while open; draws
  void OnDisable() override;
  void Draw();  // a mission step, then the totals
  static std::string TotalsText();

  static Popup_Collpet* Open();  // under the main canvas; none when it cannot be made
  static void RegisterTemplate();

 private:
  EventSubscription _callectPetInit;
};
