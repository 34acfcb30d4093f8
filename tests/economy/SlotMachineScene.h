/*
 * Brings up a working slot machine inside a test, with small tables whose results can be worked
 * out by hand. SetUp fills the tables and registers the templates first, then creates the managers
 * and ticks until they report ready. A test then scripts the random draws, sets the wallet and the
 * worn items, and rolls through the machine or through Gacha directly. The helpers for the
 * new-item window and for passing time act on that same running scene. The random provider and the
 * toast hook are static state shared with other tests, so TearDown puts them back.
 */
#pragma once
// The slot machine's test scene: every type's sheet holds grades E and S, each with Atk (start 1, +1 a
// level); the machine's levels 1 and 2 draw E or S half and half (a draw up to 0.5 is E); a stage's monster
// pays 10 gold; E sells at 2, S at 5. The equipment screens' templates are registered. Built on any fixture of
// the game device (SlotMachineScene: the bare device).

#include <gtest/gtest.h>

#include <deque>

#include "combat/StatData.h"
#include "economy/Gacha.h"
#include "economy/SlotMachineManager.h"
#include "economy/SlotMachinePanel.h"
#include "economy/Popup_SlotChooser.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/UiSystem.h"
#include "engine/core/LiveObjects.h"
#include "foundation/DataSoManager.h"
#include "foundation/DebugUtil.h"
#include "foundation/DropItem.h"
#include "foundation/EnumNames.h"
#include "foundation/FormatHelper.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/tables/ConfigTables.h"
#include "foundation/tables/GrowthTables.h"
#include "foundation/tables/StageTables.h"
#include "growth/EquipManager.h"
#include "growth/EquipScreens.h"
#include "growth/LvManager.h"
#include "tests/foundation/GameDeviceFixture.h"
#include "tests/rewards/RewardScene.h"

namespace slot_machine_scene {
using GameLogic::Gacha;
using Grade = Dev::EquipItemGradeType;
using ES = Dev::EquipItemEstatType;
using RT = Dev::RewardType;

// The roll's draws in order; 0 once the script is spent.
class Script final : public IRandomizationProvider {
 public:
  explicit Script(std::deque<double> v) : values(std::move(v)) {}
  // A test that scripts too few draws does not fail here: further rolls get 0, which means the
  // first type (the sword) and level 1.
  double NextRandomValue() override {
    if (values.empty()) return 0;
    const double v = values.front();
    values.pop_front();
    return v;
  }
  std::deque<double> values;
};

// Counts the toasts raised since SetUp replaced the toast hook. It is inline so that every source
// including this header shares one counter.
inline int alerts = 0;

// The base is a template parameter, so its members are not found by plain name; the using lines
// and this-> make them visible.
template <class Base>
class SlotMachineSceneOn : public RewardScene<Base> {
 protected:
  using RewardScene<Base>::canvases;
  using RewardScene<Base>::goods;
  using Base::rt_;
  using Base::kStep;

  void SetUp() override {
    RewardScene<Base>::SetUp();
    // A fatal failure in the base's SetUp returns from that function alone, so it has to be
    // checked before building on a half-made scene.
    if (::testing::Test::HasFatalFailure()) return;
    tables = this->AddTables();
    tables->entitySlotGacha = std::make_shared<Entity_SlotGacha>();
    for (int level = 1; level <= 2; ++level) {
      Entity_SlotGacha::Sheet sheet;
      sheet.name = "Level" + std::to_string(level);
      // Rows are indexed by the grade's enum value, so the list must be long enough for the
      // highest grade a test writes to.
      sheet.list.resize(15);
      sheet.list[static_cast<size_t>(Grade::E)].per = 0.5;
      sheet.list[static_cast<size_t>(Grade::S)].per = 0.5;
      tables->entitySlotGacha->sheets.push_back(sheet);
    }
    tables->entitySlotGachaPay = std::make_shared<Entity_SlotGachaPay>();
    Entity_SlotGachaPay::Sheet pay;
    // Going up from level n costs 100 * n gems: 100 at level 1, 9900 at level 99. There is no row
    // for level 100, the top.
    for (int level = 1; level < 100; ++level) pay.list.push_back({level - 1, "Gem", static_cast<int>(RT::Gem), 100.0 * level, level});
    tables->entitySlotGachaPay->sheets.push_back(pay);
    tables->entityEquipItem = std::make_shared<Entity_EquipItem>();
    for (int t = 0; t < 7; ++t) {
      Entity_EquipItem::Sheet sheet;
      sheet.name = EnumToString(static_cast<Dev::EquipType>(t));
      for (Grade g : {Grade::E, Grade::S}) {
        Entity_EquipItem::Param row;
        row.grade = EnumToString(g);
        row.equipItemGradeType = static_cast<int>(g);
        // Atk starts at 1 and grows by 1, so an item's Atk equals its level, which lets the tests
        // read the level from the stat.
        row.equipStatData = {{static_cast<int>(ES::Atk), 1, 1, 0, 0}};
        sheet.list.push_back(row);
      }
      tables->entityEquipItem->sheets.push_back(sheet);
    }
    tables->entityStage = std::make_shared<Entity_Stage>();
    Entity_Stage::Sheet stages;
    stages.list.resize(3);
    for (auto& row : stages.list) row.mobGold = 10;
    tables->entityStage->sheets = {stages};
    tables->entityGlobalConfig = std::make_shared<Entity_GlobalConfig>();
    // The sale price is this factor times the monster's gold: 2 * 10 = 20 for an E item, 5 * 10 =
    // 50 for an S item.
    tables->entityGlobalConfig->equipSellCostValue = {2, 0, 0, 0, 0, 5};
    // The sale's gold goes through the player's gold bonus: none here, whatever buff an earlier test left.
    *DataSoManager::Load(DataSoManager::kPath)->StatData = StatData();

    canvases->dropItemTf = &engine::GameObject::Create<engine::RectTransform>("DropItemTf", canvases->canvas.get())->transform();
    PoolSoManager::RegisterUiTemplate("DropItem", [](engine::GameObject& go) { go.AddComponent<DropItem>(); });
    RegisterEquipScreens();
    PoolSoManager::Load(PoolSoManager::kPath)->Initialization();
    engine::GameObject::Create("StageManager")->AddComponent<StageManager>();
    engine::GameObject::Create("Admin")->AddComponent<Admin>()->SetFirstStartCompleted(true);
    equips = engine::GameObject::Create("EquipManager")->AddComponent<EquipManager>();
    player = engine::GameObject::Create("LvManager")->AddComponent<LvManager>();
    machine = engine::GameObject::Create("SlotMachineManager")->AddComponent<SlotMachineManager>();
    // Initialization may take several frames. The bound of 100 turns a manager that does not come
    // up into a failed assertion instead of a hang.
    for (int i = 0; i < 100 && !(equips->isInit && machine->isInit && player->isInit); ++i) rt_->Tick();
    ASSERT_TRUE(equips->isInit && machine->isInit && player->isInit);
    alerts = 0;
    // Hooked after the managers are ready, so toasts raised during their start are not counted.
    keptToast = DebugUtil::showToast;
    DebugUtil::showToast = [](const std::string&, float) { ++alerts; };
  }
  void TearDown() override {
    DebugUtil::showToast = keptToast;  // the toast road later tests expect
    Gacha::rollProvider.reset();
    for (const char* name : {"DropItem", PopUP_ItemMain::kTemplate, EquipDetailPopup::kTemplate, MainItemOpenTran::kTemplate})
      engine::TemplateRegistry::Unregister(name);
    RewardScene<Base>::TearDown();
  }

  // Replaces the whole provider, so draws left over from an earlier script are dropped.
  void Rolls(std::deque<double> values) { Gacha::rollProvider = std::make_shared<Script>(std::move(values)); }
  void SetWallet(RT type, double amount) { goods->goodsDatas[static_cast<size_t>(type)].SetValue(BigDouble(amount)); }
  // Puts an item straight on through the manager, with the level written as its Atk. Grade::None
  // with level 0 stands for an empty slot.
  void Wear(Dev::EquipType type, Grade grade, int level) {
    EquipItem item;
    item.equipItemType = type;
    item.equipItemGradeType = grade;
    item.equipItemStatData = std::make_shared<EquipItemStatData>();
    item.equipItemStatData->keyValue[ES::Atk] = level;
    equips->Equip(item);
  }
  // The new-item window open now with an item, if any.
  MainItemOpenTran* Window() {
    for (MainItemOpenTran* w : engine::FindLiveObjectsOfType<MainItemOpenTran>())
      if (w->gameObject()->activeInHierarchy() && w->equipItem.size() == 2 && w->equipItem[1].equipItemGradeType != Grade::None)
        return w;
    return nullptr;
  }
  // The window's two buttons, equip then sell, as a player presses them.
  void EquipAndSell() {
    MainItemOpenTran* window = Window();
    ASSERT_NE(window, nullptr);
    // Equip comes first because it exchanges the two items; the sell button then sells the item
    // that was worn before.
    engine::EventSystem::Click(*window->setBtn);
    engine::EventSystem::Click(*window->sellBtn);
    rt_->Tick();
  }
  void Seconds(double s) {
    // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number does not
    // lose one.
    for (int i = 0; i < static_cast<int>(s / kStep + 0.5); ++i) rt_->Tick();
  }

  decltype(DebugUtil::showToast) keptToast;
  TableManager* tables = nullptr;
  EquipManager* equips = nullptr;
  LvManager* player = nullptr;
  SlotMachineManager* machine = nullptr;
};

using SlotMachineScene = SlotMachineSceneOn<GameDeviceFixture>;

}  // namespace slot_machine_scene
