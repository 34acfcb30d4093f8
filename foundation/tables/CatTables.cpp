/*
 * Binds the columns of the cat tables to the fields of their row structs, and parses the
 * collection book's member list. Each Columns function builds its schema on the first call and
 * returns the same object afterwards. Enum columns also pass the number of values of their enum.
 * For the collection book, catList is the authored text and callPetData the two parallel lists
 * that ParseCatList makes of it; the content check reads those lists, not the text.
 */
#include "foundation/tables/CatTables.h"

#include <charconv>

#include "foundation/tables/TableEnums.h"
#include "foundation/tables/TableLanguage.h"

namespace E = TableEnumCount;

const TableSchema<Entity_NewCatList::Param>& Entity_NewCatList::Param::Columns() {
  static const auto s = TableSchema<Param>()
                            .Col("grade", &Param::grade)
                            .Col("kname", &Param::kname)
                            .Col("stat", &Param::stat)
                            .Col("startValue", &Param::startValue)
                            .Col("levelUpValue", &Param::levelUpValue)
                            .Col("maxValue", &Param::maxValue)
                            .Enum("atkType", &Param::atkType, E::CatAtkType)
                            .Col("coolTime", &Param::coolTime)
                            .Col("buffAtk", &Param::buffAtk)
                            .Col("petName", &Param::petName)
                            .Col("desc", &Param::desc)
                            .Col("mergeCount", &Param::mergeCount)
                            .Col("hash", &Param::hash);
  return s;
}

const TableSchema<Entity_CatLevelUpCost::Param>& Entity_CatLevelUpCost::Param::Columns() {
  static const auto s = TableSchema<Param>().Col("level", &Param::level).Col("cost", &Param::cost);
  return s;
}

const TableSchema<CallPetTable>& CallPetTable::Columns() {
  static const auto s = TableSchema<CallPetTable>()
                            .Col("PetGroupType", &CallPetTable::PetGroupType)
                            .Col("PetGradeType", &CallPetTable::PetGradeType);
  return s;
}

// The three stat groups are separate columns rather than a list, each with its own type, start and
// step. callPetData is registered as derived because it is computed from catList, so a change to
// catList needs the parse to run again.
const TableSchema<Entity_CollPet::Param>& Entity_CollPet::Param::Columns() {
  static const auto s = TableSchema<Param>()
                            .Col("index", &Param::index)
                            .Col("nameKor", &Param::nameKor)
                            .Col("nameEn", &Param::nameEn)
                            .Enum("statType01", &Param::statType01, E::CallPetType)
                            .Col("stat01startValue", &Param::stat01startValue)
                            .Col("stat01LevelUpValue", &Param::stat01LevelUpValue)
                            .Enum("statType02", &Param::statType02, E::CallPetType)
                            .Col("stat02startValue", &Param::stat02startValue)
                            .Col("stat02LevelUpValue", &Param::stat02LevelUpValue)
                            .Enum("statType03", &Param::statType03, E::CallPetType)
                            .Col("stat03startValue", &Param::stat03startValue)
                            .Col("stat03LevelUpValue", &Param::stat03LevelUpValue)
                            .Col("catList", &Param::catList)
                            .Col("collLevelValue", &Param::collLevelValue)
                            .Derived("callPetData", &Param::callPetData);
  return s;
}
// The text changes with the language setting, so it does not serve as a stable key for an entry.
const std::string& Entity_CollPet::Param::NameKor() const { return TableLanguage::Pick(nameKor, nameEn); }

static bool ParseInt(std::string_view s, int& out) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  // from_chars takes no leading blanks or plus sign and stops at the first character it cannot
  // use. Comparing p with the end therefore rejects "1x", while an empty string or a number beyond
  // int's range is rejected by ec.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && p == s.data() + s.size();
}

// For "0:0, 1:2" the groups become 0, 1 and the grades 0, 2. An empty catList returns true with
// empty lists, and one trailing comma is accepted because nothing is left after it, but an empty
// item elsewhere, as in "0:0,,1:0", has no colon and fails.
bool Entity_CollPet::Param::ParseCatList() {
  callPetData = {};
  std::string_view rest = catList;
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    std::string_view item = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    const size_t colon = item.find(':');
    int group = 0, grade = 0;
    if (colon == std::string_view::npos || !ParseInt(item.substr(0, colon), group) ||
        !ParseInt(item.substr(colon + 1), grade) || grade < 0 || grade >= E::PetGradeType) {
      // Pairs taken before the faulty one are dropped, so a caller sees all members or none.
      callPetData = {};
      return false;
    }
    callPetData.PetGroupType.push_back(group);
    callPetData.PetGradeType.push_back(grade);
  }
  return true;
}

const TableSchema<Entity_Affinity::Param>& Entity_Affinity::Param::Columns() {
  static const auto s = TableSchema<Param>()
                            .Col("lv", &Param::lv)
                            .Col("killCount", &Param::killCount)
                            .Enum("affinityType", &Param::affinityType, E::AffinityType)
                            .Col("value", &Param::value)
                            .Col("desc", &Param::desc);
  return s;
}

const TableSchema<Entity_GachaDataCat::Param>& Entity_GachaDataCat::Param::Columns() {
  static const auto s = TableSchema<Param>()
                            .Col("index", &Param::index)
                            .Col("pay", &Param::pay)
                            .Col("gachaNumber", &Param::gachaNumber)
                            .Col("gachaProbability", &Param::gachaProbability)
                            .Col("gachaNeedPoint", &Param::gachaNeedPoint)
                            .Enum("gachaItem", &Param::gachaItem, E::PetGradeType);
  return s;
}
