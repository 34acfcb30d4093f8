#pragma once
// A device with the tables the cats read and a stage manager: species of ten grades (grade g starts at
// attack 5 + g, +0.5 per level, cool time 2, buff 0.01, three copies per merge), the affinity rows and the
// slot rows of the content, and a normal stage set through its saved key.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/tables/CatTables.h"
#include "foundation/tables/StageTables.h"
#include "foundation/tables/TableManager.h"
#include "pets/PetManager.h"
#include "stages/StageManager.h"
#include "tests/foundation/GameDeviceFixture.h"

class CatsFixture : public GameDeviceFixture {
 protected:
  void SetUp() override {
    GameDeviceFixture::SetUp();
    tables = AddTables();
    Species(3);
    tables->entityAffinity = std::make_shared<Entity_Affinity>();
    tables->entityAffinity->sheets = {{"Affinity",
                                       {{0, 0, 0, 0, ""},
                                        {1, 100, static_cast<int>(AffinityType::CoolTimeBuff), 0.01f, ""},
                                        {1, 100, static_cast<int>(AffinityType::None), 9, ""},
                                        {2, 400, static_cast<int>(AffinityType::SkillAtk), 0.02f, ""},
                                        {3, 900, static_cast<int>(AffinityType::AllSkillAtk), 0.03f, ""}}}};
    tables->entityContentOpen = std::make_shared<Entity_ContentOpen>();
    tables->entityContentOpen->sheets = {{"Slot", {{0, 1, 0}, {1, 2, 20}, {2, 3, 100}, {3, 4, 300}}}};
  }

  // `count` species of ten grades each (replacing the sheets).
  void Species(int count, int grades = 10) {
    tables->entityNewCatList = std::make_shared<Entity_NewCatList>();
    for (int s = 0; s < count; ++s) {
      Entity_NewCatList::Sheet sheet;
      sheet.name = "Cat" + std::to_string(s);
      for (int g = 0; g < grades; ++g) {
        Entity_NewCatList::Param p;
        p.startValue = 5.0f + static_cast<float>(g);
        p.levelUpValue = 0.5f;
        p.coolTime = 2;
        p.buffAtk = 0.01f;
        p.mergeCount = 3;
        sheet.list.push_back(p);
      }
      tables->entityNewCatList->sheets.push_back(sheet);
    }
  }

  static void Stage(int normal) { ObscuredPrefsManager::Set("Stage_Normal", ObscuredInt(normal)); }

  // The cat manager with every cat loaded from the save as it stands now.
  PetManager* Manager() {
    if (!stages) stages = engine::GameObject::Create("StageManager")->AddComponent<StageManager>();
    if (!pets) pets = engine::GameObject::Create("PetManager")->AddComponent<PetManager>();
    pets->InitPetGroups();
    return pets;
  }

  // A v2 record for species s, grade g.
  static void Record(int s, int g, const std::string& json) {
    ObscuredPrefsManager::Set(PetItem::NewSaveKey(s, g), json);
  }
  static std::string Owned(int level, int count = 0) {
    return "{\"level\":" + std::to_string(level) + ",\"count\":" + std::to_string(count) +
           ",\"isFirstOpen\":true,\"killCount\":0,\"optionData\":{\"optionSlots\":[]},\"dataVersion\":1}";
  }

  TableManager* tables = nullptr;
  StageManager* stages = nullptr;
  PetManager* pets = nullptr;
};
