/*
 * Maps the reward-related tables to their columns and turns reward text into records that code can
 * use. The Columns() functions describe the raw cells, while the ParseReward family fills the
 * fields declared as Derived from the text fields of the same row, so the text must be loaded
 * before parsing and the parse must run before those fields are read. Missions and reward
 * descriptions are instead looked up through dictionaries that the first query builds from the
 * sheets and later queries reuse.
 */
#include "foundation/tables/RewardTables.h"

#include <charconv>

#include "engine/base/TextFormat.h"
#include "foundation/EnumNames.h"
#include "foundation/tables/TableEnums.h"
#include "foundation/tables/TableLanguage.h"

namespace E = TableEnumCount;
using engine::Log::Error;

// ---- missions

const TableSchema<Entity_Mission::Param>& Entity_Mission::Param::Columns() {
  // Built on the first call and shared by all later ones, as in the other Columns() functions
  // here.
  static const auto s = TableSchema<Param>()
                            .Col("index", &Param::index)
                            .Col("kname", &Param::kname)
                            .Col("missionKey", &Param::missionKey)
                            .Enum("missionType", &Param::missionType, E::MissionType)
                            .Col("missionStartCount", &Param::missionStartCount)
                            .Col("missionCount", &Param::missionCount)
                            .Enum("rewardType", &Param::rewardType, E::RewardType)
                            .Col("rewardValue", &Param::rewardValue)
                            .Col("missionDesc", &Param::missionDesc)
                            .Col("limitStage", &Param::limitStage)
                            .Col("pointer", &Param::pointer)
                            .Enum("missionProgressType", &Param::missionProgressType, E::MissionProgressType)
                            .Enum("contentType", &Param::contentType, E::ContentType)
                            .Col("missionDescEn", &Param::missionDescEn);
  return s;
}
const std::string& Entity_Mission::Param::MissionDesc() const { return TableLanguage::Pick(missionDesc, missionDescEn); }

// Rebuilds the content type lookup from scratch over all sheets. GetMissionIndexByContentType
// calls it only while dictBuilt_ is false, so rows changed after the first lookup stay unseen
// until this runs again.
void Entity_Mission::InitDict() const {
  contentTypeToIndexDict_.clear();
  for (const Sheet& sheet : sheets)
    for (const Param& p : sheet.list) {
      // Missions tied to no content share the None value; indexing them would report each one
      // after the first as a duplicate.
      if (p.contentType == TableEnumValue::ContentTypeNone) continue;
      // emplace leaves an existing entry alone, so the earliest row wins: if indexes 3 and 8 carry
      // the same content type, 3 stays and 8 is only logged.
      auto [it, added] = contentTypeToIndexDict_.emplace(p.contentType, p.index);
      if (!added)
        Error(engine::Format("중복된 ContentType: {0} (기존 Index: {1}, 새 Index: {2})",
                             EnumToString(static_cast<Dev::ContentType>(p.contentType)), it->second,
                             p.index));
    }
  dictBuilt_ = true;
}

// Gives the mission's index column, not its position in the sheet. A content type without a row,
// None included, is logged and yields nullopt, so callers must check the result.
std::optional<int> Entity_Mission::GetMissionIndexByContentType(int contentType) const {
  if (!dictBuilt_) InitDict();
  auto it = contentTypeToIndexDict_.find(contentType);
  if (it != contentTypeToIndexDict_.end()) return it->second;
  Error(engine::Format("해당 ContentType({0})에 대응되는 미션 인덱스가 없습니다. 테이블 버그임",
                       EnumToString(static_cast<Dev::ContentType>(contentType))));
  return std::nullopt;
}

// ---- achievements

const TableSchema<Entity_Achievement::Param>& Entity_Achievement::Param::Columns() {
  static const auto s = TableSchema<Param>()
                            .Col("index", &Param::index)
                            .Col("kname", &Param::kname)
                            .Col("achievementDesc", &Param::achievementDesc)
                            .Col("achievementDescEn", &Param::achievementDescEn)
                            .Col("achievementKey", &Param::achievementKey)
                            .Col("achievementCount", &Param::achievementCount)
                            .Col("reward", &Param::reward)
                            .Derived("achReward", &Param::achReward);
  return s;
}
const std::string& Entity_Achievement::Param::Kname() const { return TableLanguage::Pick(kname, achievementDescEn); }

void Entity_Achievement::Param::ParseReward() {
  // Cleared before the empty check, so parsing a row again neither appends to the old records nor
  // keeps them when the text has become empty.
  achReward.clear();
  if (reward.empty()) return;
  std::string why;
  if (!ParseRecordList(reward, achReward, why)) Error("Achievement reward does not parse: " + why);
}

// ---- pass

const TableSchema<EntityPass::Param>& EntityPass::Param::Columns() {
  static const auto s = TableSchema<Param>()
                            .Col("index", &Param::index)
                            .Col("kname", &Param::kname)
                            .Col("achievementDesc", &Param::achievementDesc)
                            .Col("passDesc", &Param::passDesc)
                            .Col("passDescEn", &Param::passDescEn)
                            .Enum("passAchType", &Param::passAchType, E::PassAchType)
                            .Col("achievementCount", &Param::achievementCount)
                            .Col("freeReward", &Param::freeReward)
                            .Col("passReward", &Param::passReward)
                            .Derived("freeRewardData", &Param::freeRewardData)
                            .Derived("passRewardData", &Param::passRewardData);
  return s;
}
const std::string& EntityPass::Param::PassDesc() const { return TableLanguage::Pick(passDesc, passDescEn); }

// Each side holds a single record, not a list, and the two are parsed independently: a bad free
// reward is logged and the pass reward is still read. An empty text is valid and leaves that side
// at its default.
void EntityPass::Param::ParseReward() {
  std::string why;
  freeRewardData = {};
  passRewardData = {};
  if (!freeReward.empty() && !ParseRecord(freeReward, freeRewardData, why)) Error("Pass free reward does not parse: " + why);
  if (!passReward.empty() && !ParseRecord(passReward, passRewardData, why)) Error("Pass reward does not parse: " + why);
}

// ---- rank rewards, attendance

const TableSchema<EntityRankReward::Param>& EntityRankReward::Param::Columns() {
  // The reward column has no Derived counterpart in this schema, so it is described only as text.
  static const auto s = TableSchema<Param>()
                            .Col("index", &Param::index)
                            .Col("rankMin", &Param::rankMin)
                            .Col("rankMax", &Param::rankMax)
                            .Col("reward", &Param::reward);
  return s;
}

const TableSchema<Entity_Attendance::Param>& Entity_Attendance::Param::Columns() {
  static const auto s = TableSchema<Param>()
                            .Col("index", &Param::index)
                            .Col("reward", &Param::reward)
                            .Derived("dailyReward", &Param::dailyReward);
  return s;
}

// The text is parsed as a list although a day has one reward; only the first record is kept. Empty
// text, a failed parse or an empty list all leave dailyReward at its default, and only the failed
// parse is logged.
void Entity_Attendance::Param::ParseReward() {
  dailyReward = {};
  if (reward.empty()) return;
  std::vector<DailyReward> list;
  std::string why;
  if (!ParseRecordList(reward, list, why)) return Error("Attendance reward does not parse: " + why);
  if (!list.empty()) dailyReward = list.front();
}

// ---- chapter and level rewards

const TableSchema<ChaterReward>& ChaterReward::Columns() {
  static const auto s = TableSchema<ChaterReward>()
                            .Enum("type", &ChaterReward::type, E::RewardType)
                            .Col("count", &ChaterReward::count)
                            .Col("itemName", &ChaterReward::itemName);
  return s;
}

// Here type counts in EStatType, whereas ChaterReward uses RewardType, so the same number means
// different things in the two records of a chapter row.
const TableSchema<LvReward>& LvReward::Columns() {
  static const auto s = TableSchema<LvReward>()
                            .Enum("type", &LvReward::type, E::EStatType)
                            .Col("value", &LvReward::value);
  return s;
}

const TableSchema<Entity_chapterReward::Param>& Entity_chapterReward::Param::Columns() {
  static const auto s = TableSchema<Param>()
                            .Col("index", &Param::index)
                            .Col("kname", &Param::kname)
                            .Col("stageIndex", &Param::stageIndex)
                            .Col("reward", &Param::reward)
                            .Col("lvreward", &Param::lvreward)
                            .Derived("chaterReward", &Param::chaterReward)
                            .Derived("lvRewardList", &Param::lvRewardList);
  return s;
}

// Keeps only the first record of the list, like the attendance reward; further records in the text
// are parsed but dropped.
void Entity_chapterReward::Param::ParseReward() {
  chaterReward = {};
  if (reward.empty()) return;
  std::vector<ChaterReward> list;
  std::string why;
  if (!ParseRecordList(reward, list, why)) return Error("Chapter reward does not parse: " + why);
  if (!list.empty()) chaterReward = list.front();
}

// Unlike ParseReward, this keeps the whole list, since a chapter may grant several stats. The two
// methods read separate columns and can run in either order.
void Entity_chapterReward::Param::ParseLvReward() {
  lvRewardList.clear();
  if (lvreward.empty()) return;
  std::string why;
  if (!ParseRecordList(lvreward, lvRewardList, why)) {
    // A failed parse must not leave part of the list behind, so the row grants either all its
    // stats or none.
    lvRewardList.clear();
    Error("LvReward 파싱 실패: " + why + "\n원본: " + lvreward);
  }
}

// ---- scout

const TableSchema<ScoutRewards>& ScoutRewards::Columns() {
  static const auto s = TableSchema<ScoutRewards>().Col("RewardTypes", &ScoutRewards::RewardTypes);
  return s;
}

const TableSchema<Entity_Scout::Param>& Entity_Scout::Param::Columns() {
  static const auto s = TableSchema<Param>()
                            .Col("index", &Param::index)
                            .Col("kname", &Param::kname)
                            .Col("desc", &Param::desc)
                            .Col("openStageIndex", &Param::openStageIndex)
                            .Col("searchTime", &Param::searchTime)
                            .Col("rewardType", &Param::rewardType)
                            .Col("typeCount", &Param::typeCount)
                            .Col("typeProbability", &Param::typeProbability)
                            .Col("rewardCount", &Param::rewardCount)
                            .Col("rewardProbability", &Param::rewardProbability)
                            .Derived("scoutRewards", &Param::scoutRewards);
  return s;
}

// Reads rewardType as comma-separated RewardType numbers, all or nothing: "1, 5" gives {1, 5},
// while one bad item empties the list and returns false. Nothing is logged here, so the caller has
// to act on the result. Empty text returns true with no types.
bool Entity_Scout::Param::ParseRewardTypes() {
  scoutRewards = {};
  std::string_view rest = rewardType;
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    // Without a comma, find gives npos and substr takes everything left, which makes this the last
    // item.
    std::string_view item = rest.substr(0, comma);
    // Skipping past the comma shortens rest on every pass, so the loop ends. A final comma leaves
    // rest empty and is accepted, as in "1,5,".
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    int n = 0;
    auto [p, ec] = std::from_chars(item.data(), item.data() + item.size(), n);
    // Rejects an empty item such as the middle one of "1,,5", trailing characters as in "5x", and
    // numbers outside 0 to E::RewardType - 1.
    if (ec != std::errc{} || p != item.data() + item.size() || n < 0 || n >= E::RewardType) {
      scoutRewards = {};
      return false;
    }
    scoutRewards.RewardTypes.push_back(n);
  }
  return true;
}

// ---- reward descriptions

const TableSchema<Entity_RewardDesc::Param>& Entity_RewardDesc::Param::Columns() {
  static const auto s = TableSchema<Param>()
                            .Col("num", &Param::num)
                            .Col("title", &Param::title)
                            .Col("desc", &Param::desc)
                            .Col("descEn", &Param::descEn)
                            .Enum("rewardType", &Param::rewardType, E::RewardType);
  return s;
}

// Stores both language texts for each reward type; the first row of a type wins and later ones are
// ignored without a log. Rows of type None are left out, so asking for None counts as not found.
void Entity_RewardDesc::InitDict() const {
  for (const Sheet& sheet : sheets)
    for (const Param& p : sheet.list)
      if (p.rewardType != TableEnumValue::RewardTypeNone) rewardDescDict_.emplace(p.rewardType, std::pair{p.desc, p.descEn});
  dictBuilt_ = true;
}

// Builds the dictionary on first use. A type without a row is logged and gives nullopt, which
// differs from a row whose text is empty.
std::optional<std::string> Entity_RewardDesc::GetDesc(int rewardType) const {
  if (!dictBuilt_) InitDict();
  auto it = rewardDescDict_.find(rewardType);
  if (it == rewardDescDict_.end()) {
    Error("No reward description for reward type " + std::to_string(rewardType));
    return std::nullopt;
  }
  // The language is chosen on each call, not when the dictionary is built, so the cached pairs
  // need no rebuild for another language.
  return TableLanguage::Pick(it->second.first, it->second.second);
}
