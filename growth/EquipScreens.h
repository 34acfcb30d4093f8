#pragma once
// The equipment screens: the equipment menu (seven slots and the worn totals), the detail popup of a worn
// item, and the new-item window the slot machine opens for each kept item, which compares the drawn item
// with the worn one in two panels, equips it (swapping the panels) or sells the right panel's item.
//
// Sections: pictures, equipment menu, detail popup, new-item window, templates

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/Dev.h"
#include "foundation/GameEvent.h"
#include "growth/EquipItem.h"

class Pooling;

// ---- pictures: an item's picture and frame from the image holder, by type index and grade index
struct EquipSprites {
  static void Fill();  // fills the holder's equipment lists once (pictures by type, frames by grade, empties)
  static std::string Item(Dev::EquipType type, Dev::EquipItemGradeType grade);
  static std::string Frame(Dev::EquipItemGradeType grade);
  static std::string NoneItem(Dev::EquipType type);
  static std::string NoneFrame();
  static std::string GradeTag(Dev::EquipItemGradeType grade);  // "<sprite name=S>"
};

// ---- equipment menu

// One slot of the equipment menu: the worn item of its type, refreshed on every equipment change.
class EquipItemSlot : public engine::Component {
 public:
  static constexpr const char* kNoItemToast = "장착된 장비가 없습니다.";
  engine::Ref<engine::Image> imgBgColor, itemImg;
  Dev::EquipType equipItemType = Dev::EquipType::ItemSword;
  engine::Ref<engine::Text> itemTmp, gradeTmp;
  EquipItem equipItem;
  engine::Ref<engine::Button> thisBtn;

  void Awake() override;
  void OnDestroy() override;  // the equipment-change subscription ends with the slot
  virtual void SetEvent();
  void Init();
  void OnClick();  // the worn item's detail popup, or the toast for an empty slot

 private:
  EventSubscription _equipInit;
};

// The totals panel: every stat of the worn total, one line each.
class EquipsInfo : public engine::Component {
 public:
  engine::Ref<engine::Text> infoTmp;
  void OnEnable() override;
  static std::string Lines();  // the lines the panel shows
};

// The equipment menu popup ("장비"): the seven slots, the totals and the slot machine's level lines.
class PopUP_ItemMain : public engine::Component {
 public:
  static constexpr const char* kTemplate = "PopUP_ItemMain";
  engine::Ref<engine::GameObject> equipsInfoGo;
  engine::Ref<Pooling> pooling;
  void OnEnable() override;  // shows the totals, counts SlotMachineMenu
  static void Build(engine::GameObject& go);
};

// ---- detail popup

class EquipDetailPopup : public engine::Component {
 public:
  static constexpr const char* kTemplate = "EquipDetailPopup";
  engine::Ref<engine::Image> equipItemImg;
  engine::Ref<engine::Text> descTmp, gradeTmp, titleTmp;
  std::vector<engine::Ref<engine::GameObject>> ability_infoslots;
  std::vector<engine::Ref<engine::Text>> ability_infoslotTmps;
  EquipItem equipItem;
  void Init() { SetText(); }
  void SetText();
  static void Build(engine::GameObject& go);
};

// ---- new-item window

// One panel of the new-item window: an item and its stat lines against the item it is compared with.
class WeaponDetailSlot : public engine::Component {
 public:
  static constexpr const char* kNotOwned = "미획득";
  engine::Ref<engine::Image> equipItemImg, equipGradeFrameImg;
  engine::Ref<engine::Text> titleTmp, descTmp, gradeTmp;
  std::vector<engine::Ref<engine::GameObject>> ability_infoslots;
  std::vector<engine::Ref<engine::Text>> ability_infoslotTmps;
  std::vector<engine::Ref<engine::Text>> ability_infoSubsslotTmps;  // never filled
  EquipItem equipItem;
  EquipItem compareEquipItem;
  void Init() { SetText(); }
  void SetText();
  // One stat line: the arrow and colour of `value` against `compared` ("green" and up when higher).
  static std::string StatLine(Dev::EquipItemEstatType stat, float value, float compared, int level);
};

// The new-item window: left the worn item, right the drawn one; equip swaps them, sell sells the right one
// (after a confirmation when it beats the left one in some stat) and moves the machine to its next item.
class MainItemOpenTran : public engine::Component {
 public:
  static constexpr const char* kTemplate = "MainItemOpenTran";
  engine::Ref<Pooling> pooling;
  engine::Ref<engine::Button> sellBtn, setBtn;
  std::array<engine::Ref<WeaponDetailSlot>, 2> weaponDetailSlots;  // 0 left, 1 right
  engine::Ref<engine::GameObject> fx_equip_item;
  std::vector<EquipItem> equipItem;  // 0 left, 1 right; an entry of grade None is empty
  engine::Ref<engine::GameObject> beforeSellGo;
  engine::Ref<engine::Button> beforeSellBtn, beforeSellCancelBtn;
  bool isContinueSell = false;
  bool isEventInit = false;

  void OnEnable() override;   // wires the two buttons once, counts SlotMachineItemCheck
  void OnDisable() override;  // unwires them
  void Init();                // after the machine put the drawn item on the right
  void Set();                 // equips the right item and swaps the panels
  void Sell();                // the sell routine on the shared host
  bool NeedsConfirmation() const;  // the right item beats the left one in some stat
  void ClearItems();               // both entries empty

  static void Build(engine::GameObject& go);

 private:
  static engine::Routine IeSell(engine::Ref<MainItemOpenTran> window);
  void Refresh();
};

// A marker on the item picture of the game screen; no behaviour.
class MainItem : public engine::Component {};

// ---- templates: the menu, the detail popup and the new-item window
void RegisterEquipScreens();
