/*
 * Binds the stage, monster and dialogue tables to their row fields and answers lookups over the
 * loaded sheets. Stage sheets are found by name, and a stage type number is first turned into its
 * name. Monster rows are copied into a keyed cache on the first lookup, while cut-scene lines are
 * gathered and sorted afresh on each request. A stage's reward list is filled by ParseReward,
 * separately from the columns.
 */
#include "foundation/tables/StageTables.h"

#include <algorithm>
#include <cctype>

#include "foundation/tables/TableEnums.h"

// ---- Entity_Stage

const TableSchema<Entity_Stage::Param>& Entity_Stage::Param::Columns() {
  // monsterKey, monsterWeights and monsterLvWeights are list columns that belong together by
  // position, so an entry added to one needs its partner in the others.
  static const auto s = TableSchema<Param>()
                            .Col("name", &Param::name)
                            .Col("explain", &Param::explain)
                            .Col("prefab", &Param::prefab)
                            .Col("mobHp", &Param::mobHp)
                            .Col("mobAtk", &Param::mobAtk)
                            .Col("bossHp", &Param::bossHp)
                            .Col("mobExp", &Param::mobExp)
                            .Col("bossExp", &Param::bossExp)
                            .Col("monsterKey", &Param::monsterKey)
                            .Col("monsterWeights", &Param::monsterWeights)
                            .Col("monsterLvWeights", &Param::monsterLvWeights)
                            .Col("bossKey", &Param::bossKey)
                            .Col("mobGold", &Param::mobGold)
                            .Col("bossGold", &Param::bossGold)
                            .Col("luckBoxNum", &Param::luckBoxNum)
                            .Col("bossCount", &Param::bossCount)
                            .Col("bossAtk", &Param::bossAtk)
                            .Col("reward", &Param::reward)
                            .Col("time", &Param::time)
                            .Col("damageCount", &Param::damageCount)
                            .Derived("rewardData", &Param::rewardData);
  return s;
}

// Replaces the previous list even when the text is empty, which counts as no reward and logs
// nothing. A parse failure is only logged; the caller gets no result to check.
void Entity_Stage::Param::ParseReward() {
  rewardData.clear();
  if (reward.empty()) return;
  std::string why;
  if (!ParseRecordList(reward, rewardData, why)) engine::Log::Error("Stage reward does not parse: " + why);
}

static bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // The size test must come first, since std::equal takes its length from a alone and would read
  // past a shorter b. The casts are needed because tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

const Entity_Stage::Sheet* Entity_Stage::GetSheet(std::string_view stageTypeName) const {
  for (const Sheet& s : sheets)
    if (EqualsIgnoreCase(s.name, stageTypeName)) return &s;
  return nullptr;
}

const Entity_Stage::Sheet* Entity_Stage::GetSheet(int stageType) const {
  // The range is checked before the name array is indexed: with a count of 5, types 0 to 4 pass,
  // while -1 and 5 give null.
  if (stageType < 0 || stageType >= TableEnumCount::StageType) return nullptr;
  // A valid type can still give null, when no sheet carries its name.
  return GetSheet(kStageTypeNames[stageType]);
}

// ---- Entity_monster

const TableSchema<Entity_monster::Param>& Entity_monster::Param::Columns() {
  static const auto s = TableSchema<Param>()
                            .Col("nameKey", &Param::nameKey)
                            .Col("minSpd", &Param::minSpd)
                            .Col("maxSpd", &Param::maxSpd)
                            .Col("descKey", &Param::descKey)
                            .Col("stageBossSize", &Param::stageBossSize);
  return s;
}

// Copies the rows into a map by nameKey. Assignment through the index operator makes the last row
// of a repeated key win, the reverse of the product maps in the shop tables.
void Entity_monster::EnsureCache() const {
  // A filled cache is kept as it is, so sheet changes made after the first successful build are
  // not picked up.
  if (!MonstersData_.empty()) return;
  // The braces fill MonstersData by position, so its field order must match; swapping the two
  // speeds, both floats, would still compile.
  for (const Sheet& sheet : sheets)
    for (const Param& p : sheet.list)
      if (!p.nameKey.empty()) MonstersData_[p.nameKey] = {p.nameKey, p.minSpd, p.maxSpd, p.descKey, p.stageBossSize};
}

// The pointer leads into the cache, not to the table row. Monsters() does not build the cache, so
// it shows an empty map until a lookup here has filled it.
const MonstersData* Entity_monster::GetMonsterData(const std::string& key) const {
  EnsureCache();
  auto it = MonstersData_.find(key);
  return it == MonstersData_.end() ? nullptr : &it->second;
}

// ---- Entity_ContentOpen, Entity_Dialogue

const TableSchema<Entity_ContentOpen::Param>& Entity_ContentOpen::Param::Columns() {
  static const auto s = TableSchema<Param>()
                            .Col("index", &Param::index)
                            .Col("catSlotNumber", &Param::catSlotNumber)
                            .Col("openStageIndex", &Param::openStageIndex);
  return s;
}

const TableSchema<Entity_Dialogue::Param>& Entity_Dialogue::Param::Columns() {
  static const auto s = TableSchema<Param>()
                            .Col("num", &Param::num)
                            .Col("DialogueBoxKo", &Param::DialogueBoxKo)
                            .Col("DialogueBoxEn", &Param::DialogueBoxEn);
  return s;
}

// ---- Entity_DialogueCutscene

const TableSchema<Entity_DialogueCutscene::Param>& Entity_DialogueCutscene::Param::Columns() {
  static const auto s = TableSchema<Param>()
                            .Col("num", &Param::num)
                            .Col("target", &Param::target)
                            .Col("text", &Param::text)
                            .Col("image", &Param::image)
                            .Col("group", &Param::group)
                            .Col("groupIdx", &Param::groupIdx);
  return s;
}

// Returns copies, so callers may change the lines without touching the table; an unknown group
// gives an empty list.
std::vector<DialogueData> Entity_DialogueCutscene::GetDialogueDataByGroup(int group) const {
  std::vector<DialogueData> lines;
  for (const Sheet& sheet : sheets)
    for (const Param& p : sheet.list)
      if (p.group == group) lines.push_back({p.num, p.target, p.text, p.image, p.group, p.groupIdx});
  // The stable sort keeps sheet and row order among equal groupIdx values: lines A(2), B(1), C(1)
  // come out as B, C, A.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const DialogueData& a, const DialogueData& b) { return a.groupIdx < b.groupIdx; });
  return lines;
}

// Case matters here, unlike in the stage sheet lookup.
const Entity_DialogueCutscene::Sheet* Entity_DialogueCutscene::GetSheetByName(std::string_view name) const {
  for (const Sheet& s : sheets)
    if (s.name == name) return &s;
  return nullptr;
}
