/*
 * Binds the columns of the shop, ad and draw tables to their row fields and turns some raw cells
 * into usable values. Each Columns method builds its schema once, in a function-local static, and
 * then returns the same reference. Roulette and lucky box rows carry rewards as JSON text, so
 * their derived fields hold defaults until ParseReward has run on the row. The shop package table
 * also keeps two lookups by product id, which a shared helper fills from the loaded sheets on
 * demand.
 */
#include "foundation/tables/ShopTables.h"

#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "foundation/tables/TableEnums.h"
#include "foundation/tables/TableLanguage.h"

namespace E = TableEnumCount;

// ---- shop packages

const TableSchema<Entity_ShopPackage::Param>& Entity_ShopPackage::Param::Columns() {
  // The column names are string literals, so renaming a field leaves its column name unchanged.
  // Enum columns are stored as plain ints and also pass their enum's entry from TableEnumCount.
  static const auto s = TableSchema<Param>()
                            .Col("index", &Param::index)
                            .Col("kname", &Param::kname)
                            .Col("ename", &Param::ename)
                            .Col("productId", &Param::productId)
                            .Col("desc", &Param::desc)
                            .Col("descEn", &Param::descEn)
                            .Col("discount", &Param::discount)
                            .Col("priceWon", &Param::priceWon)
                            .Enum("buyType", &Param::buyType, E::ShopBuyType)
                            .Col("buyTypeCount", &Param::buyTypeCount)
                            .Col("rewardItem", &Param::rewardItem)
                            .Enum("payType", &Param::payType, E::ShopPayType)
                            .Col("expireTime", &Param::expireTime)
                            .Enum("consumableType", &Param::consumableType, E::ConsumableType);
  return s;
}
// The language is picked again at each call and nothing is stored in the row, so the result can
// differ between two calls on the same row.
const std::string& Entity_ShopPackage::Param::Kname() const { return TableLanguage::Pick(kname, ename); }
const std::string& Entity_ShopPackage::Param::Desc() const { return TableLanguage::Pick(desc, descEn); }

// One walk for both dictionaries: the first row of an id wins, later ones are skipped with a warning.
template <class Value>
static void BuildProductMap(const std::vector<Entity_ShopPackage::Sheet>& sheets, std::map<std::string, int>& out,
                            Value value, const char* dictName) {
  // Sheet order and then row order decide which duplicate is kept, so reordering the sheets can
  // change the price or type found for an id.
  for (const auto& sheet : sheets)
    for (const auto& p : sheet.list) {
      // Rows without a product id can't be looked up; let through, they would share the empty key
      // and be reported as duplicates of each other.
      if (p.productId.empty()) continue;
      // emplace leaves an existing entry alone. With rows "a" at 1000 and then "a" at 2000, the
      // map keeps 1000, the second row logs a warning and the size stays 1.
      if (!out.emplace(p.productId, value(p)).second)
        engine::Log::Warning("[Entity_ShopPackage] Duplicate ProductId found: " + p.productId + ". Skipping duplicate entry.");
    }
  // The count is of distinct ids, not of rows read, so it is lower than the row total when ids are
  // blank or repeated.
  engine::Log::Info(engine::Format("[Entity_ShopPackage] {0} dictionary initialized with {1} entries.", dictName,
                                   out.size()));
}

const std::map<std::string, int>& Entity_ShopPackage::ProductPrices() const {
  // Emptiness doubles as the "not built yet" mark. Once one entry exists the map is never refilled
  // here, so later changes to the sheets don't show in it; while no row has an id, each call walks
  // the sheets and logs again.
  if (_productPrices.empty())
    BuildProductMap(sheets, _productPrices, [](const Param& p) { return p.priceWon; }, "ProductPrices");
  return _productPrices;
}

const std::map<std::string, int>& Entity_ShopPackage::ProductConsumableTypes() const {
  // This map is filled separately from the prices, so asking for one does not build the other, and
  // a duplicate id is warned about once for each map.
  if (_productConsumableTypes.empty())
    BuildProductMap(sheets, _productConsumableTypes, [](const Param& p) { return p.consumableType; },
                    "ProductConsumableTypes");
  return _productConsumableTypes;
}

// ---- ads and draws

const TableSchema<Entity_Ad::Param>& Entity_Ad::Param::Columns() {
  // Unlike in the shop packages, payType is a text column here, so it takes Col and has no enum
  // count.
  static const auto s = TableSchema<Param>()
                            .Col("index", &Param::index)
                            .Col("kname", &Param::kname)
                            .Col("ename", &Param::ename)
                            .Col("icon", &Param::icon)
                            .Col("productId", &Param::productId)
                            .Col("desc", &Param::desc)
                            .Col("descEn", &Param::descEn)
                            .Enum("buyType", &Param::buyType, E::ShopBuyType)
                            .Col("rewardItem", &Param::rewardItem)
                            .Col("payType", &Param::payType)
                            .Col("buyTypeCount", &Param::buyTypeCount)
                            .Col("durationTime", &Param::durationTime)
                            .Col("addRatio", &Param::addRatio);
  return s;
}
const std::string& Entity_Ad::Param::Kname() const { return TableLanguage::Pick(kname, ename); }
const std::string& Entity_Ad::Param::Desc() const { return TableLanguage::Pick(desc, descEn); }

const TableSchema<Entity_GachaDataArtifacts::Param>& Entity_GachaDataArtifacts::Param::Columns() {
  // gachaItem is a pet grade stored as an int, while the transcendent draws below keep their
  // gacheItem as text.
  static const auto s = TableSchema<Param>()
                            .Col("index", &Param::index)
                            .Col("currency", &Param::currency)
                            .Enum("artifactsStoneType", &Param::artifactsStoneType, E::ArtifactsStoneType)
                            .Col("pay", &Param::pay)
                            .Col("gachaNumber", &Param::gachaNumber)
                            .Col("gachaNeedPoint", &Param::gachaNeedPoint)
                            .Enum("gachaItem", &Param::gachaItem, E::PetGradeType);
  return s;
}

const TableSchema<Entity_TranscendentGachaArtifacts::Param>& Entity_TranscendentGachaArtifacts::Param::Columns() {
  static const auto s = TableSchema<Param>()
                            .Col("index", &Param::index)
                            .Col("pay", &Param::pay)
                            .Col("exp", &Param::exp)
                            .Col("bonus", &Param::bonus)
                            .Col("mileage", &Param::mileage)
                            .Col("gachaNumber", &Param::gachaNumber)
                            .Col("korName", &Param::korName)
                            .Col("engName", &Param::engName)
                            .Col("gacheNeedPoint", &Param::gacheNeedPoint)
                            .Col("gacheItem", &Param::gacheItem)
                            .Enum("artifactsStoneType", &Param::artifactsStoneType, E::ArtifactsStoneType);
  return s;
}

const TableSchema<Entity_Roulette::Param>& Entity_Roulette::Param::Columns() {
  // The two Derived entries name the fields that ParseReward fills from the reward and pay texts.
  static const auto s = TableSchema<Param>()
                            .Col("reward", &Param::reward)
                            .Col("per", &Param::per)
                            .Col("pay", &Param::pay)
                            .Col("kname", &Param::kname)
                            .Col("desc", &Param::desc)
                            .Derived("rewardTypeValueData", &Param::rewardTypeValueData)
                            .Derived("roulettePayData", &Param::roulettePayData);
  return s;
}

// Reads the two JSON cells independently: a reward that fails to parse is logged and the price is
// still tried. Nothing is returned, so the log is the only sign of a failure.
void Entity_Roulette::Param::ParseReward() {
  std::string why;
  // Both records go back to their defaults first, so a second run on a row whose text was emptied
  // doesn't keep the old values.
  rewardTypeValueData = {};
  roulettePayData = {};
  // An empty cell is accepted without an error and leaves the default record, type and count
  // included; only text that is present and malformed is logged.
  if (!reward.empty() && !ParseRecord(reward, rewardTypeValueData, why))
    engine::Log::Error("Roulette reward does not parse: " + why);
  if (!pay.empty() && !ParseRecord(pay, roulettePayData, why)) engine::Log::Error("Roulette price does not parse: " + why);
}

const TableSchema<Entity_Luck::Param>& Entity_Luck::Param::Columns() {
  // rewardProbability is an ordinary column of the row; luckReward is the one derived field, a
  // list that comes from the reward text.
  static const auto s = TableSchema<Param>()
                            .Col("index", &Param::index)
                            .Col("kname", &Param::kname)
                            .Col("reward", &Param::reward)
                            .Col("rewardProbability", &Param::rewardProbability)
                            .Col("catGachaLv", &Param::catGachaLv)
                            .Derived("luckReward", &Param::luckReward);
  return s;
}

// Unlike a roulette slot, which holds one record, a box row holds a JSON array and so can give
// several rewards.
void Entity_Luck::Param::ParseReward() {
  // Clearing comes before the empty check, so a row with no reward text ends with an empty list
  // and not with the result of an earlier parse.
  luckReward.clear();
  if (reward.empty()) return;
  std::string why;
  if (!ParseRecordList(reward, luckReward, why)) engine::Log::Error("Lucky box reward does not parse: " + why);
}

const TableSchema<Entity_GachaRouletteLevelUp::Param>& Entity_GachaRouletteLevelUp::Param::Columns() {
  // The currency is held twice, as text and as a RewardType number; the two are separate columns
  // and nothing here keeps them in step.
  static const auto s = TableSchema<Param>()
                            .Col("num", &Param::num)
                            .Col("currency", &Param::currency)
                            .Enum("currencyType", &Param::currencyType, E::RewardType)
                            .Col("maxValue", &Param::maxValue)
                            .Col("level", &Param::level)
                            .Col("uiImg", &Param::uiImg)
                            .Col("uiImgMax", &Param::uiImgMax)
                            .Col("limitNum", &Param::limitNum);
  return s;
}

const TableSchema<Entity_SlotGacha::Param>& Entity_SlotGacha::Param::Columns() {
  // The grade is text and the row has no index column, so a row is told apart by its grade or its
  // position.
  static const auto s = TableSchema<Param>().Col("grade", &Param::grade).Col("per", &Param::per);
  return s;
}

const TableSchema<Entity_SlotGachaPay::Param>& Entity_SlotGachaPay::Param::Columns() {
  // levelUpCost is a double, while level and num are ints; currencyType has its own column and is
  // not worked out here from currencyTypeText.
  static const auto s = TableSchema<Param>()
                            .Col("num", &Param::num)
                            .Col("currencyTypeText", &Param::currencyTypeText)
                            .Enum("currencyType", &Param::currencyType, E::RewardType)
                            .Col("levelUpCost", &Param::levelUpCost)
                            .Col("level", &Param::level);
  return s;
}
