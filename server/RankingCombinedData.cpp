/*
 * Turns ranking JSON into plain structs, all or nothing. ParseObject parses the text and hands the
 * object to a fill function, which works down through the Take helpers and the Read overloads. A
 * missing or null member is skipped and keeps its default, while a wrong type throws from any
 * depth. ParseObject catches that and drops the partly filled document, so callers get either a
 * complete result or nullopt.
 */
#include "server/RankingCombinedData.h"

#include <nlohmann/json.hpp>

namespace {
using nlohmann::json;

// Declared ahead of the templates because their Read calls depend on T: the overloads must be
// visible where the templates are defined, as argument-dependent lookup does not search an unnamed
// namespace.
void Read(const json& j, ObscuredValue& v);
void Read(const json& j, ItemLevels& l);
void Read(const json& j, RankingPlayerData& p);
void Read(const json& j, PetSlotInfo& s);
void Read(const json& j, PetSlotRankingPlayerData& p);
void Read(const json& j, StageRankEntry& e);

// Reads a member when present (and not null); a member of another type throws, failing the document.
template <class T>
void Take(const json& j, const char* name, T& out) {
  auto it = j.find(name);
  // The library converts between number kinds, so 3.7 reads into an int as 3, while the string "3"
  // throws.
  if (it != j.end() && !it->is_null()) out = it->get<T>();
}

void Read(const json& j, ObscuredValue& v) {
  Take(j, "value", v.value);
  Take(j, "type", v.type);
}

void Read(const json& j, ItemLevels& l) {
  Take(j, "sword", l.sword);
  Take(j, "hat", l.hat);
  Take(j, "robe", l.robe);
  Take(j, "top", l.top);
  Take(j, "bottom", l.bottom);
  Take(j, "gloves", l.gloves);
  Take(j, "shoes", l.shoes);
}

template <class T>
void TakeObject(const json& j, const char* name, T& out) {
  auto it = j.find(name);
  if (it == j.end() || it->is_null()) return;
  // Checked by hand because find on a non-object simply finds nothing: a number here would
  // otherwise pass as an object with all defaults. The library's own exception type is used so
  // that ParseObject catches it.
  if (!it->is_object()) throw json::type_error::create(302, std::string(name) + " must be an object", &j);
  Read(*it, out);
}

// Overload for optional members: absent or null stays nullopt, while an empty object {} gives a
// present value with defaults. The inner call picks the plain overload, since *out is no longer an
// optional.
template <class T>
void TakeObject(const json& j, const char* name, std::optional<T>& out) {
  auto it = j.find(name);
  if (it == j.end() || it->is_null()) return;
  out.emplace();
  TakeObject(j, name, *out);
}

template <class T>
void TakeList(const json& j, const char* name, std::vector<T>& out) {
  auto it = j.find(name);
  if (it == j.end() || it->is_null()) return;
  if (!it->is_array()) throw json::type_error::create(302, std::string(name) + " must be an array", &j);
  for (const auto& e : *it) {
    if (!e.is_object()) throw json::type_error::create(302, std::string(name) + " holds a non-object", &j);
    // Appends the element first and reads into it in place; if the read throws, the half-read
    // element goes with the whole document.
    Read(e, out.emplace_back());
  }
}

void Read(const json& j, RankingPlayerData& p) {
  Take(j, "rank", p.rank);
  Take(j, "playFabId", p.playFabId);
  Take(j, "displayName", p.displayName);
  TakeObject(j, "costume", p.costume);
  TakeObject(j, "equip", p.equip);
  TakeObject(j, "itemLevels", p.itemLevels);
  Take(j, "statisticValue", p.statisticValue);
}

void Read(const json& j, PetSlotInfo& s) {
  Take(j, "slotIndex", s.slotIndex);
  Take(j, "petGroupIdx", s.petGroupIdx);
  Take(j, "petGradeIdx", s.petGradeIdx);
  Take(j, "level", s.level);
}

void Read(const json& j, PetSlotRankingPlayerData& p) {
  Take(j, "rank", p.rank);
  Take(j, "playFabId", p.playFabId);
  Take(j, "displayName", p.displayName);
  Take(j, "statisticValue", p.statisticValue);
  TakeList(j, "petSlots", p.petSlots);
}

void Read(const json& j, StageRankEntry& e) {
  Take(j, "PlayFabId", e.PlayFabId);
  Take(j, "DisplayName", e.DisplayName);
  Take(j, "Rank", e.Rank);
  Take(j, "Score", e.Score);
}

// Shared by both top-100 documents, which have the same header; the type of `players` selects the
// Read overload for the entries.
template <class Doc>
void ReadHeader(const json& j, Doc& d) {
  Take(j, "totalPlayers", d.totalPlayers);
  Take(j, "updatedAt", d.updatedAt);
  Take(j, "successfulBatches", d.successfulBatches);
  Take(j, "failedBatches", d.failedBatches);
  TakeList(j, "players", d.players);
}

// Parses an object document with `fill`; any fault gives nullopt.
template <class Doc, class Fill>
std::optional<Doc> ParseObject(std::string_view text, Fill fill) {
  // With exceptions switched off, bad JSON comes back as a discarded value, so only the typed
  // reads need the try block.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  try {
    Doc d;
    fill(j, d);
    return d;
  } catch (const json::exception&) {
    return std::nullopt;
  }
}
}  // namespace

std::optional<RankingCombinedData> RankingCombinedData::Parse(std::string_view text) {
  return ParseObject<RankingCombinedData>(text, [](const json& j, RankingCombinedData& d) { ReadHeader(j, d); });
}

std::optional<PetSlotRankingCombinedData> PetSlotRankingCombinedData::Parse(std::string_view text) {
  return ParseObject<PetSlotRankingCombinedData>(text,
                                                 [](const json& j, PetSlotRankingCombinedData& d) { ReadHeader(j, d); });
}

std::optional<Top3Wrapper> Top3Wrapper::Parse(std::string_view text) {
  // ParseObject accepts only objects, hence the wrapping: [{"Rank":1}] becomes
  // {"list":[{"Rank":1}]}. Empty text becomes {"list":}, which does not parse and gives nullopt,
  // while the text null gives an empty list.
  std::string wrapped = "{\"list\":" + std::string(text) + "}";
  return ParseObject<Top3Wrapper>(wrapped, [](const json& j, Top3Wrapper& d) { TakeList(j, "list", d.list); });
}
