#pragma once
// The shop, ad and draw tables: shop packages, ad rewards and buffs, the artifact draws, roulettes,
// lucky boxes, and the equipment slot machine with its upgrade prices.

#include <map>
#include <string>
#include <vector>

#include "engine/base/BigDouble.h"
#include "foundation/tables/CatTables.h"
#include "foundation/tables/Table.h"
#include "foundation/tables/TableRecords.h"

// Shop packages: sheets by shop screen.
class Entity_ShopPackage : public TableRows<Entity_ShopPackage> {
 public:
  static constexpr const char* kAddress = "Entity_ShopPackage";
  struct Param {
    int index = 0;
    std::string kname;
    std::string ename;
    std::string productId;
    std::string desc;
    std::string descEn;
    float discount = 0;
    int priceWon = 0;
    int buyType = 0;  // ShopBuyType
    int buyTypeCount = 0;
    std::string rewardItem;
    int payType = 0;  // ShopPayType
    int expireTime = 0;
    int consumableType = 0;  // ConsumableType
    const std::string& Kname() const;  // in the current language
    const std::string& Desc() const;
    static const TableSchema<Param>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;

  // Product id to price in won; built while missing or empty, the first tab of an id wins.
  const std::map<std::string, int>& ProductPrices() const;
  // Product id to ConsumableType, built the same way.
  const std::map<std::string, int>& ProductConsumableTypes() const;

 private:
  mutable std::map<std::string, int> _productPrices;
  mutable std::map<std::string, int> _productConsumableTypes;
};

// Ad products; the row at position n is AdProductType n (0 to 2 the timed buffs).
class Entity_Ad : public TableRows<Entity_Ad> {
 public:
  static constexpr const char* kAddress = "Entity_Ad";
  struct Param {
    int index = 0;
    std::string kname;
    std::string ename;
    std::string icon;
    std::string productId;
    std::string desc;
    std::string descEn;
    int buyType = 0;  // ShopBuyType
    std::string rewardItem;
    std::string payType;
    int buyTypeCount = 0;
    float durationTime = 0;
    float addRatio = 0;
    const std::string& Kname() const;  // in the current language
    const std::string& Desc() const;
    static const TableSchema<Param>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;
};

// Artifact draw options.
class Entity_GachaDataArtifacts : public TableRows<Entity_GachaDataArtifacts> {
 public:
  static constexpr const char* kAddress = "Entity_GachaDataArtifacts";
  struct Param {
    int index = 0;
    std::string currency;
    int artifactsStoneType = 0;  // ArtifactsStoneType
    double pay = 0;
    int gachaNumber = 0;
    int gachaNeedPoint = 0;
    int gachaItem = 0;  // PetGradeType
    static const TableSchema<Param>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;
};

// Transcendent artifact draw options.
class Entity_TranscendentGachaArtifacts : public TableRows<Entity_TranscendentGachaArtifacts> {
 public:
  static constexpr const char* kAddress = "Entity_TranscendentGachaArtifacts";
  struct Param {
    int index = 0;
    int pay = 0;
    int exp = 0;
    int bonus = 0;
    int mileage = 0;
    int gachaNumber = 0;
    std::string korName;
    std::string engName;
    double gacheNeedPoint = 0;
    std::string gacheItem;
    int artifactsStoneType = 0;  // ArtifactsStoneType
    static const TableSchema<Param>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;
};

// Roulettes: a sheet per RuletteType, a row per slot.
class Entity_Roulette : public TableRows<Entity_Roulette> {
 public:
  static constexpr const char* kAddress = "Entity_Roulette";
  struct Param {
    std::string reward;  // JSON record of the slot's reward
    float per = 0;
    std::string pay;     // JSON record of the spin's price
    std::string kname;
    std::string desc;
    RewardTypeValueData rewardTypeValueData;  // reward parsed by the content build
    RewardTypeValueData roulettePayData;      // pay parsed
    void ParseReward();
    static const TableSchema<Param>& Columns();
  };
  using Sheet = WeightedSheet<Param>;
  std::vector<Sheet> sheets;
};

// Lucky boxes: a sheet per box level (a stage's luckBoxNum).
class Entity_Luck : public TableRows<Entity_Luck> {
 public:
  static constexpr const char* kAddress = "Entity_Luck";
  struct Param {
    int index = 0;
    std::string kname;
    std::string reward;  // JSON array of LuckReward
    float rewardProbability = 0;
    int catGachaLv = 0;
    std::vector<LuckReward> luckReward;  // parsed by the content build
    void ParseReward();
    static const TableSchema<Param>& Columns();
  };
  using Sheet = WeightedSheet<Param>;
  std::vector<Sheet> sheets;
};

// Roulette level-ups (kept with the tables; no start-up load).
class Entity_GachaRouletteLevelUp : public TableRows<Entity_GachaRouletteLevelUp> {
 public:
  static constexpr const char* kAddress = "Entity_GachaRouletteLevelUp";
  struct Param {
    int num = 0;
    std::string currency;
    int currencyType = 0;  // RewardType
    BigDouble maxValue;
    int level = 0;
    int uiImg = 0;
    int uiImgMax = 0;
    int limitNum = 0;
    static const TableSchema<Param>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;
};

// Equipment slot machine: a sheet per machine level, a row per grade.
class Entity_SlotGacha : public TableRows<Entity_SlotGacha> {
 public:
  static constexpr const char* kAddress = "Entity_SlotGacha";
  struct Param {
    std::string grade;
    double per = 0;
    static const TableSchema<Param>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;
};

// Slot machine upgrade prices, a row per level.
class Entity_SlotGachaPay : public TableRows<Entity_SlotGachaPay> {
 public:
  static constexpr const char* kAddress = "Entity_SlotGachaPay";
  struct Param {
    int num = 0;
    std::string currencyTypeText;
    int currencyType = 0;  // RewardType
    double levelUpCost = 0;
    int level = 0;
    static const TableSchema<Param>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;
};
