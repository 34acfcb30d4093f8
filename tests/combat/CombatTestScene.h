#pragma once
// The small battle scene the stat, pipeline and number tests need: a fresh device with the bus, tables
// written in code, the stat-source managers holding a fresh save, and helpers to set a source. The hero's
// stat record is reset after each test. Draws can be scripted.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

#include "combat/StatData.h"
#include "economy/AdManager.h"
#include "economy/ShopManager.h"
#include "economy/ShopManager.h"
#include "engine/core/GameObject.h"
#include "foundation/DataSoManager.h"
#include "growth/ClassManager.h"
#include "growth/CostumeManager.h"
#include "growth/EquipManager.h"
#include "growth/EvolveManager.h"
#include "growth/AngelRing.h"
#include "growth/RingManager.h"
#include "growth/UpgradeManager.h"
#include "pets/CallectManager.h"
#include "pets/PetManager.h"
#include "tests/foundation/GameDeviceFixture.h"

// Uniform draws given in advance; a draw past the script fails the test and gives the lower bound.
struct ScriptedDraws {
  std::deque<float> script;
  int drawn = 0;
  ScriptedDraws(std::initializer_list<float> values) : script(values) {}
  float Range(float min, float /*max*/) {
    ++drawn;
    if (script.empty()) {
      ADD_FAILURE() << "draw " << drawn << " was not scripted";
      return min;
    }
    const float v = script.front();
    script.pop_front();
    return v;
  }
};

class CombatScene : public GameDeviceFixture {
 protected:
  void SetUp() override {
    GameDeviceFixture::SetUp();
    tables = AddTables();
    engine::GameObject* go = engine::GameObject::Create("Managers");
    upgrades = go->AddComponent<UpgradeManager>();
    evolves = go->AddComponent<EvolveManager>();
    rings = go->AddComponent<RingManager>();
    pets = go->AddComponent<PetManager>();
    equips = go->AddComponent<EquipManager>();
    classes = go->AddComponent<ClassManager>();
    costumes = go->AddComponent<CostumeManager>();
    book = go->AddComponent<CallectManager>();
    go->AddComponent<ShopManager>();  // the ads wait for the shop
    ads = go->AddComponent<AdManager>();
    rt_->Tick();
    // Growth rows: stat s starts at 1 + s with 0.5 per level and per 1; transcendent rows at 0.
    tables->entityGrowth = std::make_shared<Entity_Growth>();
    Entity_Growth::Sheet growth, tgrowth;
    for (int s = 0; s < 13; ++s) growth.list.push_back(GrowthRow(1, 0.5f, 1));
    for (int t = 0; t < 8; ++t) tgrowth.list.push_back(GrowthRow(0, 0, 1));
    tables->entityGrowth->sheets = {growth, tgrowth};
    upgrades->InitDatas();
    rings->InitStones();
  }
  void TearDown() override {
    Stats() = StatData();
    GameDeviceFixture::TearDown();
  }

  static Entity_Growth::Param GrowthRow(float start, float up, float per) {
    Entity_Growth::Param p;
    p.startValue = start;
    p.levelUpValue = up;
    p.per = per;
    return p;
  }
  static StatData& Stats() { return *DataSoManager::Load(DataSoManager::kPath)->StatData; }

  // Sets a growth row and its level, so growth(s) = per x L(start, up, lv).
  void Growth(Dev::EStatType s, float start, float up, int lv, float per = 1) {
    tables->entityGrowth->sheets[0].list[static_cast<size_t>(s)] = GrowthRow(start, up, per);
    upgrades->growthDatas[static_cast<size_t>(s)].Lv = lv;
  }
  // Every stat growth at 0 (a hero with no source at all, apart from the one a test sets).
  void NoGrowth() {
    for (auto& row : tables->entityGrowth->sheets[0].list) row = GrowthRow(0, 0, 1);
  }
  // Cats: one species per entry, with its grades' (startValue, levelUpValue) and levels.
  void Cats(const std::vector<std::vector<std::pair<float, float>>>& species, const std::vector<std::vector<int>>& levels) {
    tables->entityNewCatList = std::make_shared<Entity_NewCatList>();
    for (const auto& grades : species) {
      Entity_NewCatList::Sheet sheet;
      for (auto [start, up] : grades) {
        Entity_NewCatList::Param p;
        p.startValue = start;
        p.levelUpValue = up;
        sheet.list.push_back(p);
      }
      tables->entityNewCatList->sheets.push_back(sheet);
    }
    pets->InitPetGroups();
    for (size_t g = 0; g < levels.size(); ++g)
      for (size_t i = 0; i < levels[g].size(); ++i) pets->petGroups[g].petItem[i].Lv = levels[g][i];
  }

  // The angel ring's active window, held by a ring component as the battle HUD's would.
  void SetAngelRingTime(bool on) {
    if (!rings->angelRing) rings->angelRing = engine::GameObject::Create("AngelRing")->AddComponent<AngelRing>();
    rings->angelRing->isAngelRingTime = on;
  }

  TableManager* tables = nullptr;
  UpgradeManager* upgrades = nullptr;
  EvolveManager* evolves = nullptr;
  RingManager* rings = nullptr;
  PetManager* pets = nullptr;
  EquipManager* equips = nullptr;
  ClassManager* classes = nullptr;
  CostumeManager* costumes = nullptr;
  CallectManager* book = nullptr;
  AdManager* ads = nullptr;
};
