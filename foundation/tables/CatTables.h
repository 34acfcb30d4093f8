#pragma once
// The cat tables: species and grades, level-up costs, the collection book, option rolls, affinity
// levels and the cat draw.

#include <string>
#include <vector>

#include "foundation/tables/GrowthTables.h"
#include "foundation/tables/Table.h"

// Cats: a sheet per species, the row at position n the cat of PetGradeType n.
class Entity_NewCatList : public TableRows<Entity_NewCatList> {
 public:
  static constexpr const char* kAddress = "Entity_NewCatList";
  enum class CatAtkType { Target = 0, Area = 1 };
  struct Param {
    std::string grade;
    std::string kname;
    std::string stat;
    float startValue = 0;
    float levelUpValue = 0;
    float maxValue = 0;
    int atkType = 0;  // CatAtkType
    float coolTime = 0;
    float buffAtk = 0;
    std::string petName;
    std::string desc;
    int mergeCount = 0;
    std::string hash;
    static const TableSchema<Param>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;
};

// Level-up costs: a sheet per PetGradeType, a row per level.
class Entity_CatLevelUpCost : public TableRows<Entity_CatLevelUpCost> {
 public:
  static constexpr const char* kAddress = "Entity_CatLevelUpCost";
  struct Param {
    int level = 0;
    int cost = 0;
    static const TableSchema<Param>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;
};

// Members of a collection entry: cat i is of group PetGroupType[i] and grade PetGradeType[i].
struct CallPetTable {
  std::vector<int> PetGroupType;
  std::vector<int> PetGradeType;
  static const TableSchema<CallPetTable>& Columns();
};

// The collection book.
class Entity_CollPet : public TableRows<Entity_CollPet> {
 public:
  static constexpr const char* kAddress = "Entity_CollPet";
  struct Param {
    int index = 0;
    std::string nameKor;
    std::string nameEn;
    int statType01 = 0;  // CallPetType
    float stat01startValue = 0;
    float stat01LevelUpValue = 0;
    int statType02 = 0;
    float stat02startValue = 0;
    float stat02LevelUpValue = 0;
    int statType03 = 0;
    float stat03startValue = 0;
    float stat03LevelUpValue = 0;
    std::string catList;  // "group:grade" pairs separated by commas, e.g. "0:0,1:0"
    int collLevelValue = 0;
    CallPetTable callPetData;  // catList parsed by the content build
    const std::string& NameKor() const;  // in the current language
    bool ParseCatList();  // fills callPetData; false (and empty) when the list is malformed
    static const TableSchema<Param>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;
};

// Cat option rolls: a sheet per option line, a row per grade.
class Entity_PetOptionItem : public TableRows<Entity_PetOptionItem> {
 public:
  static constexpr const char* kAddress = "Entity_PetOptionItem";
  using Param = OptionRollParam;
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;
};

// Affinity levels.
class Entity_Affinity : public TableRows<Entity_Affinity> {
 public:
  static constexpr const char* kAddress = "Entity_Affinity";
  struct Param {
    int lv = 0;
    int killCount = 0;
    int affinityType = 0;  // AffinityType: None, SkillAtk, CoolTimeBuff, AllSkillAtk
    float value = 0;
    std::string desc;
    static const TableSchema<Param>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;
};

// A sheet of a draw table with the grade weights of its level.
template <class P>
struct WeightedSheet : TableSheet<P> {
  std::vector<float> gachaProbability;
  static const TableSchema<WeightedSheet>& Extras() {
    static const auto s = TableSchema<WeightedSheet>().Col("gachaProbability", &WeightedSheet::gachaProbability);
    return s;
  }
};

// The cat draw: a sheet per draw level.
class Entity_GachaDataCat : public TableRows<Entity_GachaDataCat> {
 public:
  static constexpr const char* kAddress = "Entity_GachaDataCat";
  struct Param {
    int index = 0;
    double pay = 0;
    int gachaNumber = 0;
    double gachaProbability = 0;
    int gachaNeedPoint = 0;
    int gachaItem = 0;  // PetGradeType
    static const TableSchema<Param>& Columns();
  };
  using Sheet = WeightedSheet<Param>;
  std::vector<Sheet> sheets;
};
