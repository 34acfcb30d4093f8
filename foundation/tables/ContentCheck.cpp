/*
 * Loads the content tables from a folder, tests them against the rules the game's code relies on
 * and returns the faults as text lines. Run goes through the tables one after another; Checker
 * loads each file and collects the faults, so one bad table does not stop the rest. Some tables
 * are loaded ahead of their own checks because others refer to them: localization keys, monster
 * kinds, region grounds, and the luck and cat draw sheets. A test that needs another table is
 * skipped when that one did not load, which keeps a single missing file from causing many
 * follow-on faults.
 */
#include "foundation/tables/ContentCheck.h"

#include <cctype>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>

#include "engine/base/TextFormat.h"
#include "foundation/Dev.h"
#include "foundation/EnumNames.h"
#include "foundation/GameMath.h"
#include "foundation/ShopProductType.h"
#include "foundation/tables/ConfigKeys.h"
#include "foundation/tables/TableEnums.h"
#include "foundation/tables/RegionTables.h"
#include "foundation/tables/TableManager.h"

namespace {

namespace fs = std::filesystem;
namespace N = TableEnumCount;

// Holds the folder and the growing fault list for one run. The helpers append to problems and
// return, without throwing on a failed test, so checks after them must still guard their own
// indexes; Sheets reporting a wrong count does not make sheet 1 exist.
struct Checker {
  fs::path folder;
  std::vector<std::string> problems;

  void Fail(const std::string& table, const std::string& what) { problems.push_back(table + ": " + what); }

  // Reads and parses the file named after T's kAddress. A null result means the fault is already
  // recorded, so callers just skip their checks; the parser's error is pushed as it stands because
  // it names the file itself.
  template <class T>
  std::shared_ptr<T> Load() {
    const std::string file = std::string(T::kAddress) + ".json";
    std::ifstream in(folder / file, std::ios::binary);
    if (!in) {
      Fail(T::kAddress, "file missing");
      return nullptr;
    }
    std::ostringstream s;
    s << in.rdbuf();
    auto t = std::make_shared<T>();
    std::string error;
    if (!ParseTable(s.str(), file, *t, error)) {
      problems.push_back(error);
      return nullptr;
    }
    return t;
  }

  // A fault of one cell, named as the table reader names its own: file, sheet, row and column.
  void Cell(const std::string& table, size_t sheet, const std::string& sheetName, size_t row, const char* column,
            const std::string& what) {
    problems.push_back(table + ".json: sheet " + std::to_string(sheet) + " \"" + sheetName + "\", row " +
                       std::to_string(row) + ", column \"" + column + "\": " + what);
  }

  void Sheets(const char* table, size_t have, size_t want, bool atLeast = false) {
    if (atLeast ? have < want : have != want)
      Fail(table, "has " + std::to_string(have) + " sheets, needs " + (atLeast ? "at least " : "") + std::to_string(want));
  }
  void Rows(const char* table, size_t sheet, size_t have, size_t want) {
    if (have != want)
      Fail(table, "sheet " + std::to_string(sheet) + " has " + std::to_string(have) + " rows, needs one per enum value (" +
                      std::to_string(want) + ")");
  }
  // The tolerance takes up the rounding of summed float weights: 0.9995 passes for a wanted 1,
  // 0.998 is reported.
  void Weights(const char* table, const std::string& where, double sum, double want = 1.0) {
    if (std::fabs(sum - want) > 1e-3) Fail(table, where + " weights sum to " + std::to_string(sum) + ", not " + std::to_string(want));
  }
  // Written as a negated comparison so that NaN is reported along with 0 and negative numbers.
  void Positive(const char* table, const std::string& where, double v) {
    if (!(v > 0)) Fail(table, where + " must be above 0 (0 stops the progression)");
  }
  // Compares neighbours through get and stops at the first break, so a table shifted from one row
  // on gives one message. Strict order rejects equal neighbours: 10, 20, 20 is reported at row 2,
  // but passes with strict false. Lists of no or one row pass.
  template <class Rows, class Get>
  void Ascending(const char* table, const std::string& where, const Rows& rows, Get get, bool strict = true) {
    for (size_t i = 1; i < rows.size(); ++i)
      if (strict ? !(get(rows[i]) > get(rows[i - 1])) : get(rows[i]) < get(rows[i - 1]))
        return Fail(table, where + " row " + std::to_string(i) + " breaks the ascending order");
  }
};

// A localization key rather than a text a player reads: one word of letters, digits and underscores
// holding an underscore ("Chapter_001", "RegionDesc_Meadow").
bool IsKeyForm(const std::string& s) {
  if (s.find('_') == std::string::npos) return false;
  // isalnum is undefined for negative values, hence unsigned char. In the default locale the bytes
  // of Korean UTF-8 text are not alphanumeric, so such a name counts as display text, as does one
  // with a space.
  for (unsigned char ch : s)
    if (!(std::isalnum(ch) || ch == '_')) return false;
  return true;
}

// Accepts the yyyy-MM-dd shape with a month of 1 to 12 and a day of 1 to 31, whichever the month.
// The fixed width matters beyond the shape: it lets the costume check order two dates by comparing
// their strings.
bool IsDate(const std::string& s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (s[i] < '0' || s[i] > '9') return false;
  const int m = std::stoi(s.substr(5, 2)), d = std::stoi(s.substr(8, 2));
  return m >= 1 && m <= 12 && d >= 1 && d <= 31;
}

}  // namespace

// Returns the faults in the order found; an empty vector means no test failed. The order of the
// blocks matters where a later one uses keys, kinds or sheets gathered earlier, so keep those
// loads ahead of their readers.
std::vector<std::string> ContentCheck::Run(const fs::path& folder) {
  Checker c{folder, {}};

  auto loc = c.Load<Entity_Localization>();
  std::set<std::string> keys;
  if (loc)
    for (size_t si = 0; si < loc->sheets.size(); ++si)
      for (const auto& p : loc->sheets[si].list) {
        if (p.key.empty()) c.Fail("Entity_Localization", "a row without a key");
        if (p.ko.empty() || p.en.empty()) c.Fail("Entity_Localization", p.key + " lacks a Korean or English text");
        if (!keys.insert(p.key).second) c.Fail("Entity_Localization", "key " + p.key + " appears twice");
      }
  // Usable only after the key set is filled. Without a loaded localization table it reports
  // nothing, since every key would look missing.
  auto text = [&](const char* table, const std::string& key) {
    if (loc && !keys.count(key)) c.Fail(table, "localization key " + key + " is not in Entity_Localization");
  };

  // ---- configuration
  if (auto cfg = c.Load<Entity_GlobalConfig>()) {
    std::map<std::string, int> types;
    for (const auto& s : cfg->sheets)
      for (const auto& p : s.list)
        if (!types.emplace(p.name, p.valueType).second) c.Fail("Entity_GlobalConfig", "key " + p.name + " appears twice");
    for (const ConfigKey& k : ConfigKeys::All()) {
      auto it = types.find(k.key);
      if (it == types.end()) c.Fail("Entity_GlobalConfig", std::string("key ") + k.key + " read by the game is missing");
      else if (it->second != static_cast<int>(k.type))
        c.Fail("Entity_GlobalConfig", std::string("key ") + k.key + " is " + ValueTypeName(static_cast<ValueType>(it->second)) +
                                          " but read as " + ValueTypeName(k.type));
    }
    // Capturing the log turns what the store logs at error level, while it is built and its
    // numbers are read, into faults. The values read are discarded; the calls are there for those
    // messages.
    engine::LogCapture quiet;
    cfg->InitializeKeyValueManager();
    for (const ConfigKey& k : ConfigKeys::All()) {
      if (k.type == ValueType::Int) cfg->keyValueManager.GetValue<int>(k.key);
      if (k.type == ValueType::Float) cfg->keyValueManager.GetValue<float>(k.key);
    }
    for (const auto& line : quiet.lines())
      if (line.level == engine::LogLevel::Error) c.Fail("Entity_GlobalConfig", line.text);
    if (cfg->EquipSellCost().size() < static_cast<size_t>(N::EquipItemGradeType - 1))
      c.Fail("Entity_GlobalConfig", "EquipSellCost needs a price per equipment grade");
    // ---- class options: the dice price of two or more locked slots is the lock count times this value
    if (cfg->keyValueManager.data.count("OptionDiceSlotCount") && cfg->keyValueManager.GetValue<int>("OptionDiceSlotCount") <= 0)
      c.Fail("Entity_GlobalConfig", "OptionDiceSlotCount must be above 0");
    // ---- cat options: entry 0 bounds the search, entry k + 1 opens a cat's option slot k (five slots)
    const std::vector<int> openLevels = cfg->IntCatOpenSlotLv();
    // Equal neighbours are allowed, so 0, 10, 10, 20, 30, 40 passes. A part that is not a number
    // was parsed as 0 and shows up here when it breaks the order, as in 0, 10, 0, 20, 30, 40.
    if (openLevels.size() != 6 || !std::is_sorted(openLevels.begin(), openLevels.end()))
      c.Fail("Entity_GlobalConfig", "CatOpenSlotLv needs six ascending levels (a bound, then one per cat option slot)");
    // ----
  }

  // ---- stages and monsters
  auto monsters = c.Load<Entity_monster>();
  // Gathers the monster keys that stage rows may name. It stays empty when the table did not load,
  // so the stage checks test monsters before looking a kind up.
  std::set<std::string> kinds;
  if (monsters)
    for (const auto& s : monsters->sheets)
      for (const auto& p : s.list) {
        kinds.insert(p.nameKey);
        text("entityMonster", p.nameKey);
        text("entityMonster", p.descKey);
        if (p.minSpd > p.maxSpd || p.minSpd <= 0) c.Fail("entityMonster", p.nameKey + " speed bounds are not 0 < min <= max");
      }
  // Both draw tables are loaded here because stage rows pick one of their sheets by luckBoxNum;
  // their own weights are checked further down.
  auto luck = c.Load<Entity_Luck>();
  auto catDraw = c.Load<Entity_GachaDataCat>();
  // ---- regions: each names its ground template and both names; its pictures ship with the art
  auto regions = c.Load<Entity_Region>();
  std::set<std::string> regionGrounds;
  if (regions) {
    c.Sheets("Entity_Region", regions->sheets.size(), 1);
    // The art folder is the sibling of the table folder: for content/tables it is content/art. The
    // path must not end in a separator, because parent_path would then give the table folder
    // itself. Without an art folder the picture test is skipped, and an empty picture name is
    // allowed.
    const fs::path art = c.folder.parent_path() / "art";
    for (const auto& s : regions->sheets)
      for (const auto& p : s.list) {
        regionGrounds.insert(p.prefab);
        if (p.prefab.empty() || p.nameKo.empty() || p.nameEn.empty())
          c.Fail("Entity_Region", "a region needs its ground template and its Korean and English names");
        for (const std::string* picture : {&p.ground, &p.background})
          if (!picture->empty() && fs::is_directory(art) && !fs::exists(art / (*picture + ".png")))
            c.Fail("Entity_Region", p.prefab + " picture " + *picture + " is not in the art");
      }
  }
  if (auto stage = c.Load<Entity_Stage>()) {
    if (regions && !stage->sheets.empty())
      for (const auto& p : stage->sheets[0].list)
        if (!regionGrounds.count(p.prefab)) {
          c.Fail("Entity_Stage", "normal ground " + p.prefab + " has no Entity_Region row");
          // One message is enough, since the same unknown ground can fill a long run of normal
          // stages.
          break;
        }
    c.Sheets("Entity_Stage", stage->sheets.size(), N::StageType);
    // The bound takes the smaller of both counts, since a wrong sheet count was reported but not
    // corrected. Names are tested because a sheet's position stands for its stage type, and two
    // swapped sheets would keep the count right.
    for (int t = 0; t < N::StageType && t < static_cast<int>(stage->sheets.size()); ++t)
      if (stage->sheets[t].name != kStageTypeNames[t]) c.Fail("Entity_Stage", "sheet " + std::to_string(t) + " must be named " + kStageTypeNames[t]);
    if (stage->RowCount(0) < 5000) c.Fail("Entity_Stage", "fewer than 5000 normal stages");
    std::map<std::string, size_t> explains;  // normal stages: explain -> row
    for (size_t si = 0; si < stage->sheets.size(); ++si) {
      const auto& rows = stage->sheets[si].list;
      const std::string where = "sheet " + stage->sheets[si].name;
      if (rows.empty()) c.Fail("Entity_Stage", where + " has no rows");
      for (size_t r = 0; r < rows.size(); ++r) {
        const auto& p = rows[r];
        const std::string at = where + " row " + std::to_string(r);
        // The three lists are parallel: entry i of each describes monster i. Two kinds with one
        // weight would leave the second without its own number.
        if (p.monsterKey.empty() || p.monsterWeights.size() != p.monsterKey.size() || p.monsterLvWeights.size() != p.monsterKey.size())
          c.Fail("Entity_Stage", at + " needs one weight and one level weight per monster kind");
        double sum = 0;
        for (float w : p.monsterWeights) sum += w;
        // The weights need not add up to 1: 3 and 1 pass. A sum of 0 would leave nothing to choose
        // from, and NaN fails the test as well.
        if (!(sum > 0)) c.Fail("Entity_Stage", at + " spawn weights sum to 0");
        for (const auto& k : p.monsterKey)
          if (monsters && !kinds.count(k)) c.Fail("Entity_Stage", at + " monster kind " + k + " is not in entityMonster");
        if (monsters && !kinds.count(p.bossKey)) c.Fail("Entity_Stage", at + " boss " + p.bossKey + " is not in entityMonster");
        if (!(p.mobHp > 0 && p.bossHp > 0 && p.mobGold > 0 && p.mobExp > 0)) c.Fail("Entity_Stage", at + " hit points, gold and experience must be above 0");
        // A negative luckBoxNum becomes a huge number in the cast, so one comparison covers both
        // ends of the range.
        if (luck && static_cast<size_t>(p.luckBoxNum) >= luck->sheets.size()) c.Fail("Entity_Stage", at + " luckBoxNum has no Entity_Luck sheet");
        if (catDraw && static_cast<size_t>(p.luckBoxNum) >= catDraw->sheets.size()) c.Fail("Entity_Stage", at + " luckBoxNum has no Entity_GachaDataCat sheet");
        // Both are shown verbatim (the stage gauge, the HUD, deck locks, the ranking line).
        for (auto [column, shown] : {std::pair{"name", &p.name}, std::pair{"explain", &p.explain}}) {
          if (shown->empty()) c.Cell("Entity_Stage", si, stage->sheets[si].name, r, column, "needs a display text");
          else if (IsKeyForm(*shown))
            c.Cell("Entity_Stage", si, stage->sheets[si].name, r, column, "\"" + *shown + "\" is a key, not a display text");
        }
        // Explain texts have to be unique among the normal stages only; sheets after the first may
        // repeat them. When emplace finds the text already there, its entry supplies the earlier
        // row for the message.
        if (si == 0 && !p.explain.empty()) {
          auto [it, fresh] = explains.emplace(p.explain, r);
          if (!fresh)
            c.Cell("Entity_Stage", si, stage->sheets[si].name, r, "explain",
                   "\"" + p.explain + "\" already names row " + std::to_string(it->second));
        }
      }
    }
    // In these two sheets damageCount has to rise from row to row, so equal counts in neighbouring
    // rows are reported too. A sheet that does not exist is skipped.
    for (int t : {2, 6})
      if (auto* s = stage->SheetAt(t)) c.Ascending("Entity_Stage", s->name + " damageCount", s->list, [](const auto& p) { return p.damageCount; });
  }
  if (auto open = c.Load<Entity_ContentOpen>())
    for (const auto& s : open->sheets) c.Ascending("Entity_ContentOpen", "openStageIndex", s.list, [](const auto& p) { return p.openStageIndex; });
  if (auto cut = c.Load<Entity_DialogueCutscene>()) {
    std::set<std::pair<int, int>> seen;
    for (const auto& s : cut->sheets)
      for (const auto& p : s.list) {
        if (!seen.emplace(p.group, p.groupIdx).second)
          c.Fail("Entity_DialogueCutscene", "group " + std::to_string(p.group) + " has two lines at " + std::to_string(p.groupIdx));
        text("Entity_DialogueCutscene", p.text);
      }
  }
  // Has no rules beyond being present and parseable; Load records a fault of either kind, so its
  // result is not kept.
  c.Load<Entity_Dialogue>();

  // ---- growth
  if (auto g = c.Load<Entity_Growth>()) {
    c.Sheets("Entity_Growth", g->sheets.size(), 2);
    if (g->sheets.size() == 2) {
      c.Rows("Entity_Growth", 0, g->RowCount(0), TableEnumValue::EStatTypeNone);
      c.Rows("Entity_Growth", 1, g->RowCount(1), TableEnumValue::TStatTypeNone);
      // The row position must equal the stat number, so rows put in another order are caught even
      // when their count is right.
      for (size_t i = 0; i < g->sheets[0].list.size(); ++i)
        if (g->sheets[0].list[i].statType != static_cast<int>(i)) c.Fail("Entity_Growth", "sheet 0 row " + std::to_string(i) + " is not stat " + std::to_string(i));
      for (size_t i = 0; i < g->sheets[1].list.size(); ++i)
        if (g->sheets[1].list[i].tstatType != static_cast<int>(i)) c.Fail("Entity_Growth", "sheet 1 row " + std::to_string(i) + " is not stat " + std::to_string(i));
      for (const auto& s : g->sheets)
        for (const auto& p : s.list) {
          c.Positive("Entity_Growth", p.stat + " levelUpCost", p.levelUpCost);
          c.Positive("Entity_Growth", p.stat + " levelUpCostIncreaseFactor", p.levelUpCostIncreaseFactor);
          c.Positive("Entity_Growth", p.stat + " maxLevel", p.maxLevel);
          text("Entity_Growth", p.nameKey);
        }
      // A hit rolls these against a draw in [0, 100]: by the last level they stop at their ceiling, the
      // row's maxValue and never above 100.
      using ES = Dev::EStatType;
      for (ES chance : {ES::CriticalRatio, ES::CriticalSSRatio, ES::CriticalUURatio}) {
        // A short sheet was reported above; skipping the absent row keeps the read within bounds.
        if (static_cast<size_t>(chance) >= g->sheets[0].list.size()) continue;
        const auto& p = g->sheets[0].list[static_cast<size_t>(chance)];
        // A maxValue of 80 gives a ceiling of 80, one of 150 gives 100. If per is 2 and the scaled
        // value at maxLevel is 45, last is 90: above the first ceiling, below the second.
        const double ceiling = std::min(100.0, static_cast<double>(p.maxValue));
        const double last = p.per * GameMath::GetLevelScaledValue(p.startValue, p.levelUpValue, p.maxLevel);
        // The relative margin absorbs rounding: at a ceiling of 100, values up to 100.0001 pass.
        if (last > ceiling * (1 + 1e-6))
          c.Fail("Entity_Growth", engine::Format("{0} reaches {1:0.##}% at level {2}, above its ceiling {3:0.##}%", p.stat, last,
                                                 p.maxLevel, ceiling));
      }
    }
  }
  // Shared by both artifact tables. Their GetData reads row idx, and idx is the type value, so a
  // row out of type order would give one artifact another's bonus.
  auto typed = [&](const char* table, const auto& sheet, int count) {
    c.Rows(table, 0, sheet.list.size(), static_cast<size_t>(count));
    for (size_t i = 0; i < sheet.list.size(); ++i) {
      if (sheet.list[i].statType != static_cast<int>(i)) c.Fail(table, "row " + std::to_string(i) + " is not type " + std::to_string(i));
      c.Positive(table, "row " + std::to_string(i) + " levelUpCost", sheet.list[i].levelUpCost);
    }
  };
  if (auto a = c.Load<Entity_Artifacts>(); a && !a->sheets.empty()) typed("Entity_Artifacts", a->sheets[0], TableEnumValue::ArtifactsTypeNone);
  if (auto a = c.Load<Entity_TranscendentArtifacts>(); a && !a->sheets.empty())
    typed("Entity_TranscendentArtifacts", a->sheets[0], TableEnumValue::TranscendentArtifactsTypeNone);
  if (auto a = c.Load<Entity_ArtifactsProbability>())
    for (const auto& s : a->sheets) {
      c.Ascending("Entity_ArtifactsProbability", "level", s.list, [](const auto& p) { return p.level; });
      // The chance is a percentage here, not a fraction: 0.5 means half a percent, and 100 is
      // still allowed.
      for (const auto& p : s.list)
        if (!(p.levelUpProbability > 0 && p.levelUpProbability <= 100)) c.Fail("Entity_ArtifactsProbability", "a chance outside (0, 100] percent");
    }
  if (auto e = c.Load<Entity_Evolve>())
    for (const auto& s : e->sheets)
      for (const auto& p : s.list) c.Positive("Entity_Evolve", p.stat + " levelUpCost", p.levelUpCost);
  auto options = [&](const char* table, const auto& t) {
    for (const auto& s : t.sheets) {
      double sum = 0;
      for (const auto& p : s.list) sum += p.gachaProbability;
      c.Weights(table, "sheet " + s.name, sum);
    }
  };
  if (auto t = c.Load<Entity_ClassItem>()) options("Entity_ClassItem", *t);
  if (auto t = c.Load<Entity_PetOptionItem>()) {
    options("Entity_PetOptionItem", *t);
    c.Sheets("Entity_PetOptionItem", t->sheets.size(), static_cast<size_t>(Dev::GetEnumCount<Dev::ClassStatType>() - 1));  // a sheet per kind a roll draws
  }
  if (auto eq = c.Load<Entity_EquipItem>()) {
    c.Sheets("Entity_EquipItem", eq->sheets.size(), N::EquipType);
    for (const auto& s : eq->sheets)
      for (size_t i = 0; i < s.list.size(); ++i)
        if (s.list[i].equipItemGradeType != static_cast<int>(i)) c.Fail("Entity_EquipItem", s.name + " row " + std::to_string(i) + " is not grade " + std::to_string(i));
  }
  if (auto r = c.Load<Entity_RingList>()) {
    c.Sheets("Entity_RingList", r->sheets.size(), N::RingStoneType);
    for (size_t si = 0; si < r->sheets.size(); ++si) c.Rows("Entity_RingList", si, r->RowCount(si), N::RingType);
    // The recovery stone's value is the angel ring's charge in seconds (start + step x level) at every level.
    const size_t recovery = 2;
    if (recovery < r->sheets.size())
      for (size_t ri = 0; ri < r->sheets[recovery].list.size(); ++ri) {
        const auto& row = r->sheets[recovery].list[ri];
        // Tested level by level because a negative step can carry the charge down to 0 partway: a
        // start of 30 and a step of -2 reach 0 at level 15. Level 0 is not tested.
        for (int lv = 1; lv <= Entity_RingCost::kMaxStoneLevel; ++lv)
          c.Positive("Entity_RingList", "RecoveryStone row " + std::to_string(ri) + " charge at level " + std::to_string(lv),
                     row.startValue + row.levelUpValue * static_cast<float>(lv));
      }
  }
  if (auto r = c.Load<Entity_RingCost>()) {
    c.Sheets("Entity_RingCost", r->sheets.size(), N::RingType);
    for (size_t si = 0; si < r->sheets.size(); ++si) {
      const auto& s = r->sheets[si];
      if (s.list.size() != Entity_RingCost::kMaxStoneLevel + 1u)
        c.Fail("Entity_RingCost", s.name + " has " + std::to_string(s.list.size()) + " rows, needs levels 0 to " +
                                      std::to_string(Entity_RingCost::kMaxStoneLevel));
      for (size_t i = 0; i < s.list.size(); ++i) {
        if (s.list[i].level != static_cast<int>(i)) c.Fail("Entity_RingCost", s.name + " row " + std::to_string(i) + " is not level " + std::to_string(i));
        c.Positive("Entity_RingCost", s.name + " level " + std::to_string(i) + " cost", s.list[i].attackStoneMpCost);
      }
    }
  }
  if (auto co = c.Load<Entity_Costumes>()) {
    c.Sheets("Entity_Costumes", co->sheets.size(), 2);
    for (const auto& s : co->sheets)
      for (const auto& p : s.list) {
        if (!(p.startDay == "None" || IsDate(p.startDay))) c.Fail("Entity_Costumes", p.productID + " startDay is not yyyy-MM-dd or None");
        // An end date is required unless both days are None, so an item with no start may still
        // have a last day, but one with a start date needs an end.
        if (!(IsDate(p.endDay) || (p.startDay == "None" && p.endDay == "None"))) c.Fail("Entity_Costumes", p.productID + " endDay is not yyyy-MM-dd");
        // Plain string comparison orders dates of this fixed form, and the IsDate tests keep None
        // out of it. A start and end on the same day pass.
        if (IsDate(p.startDay) && IsDate(p.endDay) && p.endDay < p.startDay) c.Fail("Entity_Costumes", p.productID + " ends before it starts");
        c.Positive("Entity_Costumes", p.productID + " priceValue", p.priceValue);
      }
  }
  if (auto lv = c.Load<Entity_CharacterLevel>())
    for (const auto& s : lv->sheets) {
      c.Ascending("Entity_CharacterLevel", "level", s.list, [](const auto& p) { return p.level; });
      for (const auto& p : s.list) c.Positive("Entity_CharacterLevel", "nextRequireExp", p.nextRequireExp);
    }

  // ---- cats
  if (auto cats = c.Load<Entity_NewCatList>())
    for (size_t si = 0; si < cats->sheets.size(); ++si) {
      c.Rows("Entity_NewCatList", si, cats->sheets[si].list.size(), N::GradeType);
      for (const auto& p : cats->sheets[si].list) c.Positive("Entity_NewCatList", p.petName + " coolTime", p.coolTime);
      // A species' name key is "catName " and the grade name whose number is the species index.
      if (si < cats->sheets[si].list.size()) text("Entity_NewCatList", "catName " + cats->sheets[si].list[si].grade);
    }
  if (auto costs = c.Load<Entity_CatLevelUpCost>()) {
    c.Sheets("Entity_CatLevelUpCost", costs->sheets.size(), N::GradeType);
    // The panel reads the price of leaving level n at row n.
    for (const auto& s : costs->sheets)
      for (size_t row = 0; row < s.list.size(); ++row) {
        c.Positive("Entity_CatLevelUpCost", "cost", s.list[row].cost);
        if (s.list[row].level != static_cast<int>(row))
          c.Fail("Entity_CatLevelUpCost", "sheet " + s.name + " row " + std::to_string(row) + " has level " +
                                              std::to_string(s.list[row].level));
      }
  }
  if (auto coll = c.Load<Entity_CollPet>()) {
    for (const auto& s : coll->sheets)
      for (const auto& p : s.list) {
        // ParseCatList leaves both lists empty when the text is malformed, so a bad catList shows
        // up here as an empty member list.
        if (p.callPetData.PetGroupType.empty() || p.callPetData.PetGroupType.size() != p.callPetData.PetGradeType.size())
          c.Fail("Entity_CollPet", p.nameEn + " member lists are empty or not parallel");
        if (p.callPetData.PetGroupType.size() != 4) c.Fail("Entity_CollPet", p.nameEn + " needs four cats (its texts say 4)");
        if (p.statType01 != 0 || p.statType02 != 1 || p.statType03 != 2)
          c.Fail("Entity_CollPet", p.nameEn + " stat pairs must be AtkRatio, HpRatio, CriticalAtkRatio in that order");
      }
    // Row n also holds book level n's requirement: levels 0 to 9.
    if (coll->sheets.empty() || coll->sheets[0].list.size() != 10)
      c.Fail("Entity_CollPet", "sheet 0 needs ten rows, one per book level 0 to 9");
  }
  if (auto aff = c.Load<Entity_Affinity>())
    for (const auto& s : aff->sheets) c.Ascending("Entity_Affinity", "killCount", s.list, [](const auto& p) { return p.killCount; }, false);
  if (catDraw)
    for (const auto& s : catDraw->sheets) {
      // The sheet carries two independent sets of weights, one on its rows and one in its own
      // gachaProbability list, and each must add up to 1 by itself.
      double rows = 0, sheet = 0;
      for (const auto& p : s.list) rows += p.gachaProbability;
      for (float w : s.gachaProbability) sheet += w;
      c.Weights("Entity_GachaDataCat", "sheet " + s.name + " rows", rows);
      c.Weights("Entity_GachaDataCat", "sheet " + s.name, sheet);
    }

  // ---- rewards, missions, content
  if (auto m = c.Load<Entity_Mission>()) {
    std::set<int> types;
    for (size_t si = 0; si < m->sheets.size(); ++si)
      for (size_t r = 0; r < m->sheets[si].list.size(); ++r) {
        const auto& p = m->sheets[si].list[r];
        // A content type may be opened by one mission at most. ContentTypeNone is exempt, since it
        // stands for no content and may recur.
        if (p.contentType != TableEnumValue::ContentTypeNone && !types.insert(p.contentType).second)
          c.Fail("Entity_Mission", "content type " + std::to_string(p.contentType) + " opens at two missions");
        c.Positive("Entity_Mission", p.missionKey + " missionCount", p.missionCount);
        // The chain counts a mission under its key: the counter MissionUtil keeps is named after the type.
        const std::string typeName = EnumToString(static_cast<Dev::MissionType>(p.missionType));
        if (p.missionKey != typeName)
          c.Cell("Entity_Mission", si, m->sheets[si].name, r, "missionKey",
                 "\"" + p.missionKey + "\" is not its type's name \"" + typeName + "\"");
      }
  }
  if (auto a = c.Load<Entity_Achievement>()) {
    c.Sheets("Entity_Achievement", a->sheets.size(), 2);
    if (a->sheets.size() == 2) {
      c.Rows("Entity_Achievement", 0, a->RowCount(0), N::AchievementType);
      c.Rows("Entity_Achievement", 1, a->RowCount(1), N::DailyQuestType);
    }
  }
  if (auto p = c.Load<EntityPass>()) {
    c.Sheets("EntityPass", p->sheets.size(), N::PassAchType);
    // The sheet position is the pass type, and each row repeats that type; the steps inside a
    // sheet need rising counts with no repeats.
    for (size_t si = 0; si < p->sheets.size(); ++si) {
      c.Ascending("EntityPass", "achievementCount", p->sheets[si].list, [](const auto& r) { return r.achievementCount; });
      for (const auto& r : p->sheets[si].list)
        if (r.passAchType != static_cast<int>(si)) c.Fail("EntityPass", "sheet " + std::to_string(si) + " holds another pass type");
    }
  }
  if (auto r = c.Load<EntityRankReward>())
    for (const auto& s : r->sheets)
      for (size_t i = 0; i < s.list.size(); ++i) {
        if (s.list[i].rankMin > s.list[i].rankMax) c.Fail("EntityRankReward", "band " + std::to_string(i) + " ends before it starts");
        // Bands must join without gap or overlap: after 2 to 10 the next has to start at 11.
        // Starting at 10 or 12 is reported with the same message. The first band has no
        // predecessor, so its start is not tested here.
        if (i && s.list[i].rankMin != s.list[i - 1].rankMax + 1) c.Fail("EntityRankReward", "band " + std::to_string(i) + " leaves a gap");
      }
  c.Load<Entity_Attendance>();
  if (auto ch = c.Load<Entity_chapterReward>()) {
    c.Sheets("Entity_chapterReward", ch->sheets.size(), 2);
    for (const auto& s : ch->sheets) c.Ascending("Entity_chapterReward", s.name + " stageIndex", s.list, [](const auto& p) { return p.stageIndex; });
  }
  if (auto sc = c.Load<Entity_Scout>())
    for (const auto& s : sc->sheets) {
      c.Ascending("Entity_Scout", "openStageIndex", s.list, [](const auto& p) { return p.openStageIndex; }, false);
      for (const auto& p : s.list) c.Positive("Entity_Scout", p.kname + " searchTime", p.searchTime);
    }
  if (auto rd = c.Load<Entity_RewardDesc>()) {
    std::set<int> types;
    for (const auto& s : rd->sheets)
      for (const auto& p : s.list) types.insert(p.rewardType);
    // Reward types run from 0 up to, but not including, RewardTypeNone; several rows for one type
    // are allowed.
    for (int t = 0; t < TableEnumValue::RewardTypeNone; ++t)
      if (!types.count(t)) c.Fail("Entity_RewardDesc", "reward type " + std::to_string(t) + " has no description");
  }

  // ---- shop, ads, draws
  if (auto shop = c.Load<Entity_ShopPackage>()) {
    // Ids collected here serve two directions: each row must name a known shop product, and below
    // each known product must have a row. A row with an empty id is left out of the duplicate
    // test.
    std::set<std::string> ids;
    for (const auto& s : shop->sheets)
      for (const auto& p : s.list) {
        if (!p.productId.empty() && !ids.insert(p.productId).second) c.Fail("Entity_ShopPackage", "product " + p.productId + " appears twice");
        if (p.payType == 0) c.Positive("Entity_ShopPackage", p.productId + " priceWon", p.priceWon);
        if (!EnumParse<ShopProductType>(p.productId))
          c.Fail("Entity_ShopPackage", "product " + p.productId + " is not a shop product");
      }
    for (int i = 0; i < EnumCount<ShopProductType>(); ++i)
      if (!ids.count(EnumToString(static_cast<ShopProductType>(i))))
        c.Fail("Entity_ShopPackage", "product " + EnumToString(static_cast<ShopProductType>(i)) + " has no row");
  }
  if (auto ad = c.Load<Entity_Ad>()) {
    c.Rows("Entity_Ad", 0, ad->RowCount(0), N::AdProductType);
    // The first three rows are treated as buffs and need a duration and a ratio; the second bound
    // keeps a short table from being read past its end.
    for (long long i = 0; i < 3 && i < static_cast<long long>(ad->RowCount(0)); ++i) {
      c.Positive("Entity_Ad", "buff " + std::to_string(i) + " durationTime", ad->Row(0, i).durationTime);
      c.Positive("Entity_Ad", "buff " + std::to_string(i) + " addRatio", ad->Row(0, i).addRatio);
    }
  }
  c.Load<Entity_GachaDataArtifacts>();
  c.Load<Entity_TranscendentGachaArtifacts>();
  c.Load<Entity_GachaRouletteLevelUp>();
  if (auto ro = c.Load<Entity_Roulette>()) {
    c.Sheets("Entity_Roulette", ro->sheets.size(), N::RuletteType);
    for (const auto& s : ro->sheets) {
      double per = 0, sheet = 0;
      for (const auto& p : s.list) per += p.per;
      for (float w : s.gachaProbability) sheet += w;
      c.Weights("Entity_Roulette", "sheet " + s.name + " slots", per);
      c.Weights("Entity_Roulette", "sheet " + s.name, sheet);
    }
  }
  if (luck)
    for (const auto& s : luck->sheets) {
      double rows = 0, sheet = 0;
      for (const auto& p : s.list) rows += p.rewardProbability;
      for (float w : s.gachaProbability) sheet += w;
      c.Weights("Entity_Luck", "sheet " + s.name + " rows", rows);
      c.Weights("Entity_Luck", "sheet " + s.name, sheet);
    }
  // Kept beyond its own check because the pay table's length is measured against its sheets.
  auto slots = c.Load<Entity_SlotGacha>();
  if (slots)
    for (const auto& s : slots->sheets) {
      double sum = 0;
      for (const auto& p : s.list) sum += p.per;
      c.Weights("Entity_SlotGacha", "sheet " + s.name, sum);
    }
  if (auto pay = c.Load<Entity_SlotGachaPay>()) {
    // A row pays for the step from one level to the next and the last level has none, so five
    // machine levels need four rows. Adding 1 to the row count, rather than subtracting 1 from the
    // sheets, avoids wrapping below 0 when there are no sheets.
    if (slots && pay->RowCount(0) + 1 != slots->sheets.size())
      c.Fail("Entity_SlotGachaPay", "needs one row per slot machine level below the last");
    for (const auto& s : pay->sheets)
      for (const auto& p : s.list) c.Positive("Entity_SlotGachaPay", "level " + std::to_string(p.level) + " levelUpCost", p.levelUpCost);
  }
  return c.problems;
}
