#pragma once
// The hero's growth tables: stat upgrades and transcendent growth, artifacts and transcendent artifacts
// with their upgrade chances, evolution, class options, equipment, rings and ring costs, costumes and
// the player level curve.

#include <map>
#include <string>
#include <vector>

#include "foundation/tables/Table.h"

// Stat upgrades: sheet 0 by EStatType, sheet 1 by TStatType (transcendent growth).
class Entity_Growth : public TableRows<Entity_Growth> {
 public:
  static constexpr const char* kAddress = "Entity_Growth";
  struct Param {
    std::string stat;
    int statType = 0;                 // EStatType
    int tstatType = 0;                // TStatType
    float startValue = 0;
    float levelUpValue = 0;
    float maxValue = 0;
    int maxLevel = 0;
    int levelUpCostCurrencyType = 0;  // RewardType
    float levelUpCost = 0;            // first price of the geometric series
    float levelUpCostIncreaseFactor = 0;
    int openConditionStatType = 0;    // EStatType; None for no condition
    int openConditionValue = 0;
    int quickOpenCurrencyType = 0;    // RewardType
    int quickOpenGemCost = 0;
    float per = 0;                    // multiplier of the level-scaled value
    int alarmStatType = 0;            // AlarmStatType
    std::string nameKey;              // localization key of the stat's name
    static const TableSchema<Param>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;
};

// A sheet whose rows are found by their type through a cache of first positions.
template <class P>
struct TypeIndexedSheet : TableSheet<P> {
  // Position of the first row of that type, or -1.
  int FindIndex(int type) const {
    EnsureCache();
    auto it = _indexCache.find(type);
    return it == _indexCache.end() ? -1 : it->second;
  }
  // The first row of that type, or null.
  const P* TryGetParam(int type) const {
    const int i = FindIndex(type);
    return i < 0 ? nullptr : &this->list[static_cast<size_t>(i)];
  }
  mutable std::map<int, int> _indexCache;
  mutable int _cachedCount = -1;

 private:
  void EnsureCache() const {
    if (_cachedCount == static_cast<int>(this->list.size())) return;
    _indexCache.clear();
    for (size_t i = 0; i < this->list.size(); ++i) _indexCache.emplace(this->list[i].statType, static_cast<int>(i));
    _cachedCount = static_cast<int>(this->list.size());
  }
};

// Artifacts, one row each.
class Entity_Artifacts : public TableRows<Entity_Artifacts> {
 public:
  static constexpr const char* kAddress = "Entity_Artifacts";
  struct Param {
    std::string stat;
    int statType = 0;  // ArtifactsType
    std::string nameKor;
    std::string nameEn;
    float startValue = 0;
    float levelUpValue = 0;
    double maxValue = 0;
    double maxLevel = 0;
    int currencyType = 0;  // RewardType: the stone paid per level
    int levelUpCost = 0;
    const std::string& NameKor() const;  // the name in the current language
    static const TableSchema<Param>& Columns();
  };
  using Sheet = TypeIndexedSheet<Param>;
  std::vector<Sheet> sheets;
};

// Transcendent artifacts, one row each.
class Entity_TranscendentArtifacts : public TableRows<Entity_TranscendentArtifacts> {
 public:
  static constexpr const char* kAddress = "Entity_TranscendentArtifacts";
  struct Param {
    int statType = 0;  // TranscendentArtifactsType
    std::string nameKor;
    std::string nameEn;
    float startValue = 0;
    float levelUpValue = 0;
    float maxValue = 0;
    int maxLevel = 0;
    int currencyType = 0;  // RewardType
    int levelUpCost = 0;
    const std::string& NameKor() const;  // the name in the current language
    static const TableSchema<Param>& Columns();
  };
  using Sheet = TypeIndexedSheet<Param>;
  std::vector<Sheet> sheets;
};

// Chance that an artifact upgrade succeeds, by level.
class Entity_ArtifactsProbability : public TableRows<Entity_ArtifactsProbability> {
 public:
  static constexpr const char* kAddress = "Entity_ArtifactsProbability";
  struct Param {
    float level = 0;
    float levelUpProbability = 0;
    static const TableSchema<Param>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;
};

// Evolution kinds.
class Entity_Evolve : public TableRows<Entity_Evolve> {
 public:
  static constexpr const char* kAddress = "Entity_Evolve";
  struct Param {
    std::string stat;
    std::string nameKor;
    float startValue = 0;
    float levelUpValue = 0;
    float maxValue = 0;
    int maxLevel = 0;
    std::string levelUpCostCurrencyType;  // the goods' name
    int levelUpCost = 0;
    static const TableSchema<Param>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;
};

// Option rolls of one grade: value range and weight (class options and cat options share the shape).
struct OptionRollParam {
  std::string grade;
  std::string stat;
  float minValue = 0;
  float maxValue = 0;
  double gachaProbability = 0;  // weight of the grade in the roll
  static const TableSchema<OptionRollParam>& Columns();
};

// Class options by sheet, a row per grade.
class Entity_ClassItem : public TableRows<Entity_ClassItem> {
 public:
  static constexpr const char* kAddress = "Entity_ClassItem";
  using Param = OptionRollParam;
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;
};

// One stat of the items of a grade.
struct EquipStatData {
  int equipItemEstatType = 0;  // EquipItemEstatType
  float startValue = 0;
  float levelUpValue = 0;
  float maxValue = 0;
  int maxLevel = 0;
  static const TableSchema<EquipStatData>& Columns();
};

// Equipment: a sheet per equipment type, a row per grade.
class Entity_EquipItem : public TableRows<Entity_EquipItem> {
 public:
  static constexpr const char* kAddress = "Entity_EquipItem";
  struct Param {
    std::string grade;
    int equipItemGradeType = 0;  // EquipItemGradeType
    int equipItemEstatType = 0;  // EquipItemEstatType: the main stat
    std::string name;
    std::string desc;
    std::string nameEn;
    std::string descEn;
    std::vector<EquipStatData> equipStatData;
    const std::string& Name() const;  // in the current language
    const std::string& Desc() const;
    static const TableSchema<Param>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;
};

// Ring stones: a sheet per RingStoneType, a row per level step.
class Entity_RingList : public TableRows<Entity_RingList> {
 public:
  static constexpr const char* kAddress = "Entity_RingList";
  struct Param {
    int hash = 0;
    std::string stat;
    float startValue = 0;
    float levelUpValue = 0;
    int maxLevel = 0;
    static const TableSchema<Param>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;
};

// Stone amounts and magic-powder costs per level.
class Entity_RingCost : public TableRows<Entity_RingCost> {
 public:
  static constexpr const char* kAddress = "Entity_RingCost";
  static constexpr int kMaxStoneLevel = 10;  // each sheet has rows 0..kMaxStoneLevel
  struct Param {
    int level = 0;
    int attackStone = 0;
    int attackStoneMpCost = 0;
    int goldStone = 0;
    int goldStoneMpCost = 0;
    int recoveryStone = 0;
    int recoveryStoneMPCost = 0;
    int luckyBoxStone = 0;
    int luckyBoxStoneMpCost = 0;
    static const TableSchema<Param>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;
};

// One stat of a costume's stat set.
struct StatEntry {
  int key = 0;  // CostumeStatType
  float value = 0;
  static const TableSchema<StatEntry>& Columns();
};

// Costumes: sheet 0 character costumes, sheet 1 weapon costumes.
class Entity_Costumes : public TableRows<Entity_Costumes> {
 public:
  static constexpr const char* kAddress = "Entity_Costumes";
  struct Param {
    std::string productID;
    int openChaLv = 0;
    std::string kname;
    std::string ename;
    std::string desc;
    std::string descEn;
    std::string stat01;
    float statValue01 = 0;
    std::string stat02;
    float statValue02 = 0;
    std::string currencyType;
    int payType = 0;  // ShopPayType
    int priceValue = 0;
    std::string startDay;  // "yyyy-MM-dd" or "None"
    std::string endDay;    // "yyyy-MM-dd"
    std::vector<StatEntry> stat01Entries;
    std::vector<StatEntry> stat02Entries;
    const std::string& Kname() const;  // in the current language
    const std::string& Desc() const;
    const std::map<int, float>& Stat01Dictionary() const;  // first entry of a key wins; built once
    const std::map<int, float>& Stat02Dictionary() const;
    static const TableSchema<Param>& Columns();

   private:
    mutable std::map<int, float> _stat01Dictionary, _stat02Dictionary;
    mutable bool _stat01Built = false, _stat02Built = false;
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;

  // Product id to price, built while missing or empty.
  const std::map<std::string, int>& ProductPrices() const;

 private:
  mutable std::map<std::string, int> _productPrices;
};

// Player levels: the experience each needs for the next.
class Entity_CharacterLevel : public TableRows<Entity_CharacterLevel> {
 public:
  static constexpr const char* kAddress = "Entity_CharacterLevel";
  struct Param {
    double level = 0;
    int nextRequireExp = 0;
    static const TableSchema<Param>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;
};
