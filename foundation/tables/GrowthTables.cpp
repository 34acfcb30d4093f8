/*
 * Binds the growth, artifact, equipment, ring, costume and character level rows to their table
 * columns, and answers a few lookups on top of them. Each Columns() builds its schema in a
 * function-local static at the first call, then returns that same object by reference for the rest
 * of the run. Text accessors pass a pair of language fields to TableLanguage::Pick. The costume
 * lookups fill their maps from loaded rows when first asked and keep them, so the rows have to be
 * in place before the first lookup.
 */
#include "foundation/tables/GrowthTables.h"

#include "engine/base/Log.h"
#include "foundation/tables/TableEnums.h"
#include "foundation/tables/TableLanguage.h"

namespace E = TableEnumCount;

// The string in each entry is the column's name in the table and the member pointer is the field
// that receives it. Renaming a field only touches the pointer; changing the string changes which
// column is read.
const TableSchema<Entity_Growth::Param>& Entity_Growth::Param::Columns() {
  // Enum entries also pass a count from TableEnumCount, which plain Col entries do not. The two
  // stat type columns use different counts, EStatType and TStatType, so they are not
  // interchangeable.
  static const auto s = TableSchema<Param>()
                            .Col("stat", &Param::stat)
                            .Enum("statType", &Param::statType, E::EStatType)
                            .Enum("tstatType", &Param::tstatType, E::TStatType)
                            .Col("startValue", &Param::startValue)
                            .Col("levelUpValue", &Param::levelUpValue)
                            .Col("maxValue", &Param::maxValue)
                            .Col("maxLevel", &Param::maxLevel)
                            .Enum("levelUpCostCurrencyType", &Param::levelUpCostCurrencyType, E::RewardType)
                            .Col("levelUpCost", &Param::levelUpCost)
                            .Col("levelUpCostIncreaseFactor", &Param::levelUpCostIncreaseFactor)
                            .Enum("openConditionStatType", &Param::openConditionStatType, E::EStatType)
                            .Col("openConditionValue", &Param::openConditionValue)
                            .Enum("quickOpenCurrencyType", &Param::quickOpenCurrencyType, E::RewardType)
                            .Col("quickOpenGemCost", &Param::quickOpenGemCost)
                            .Col("per", &Param::per)
                            .Enum("alarmStatType", &Param::alarmStatType, E::AlarmStatType)
                            .Col("nameKey", &Param::nameKey);
  return s;
}

const TableSchema<Entity_Artifacts::Param>& Entity_Artifacts::Param::Columns() {
  static const auto s = TableSchema<Param>()
                            .Col("stat", &Param::stat)
                            .Enum("statType", &Param::statType, E::ArtifactsType)
                            .Col("nameKor", &Param::nameKor)
                            .Col("nameEn", &Param::nameEn)
                            .Col("startValue", &Param::startValue)
                            .Col("levelUpValue", &Param::levelUpValue)
                            .Col("maxValue", &Param::maxValue)
                            .Col("maxLevel", &Param::maxLevel)
                            .Enum("currencyType", &Param::currencyType, E::RewardType)
                            .Col("levelUpCost", &Param::levelUpCost);
  return s;
}
// Despite its name, this returns whatever Pick chooses from the two name fields, so callers must
// not assume Korean text. Code that needs one fixed language has to read the field itself.
const std::string& Entity_Artifacts::Param::NameKor() const { return TableLanguage::Pick(nameKor, nameEn); }

const TableSchema<Entity_TranscendentArtifacts::Param>& Entity_TranscendentArtifacts::Param::Columns() {
  // Unlike the Artifacts rows there is no stat column here, and statType is bound with its own
  // enum count, so a statType number from one table does not carry over to the other.
  static const auto s = TableSchema<Param>()
                            .Enum("statType", &Param::statType, E::TranscendentArtifactsType)
                            .Col("nameKor", &Param::nameKor)
                            .Col("nameEn", &Param::nameEn)
                            .Col("startValue", &Param::startValue)
                            .Col("levelUpValue", &Param::levelUpValue)
                            .Col("maxValue", &Param::maxValue)
                            .Col("maxLevel", &Param::maxLevel)
                            .Enum("currencyType", &Param::currencyType, E::RewardType)
                            .Col("levelUpCost", &Param::levelUpCost);
  return s;
}
const std::string& Entity_TranscendentArtifacts::Param::NameKor() const {
  return TableLanguage::Pick(nameKor, nameEn);
}

const TableSchema<Entity_ArtifactsProbability::Param>& Entity_ArtifactsProbability::Param::Columns() {
  static const auto s = TableSchema<Param>()
                            .Col("level", &Param::level)
                            .Col("levelUpProbability", &Param::levelUpProbability);
  return s;
}

const TableSchema<Entity_Evolve::Param>& Entity_Evolve::Param::Columns() {
  // Here levelUpCostCurrencyType is a plain column, while the growth rows bind the column of the
  // same name as an Enum with the RewardType count.
  static const auto s = TableSchema<Param>()
                            .Col("stat", &Param::stat)
                            .Col("nameKor", &Param::nameKor)
                            .Col("startValue", &Param::startValue)
                            .Col("levelUpValue", &Param::levelUpValue)
                            .Col("maxValue", &Param::maxValue)
                            .Col("maxLevel", &Param::maxLevel)
                            .Col("levelUpCostCurrencyType", &Param::levelUpCostCurrencyType)
                            .Col("levelUpCost", &Param::levelUpCost);
  return s;
}

const TableSchema<OptionRollParam>& OptionRollParam::Columns() {
  using P = OptionRollParam;
  static const auto s = TableSchema<P>()
                            .Col("grade", &P::grade)
                            .Col("stat", &P::stat)
                            .Col("minValue", &P::minValue)
                            .Col("maxValue", &P::maxValue)
                            .Col("gachaProbability", &P::gachaProbability);
  return s;
}

// A schema of its own for the stat block that the equipment rows bind under equipStatData, so a
// new stat field is added here and not in the Entity_EquipItem columns.
const TableSchema<EquipStatData>& EquipStatData::Columns() {
  using P = EquipStatData;
  static const auto s = TableSchema<P>()
                            .Enum("equipItemEstatType", &P::equipItemEstatType, E::EquipItemEstatType)
                            .Col("startValue", &P::startValue)
                            .Col("levelUpValue", &P::levelUpValue)
                            .Col("maxValue", &P::maxValue)
                            .Col("maxLevel", &P::maxLevel);
  return s;
}

const TableSchema<Entity_EquipItem::Param>& Entity_EquipItem::Param::Columns() {
  static const auto s = TableSchema<Param>()
                            .Col("grade", &Param::grade)
                            .Enum("equipItemGradeType", &Param::equipItemGradeType, E::EquipItemGradeType)
                            .Enum("equipItemEstatType", &Param::equipItemEstatType, E::EquipItemEstatType)
                            .Col("name", &Param::name)
                            .Col("desc", &Param::desc)
                            .Col("nameEn", &Param::nameEn)
                            .Col("descEn", &Param::descEn)
                            .Col("equipStatData", &Param::equipStatData);
  return s;
}
const std::string& Entity_EquipItem::Param::Name() const { return TableLanguage::Pick(name, nameEn); }
const std::string& Entity_EquipItem::Param::Desc() const { return TableLanguage::Pick(desc, descEn); }

const TableSchema<Entity_RingList::Param>& Entity_RingList::Param::Columns() {
  static const auto s = TableSchema<Param>()
                            .Col("hash", &Param::hash)
                            .Col("stat", &Param::stat)
                            .Col("startValue", &Param::startValue)
                            .Col("levelUpValue", &Param::levelUpValue)
                            .Col("maxLevel", &Param::maxLevel);
  return s;
}

const TableSchema<Entity_RingCost::Param>& Entity_RingCost::Param::Columns() {
  // Each stone has a pair of columns, its own and its cost. The recovery cost is spelled MPCost
  // where the other three use MpCost; the string is the table's column name, so it cannot be
  // evened out here alone.
  static const auto s = TableSchema<Param>()
                            .Col("level", &Param::level)
                            .Col("attackStone", &Param::attackStone)
                            .Col("attackStoneMpCost", &Param::attackStoneMpCost)
                            .Col("goldStone", &Param::goldStone)
                            .Col("goldStoneMpCost", &Param::goldStoneMpCost)
                            .Col("recoveryStone", &Param::recoveryStone)
                            .Col("recoveryStoneMPCost", &Param::recoveryStoneMPCost)
                            .Col("luckyBoxStone", &Param::luckyBoxStone)
                            .Col("luckyBoxStoneMpCost", &Param::luckyBoxStoneMpCost);
  return s;
}

// ---- costumes

const TableSchema<StatEntry>& StatEntry::Columns() {
  static const auto s = TableSchema<StatEntry>()
                            .Enum("key", &StatEntry::key, E::CostumeStatType)
                            .Col("value", &StatEntry::value);
  return s;
}

const TableSchema<Entity_Costumes::Param>& Entity_Costumes::Param::Columns() {
  // The stat01Entries and stat02Entries columns fill lists of StatEntry, which the two dictionary
  // accessors below turn into maps. The stat01 and statValue01 style columns are separate fields
  // that those accessors do not read.
  static const auto s = TableSchema<Param>()
                            .Col("productID", &Param::productID)
                            .Col("openChaLv", &Param::openChaLv)
                            .Col("kname", &Param::kname)
                            .Col("ename", &Param::ename)
                            .Col("desc", &Param::desc)
                            .Col("descEn", &Param::descEn)
                            .Col("stat01", &Param::stat01)
                            .Col("statValue01", &Param::statValue01)
                            .Col("stat02", &Param::stat02)
                            .Col("statValue02", &Param::statValue02)
                            .Col("currencyType", &Param::currencyType)
                            .Enum("payType", &Param::payType, E::ShopPayType)
                            .Col("priceValue", &Param::priceValue)
                            .Col("startDay", &Param::startDay)
                            .Col("endDay", &Param::endDay)
                            .Col("stat01Entries", &Param::stat01Entries)
                            .Col("stat02Entries", &Param::stat02Entries);
  return s;
}
const std::string& Entity_Costumes::Param::Kname() const { return TableLanguage::Pick(kname, ename); }
const std::string& Entity_Costumes::Param::Desc() const { return TableLanguage::Pick(desc, descEn); }

// Fills the caller's map from the entries once and returns that same map. Both arguments are cache
// members of the row, written from const methods, so the first call changes the row and needs to
// be kept apart from other calls on it. Entries altered after that call do not show up in the map.
static const std::map<int, float>& BuildStatDictionary(const std::vector<StatEntry>& entries,
                                                       std::map<int, float>& dict, bool& built) {
  if (!built) {
    // emplace leaves an existing key alone, so the first of two equal keys wins: entries (3, 1.5)
    // and (3, 2.0) give 3 -> 1.5, with no message.
    for (const StatEntry& e : entries) dict.emplace(e.key, e.value);
    // A separate flag, not a test for an empty map, marks the work as done, so a row without
    // entries is also handled just once.
    built = true;
  }
  return dict;
}
const std::map<int, float>& Entity_Costumes::Param::Stat01Dictionary() const {
  return BuildStatDictionary(stat01Entries, _stat01Dictionary, _stat01Built);
}
// Has its own map and flag, so asking for one dictionary neither builds nor disturbs the other.
const std::map<int, float>& Entity_Costumes::Param::Stat02Dictionary() const {
  return BuildStatDictionary(stat02Entries, _stat02Dictionary, _stat02Built);
}

// Maps each product ID to its priceValue across all sheets. The number comes without its
// currencyType or payType, so a caller that needs the currency has to look at the row.
const std::map<std::string, int>& Entity_Costumes::ProductPrices() const {
  // A filled map is the sign that the work is done. If no row has a product ID the map stays
  // empty, and each call scans the sheets and logs again.
  if (!_productPrices.empty()) return _productPrices;
  for (const Sheet& sheet : sheets)
    for (const Param& p : sheet.list) {
      // Rows without a product ID are left out, so they neither appear under an empty key nor
      // count as duplicates of one another.
      if (p.productID.empty()) continue;
      // emplace reports false in second when the ID is already there, and the earlier price stays.
      // With "a" at 100 and a later "a" at 200, in sheet order and then row order, the map keeps
      // 100 and a warning is logged.
      if (!_productPrices.emplace(p.productID, p.priceValue).second)
        engine::Log::Warning("[Entity_Costumes] Duplicate productID found: " + p.productID + ". Skipping duplicate entry.");
    }
  // The size counts distinct product IDs, so it can be lower than the number of costume rows.
  engine::Log::Info("[Entity_Costumes] ProductPrices dictionary initialized with " +
                    std::to_string(_productPrices.size()) + " entries.");
  return _productPrices;
}

const TableSchema<Entity_CharacterLevel::Param>& Entity_CharacterLevel::Param::Columns() {
  static const auto s = TableSchema<Param>()
                            .Col("level", &Param::level)
                            .Col("nextRequireExp", &Param::nextRequireExp);
  return s;
}
