#pragma once
// The affinity screen: one view per species with its name and portrait, its kills toward the next
// affinity level, the level-up button with its red dot, and a line per affinity level with the bonus it
// brings (the levels reached in one colour, the rest in another). Kills are never spent.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/GameEvent.h"
#include "foundation/tables/CatTables.h"

class AffinitySlotDesc : public engine::Component {
 public:
  engine::Ref<engine::Text> lvTmp, descTmp;
  Entity_Affinity::Param affinityData;
  int petGroupIdx = 0;
  engine::Ref<engine::Image> bgImage;  // may be absent
  engine::Color unlockedColor{0.6f, 1, 0.6f, 1};
  engine::Color lockedColor{0.8f, 0.8f, 0.8f, 1};

  void Init(const Entity_Affinity::Param& row, int cur, int species);
  static std::string Desc(const Entity_Affinity::Param& row);  // "{desc} {value x 100}%"
};

class Slot_pet_Affinity : public engine::Component {
 public:
  engine::Ref<engine::Image> portBgImg, portImg;
  int petGroupIdx = 0;
  engine::Ref<engine::Slider> killCountSlider;
  engine::Ref<engine::Button> upgradeBtn;
  engine::Ref<engine::Text> upgradeConditionTmp;  // may be absent
  engine::Ref<engine::Text> countTmp, nameTmp;
  int killCount = 0;  // the species' kills when last drawn
  engine::Ref<engine::RectTransform> slotDescParent;
  std::vector<engine::Ref<AffinitySlotDesc>> slotDescInstances;
  engine::Ref<engine::GameObject> reddotGo;
  int linesMade = 0;  // level lines created, for what watches the view

  void Awake() override;      // the level-up button
  void OnEnable() override;   // follows the species' kills; draws
  void OnDisable() override;
  void OnKillCountChanged(int species);
  void Init();
  void Upgrade();  // one level when the kills reach the next row: the chat line, the save, the redraw
  void ShowAllAffinityDescs();
  static std::string SpeciesName(int species);  // the localized "catName <grade name of the index>"

 private:
  const Entity_Affinity::Param* Next(int lv) const;  // the row of level lv + 1; none at the top
  EventSubscription _killCount;
};

class Popup_PetAffinity : public engine::Component {
 public:
  static constexpr const char* kTemplate = "Popup_PetAffinity";
  std::vector<engine::Ref<Slot_pet_Affinity>> slots;  // one per species, in species order

  static Popup_PetAffinity* Open();  // under the main canvas; none when it cannot be made
  static void RegisterTemplate();
};
