#include "backend/inventory/Inventory.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>
#include <map>
#include <set>

#include "backend/ApiError.h"
#include "backend/Clock.h"
#include "backend/content/HostedTables.h"
#include "backend/inventory/Catalog.h"
#include "backend/routes/JsonParse.h"
#include "backend/routes/UserDataRules.h"
#include "engine/base/Crypto.h"

namespace backend {
namespace {
using nlohmann::json;
using nlohmann::ordered_json;

constexpr size_t kMaxItemsPerGrant = 100;
constexpr size_t kMaxCustomPairs = 16;
constexpr size_t kMaxCustomBytes = 256;
constexpr int64_t kDayMs = 24 * 3600 * 1000;
constexpr int64_t kServerDayOffsetMs = 9 * 3600 * 1000;  // the server day runs in Korean time
constexpr const char* kAdRootKey = "AD";                  // the ad products' day counts
constexpr const char* kAttendanceKey = "Attendance";      // the attendance card's days, root and entry key
constexpr int kAttendanceDays = 7;                        // days of one card

[[noreturn]] void Invalid(const std::string& message) { throw ApiError(ErrorCode::InvalidParams, message); }

std::string NewInstanceId() { return engine::RandomHex(8); }

// ---- parameter reads

const json& Field(const json& p, const char* name) {
  static const json kNull;
  auto it = p.find(name);
  return it == p.end() ? kNull : *it;
}

std::string Id(const json& v, const char* what) {
  if (!v.is_string() || !IsPlainId(v.get<std::string>()))
    Invalid(std::string(what) + " must be 1 to 64 printable bytes without spaces");
  return v.get<std::string>();
}

std::vector<std::string> IdList(const json& v, const char* what) {
  if (v.is_null()) Invalid(std::string(what) + " is required");
  if (!v.is_array()) Invalid(std::string(what) + " must be a list of item ids");
  if (v.size() > kMaxItemsPerGrant) Invalid(std::string(what) + " holds more than 100 ids");
  std::vector<std::string> out;
  for (const auto& id : v) out.push_back(Id(id, what));
  return out;
}

// "CustomDatas": item id -> {key: text}, every item id among the granted ones, bounded.
std::map<std::string, json> CustomDatasOf(const json& v, const std::vector<std::string>& itemIds) {
  std::map<std::string, json> out;
  if (v.is_null()) return out;
  if (!v.is_object()) Invalid("CustomDatas must map item ids to custom data");
  if (v.size() > kMaxItemsPerGrant) Invalid("CustomDatas holds more than 100 entries");
  std::set<std::string> granted(itemIds.begin(), itemIds.end());
  for (const auto& [id, pairs] : v.items()) {
    if (!granted.count(id)) Invalid("CustomDatas names " + id + ", which is not granted");
    if (!pairs.is_object()) Invalid("the custom data of " + id + " must be an object of texts");
    if (pairs.size() > kMaxCustomPairs) Invalid("the custom data of " + id + " holds more than 16 pairs");
    for (const auto& [k, text] : pairs.items()) {
      if (!text.is_string()) Invalid("the custom data of " + id + " must be an object of texts");
      if (k.empty() || k.size() > kMaxCustomBytes || text.get<std::string>().size() > kMaxCustomBytes)
        Invalid("a custom data key or value of " + id + " is empty or longer than 256 bytes");
    }
    if (!pairs.empty()) out[id] = pairs;
  }
  return out;
}

// Instances for the ids in order: a bundle's own instance (listing its parts), then one per part.
std::vector<ItemInstanceRecord> Expand(const std::vector<std::string>& ids, const CatalogSnapshot& catalog,
                                       const std::map<std::string, json>& customData, int64_t nowMs) {
  std::vector<ItemInstanceRecord> out;
  auto instanceOf = [&](const CatalogItemRecord& item) {
    ItemInstanceRecord r;
    r.instanceId = NewInstanceId();
    r.itemId = item.itemId;
    r.grantedMs = nowMs;
    if (item.usageSeconds) r.expiresMs = nowMs + *item.usageSeconds * 1000;
    return r;
  };
  for (const auto& id : ids) {
    const CatalogItemRecord& item = catalog.Find(id);
    ItemInstanceRecord top = instanceOf(item);
    if (auto it = customData.find(id); it != customData.end()) top.customData = it->second.dump();
    top.bundleContents = item.bundle;
    std::string parent = top.instanceId;
    out.push_back(std::move(top));
    for (const auto& part : item.bundle) {
      ItemInstanceRecord r = instanceOf(catalog.Find(part));
      r.bundleParent = parent;
      out.push_back(std::move(r));
    }
  }
  return out;
}

// A goods amount: a finite decimal number from 0, in plain or exponent form.
std::optional<double> Amount(const std::string& text) {
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v < 0) return std::nullopt;
  return v;
}

[[noreturn]] void Refuse(const std::string& item, const std::string& rule, const std::string& detail) {
  throw ApiError(ErrorCode::GrantRefused, rule + ": " + item + " " + detail);
}

// What a content row pays: its reward type number and count.
struct RowReward {
  int type = -1;
  double count = 0;
};

std::optional<RowReward> RewardOf(const json& reward) {
  if (!reward.is_object() || !reward.contains("type") || !reward["type"].is_number_integer() ||
      !reward.contains("count") || !reward["count"].is_number())
    return std::nullopt;
  return RowReward{reward["type"].get<int>(), reward["count"].get<double>()};
}

bool IsDate(const std::string& text) {  // yyyy-MM-dd
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

// The content row a grant id names for this player, and what it pays; none when it names no row of `kinds`.
//   "{player}-chapter-{index}", "{player}-level-{index}": the row of that `index` in the chapter or level sheet;
//   "{player}-attendance-{yyyy-MM-dd}": the attendance card's row of the day the server counted on that date.
std::optional<RowReward> NamedRow(Storage& storage, HostedTables& tables, const std::set<std::string>& kinds,
                                  const std::string& player, const std::string& grantId) {
  if (!grantId.starts_with(player + "-")) return std::nullopt;
  const std::string rest = grantId.substr(player.size() + 1);
  const size_t dash = rest.find('-');
  if (dash == std::string::npos) return std::nullopt;
  const std::string kind = rest.substr(0, dash), key = rest.substr(dash + 1);
  if (!kinds.count(kind)) return std::nullopt;
  if (kind == "chapter" || kind == "level") {
    int index = -1;
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
    if (key.empty() || ec != std::errc() || end != key.data() + key.size() || index < 0) return std::nullopt;
    const json* rows = tables.Rows("Entity_chapterReward", kind == "chapter" ? 0 : 1);
    if (!rows) return std::nullopt;
    for (const auto& row : *rows)
      if (row.is_object() && row.value("index", -1) == index && row.contains("chaterReward"))
        return RewardOf(row["chaterReward"]);
    return std::nullopt;
  }
  // The day is counted by the server entry "Attendance" before the grant: its lastTime is the date claimed
  // and its value the days of the card claimed, so the row is value - 1.
  if (!IsDate(key)) return std::nullopt;
  const json* rows = tables.Rows("Entity_Attendance", 0);
  auto data = storage.GetUserData(player, {"Attendance"});
  if (!rows || data.empty()) return std::nullopt;
  const json map = json::parse(data.front().value, nullptr, false);
  if (!map.is_object() || !map.contains("Attendance") || !map["Attendance"].is_object()) return std::nullopt;
  const json& entry = map["Attendance"];
  if (entry.value("lastTime", json()) != key || !entry.contains("value") || !entry["value"].is_number_integer())
    return std::nullopt;
  const int64_t day = entry["value"].get<int64_t>();
  if (day < 1 || static_cast<size_t>(day) > rows->size() || !(*rows)[day - 1].is_object()) return std::nullopt;
  return RewardOf((*rows)[day - 1].value("dailyReward", json()));
}

// What the ranking reward row of the player's live place (1-based) on the statistic pays first: the first
// reward of the hosted "EntityRankReward" row whose band holds the place. None without a place or such a row.
struct RankReward {
  std::string type;
  double count = 0;
};
std::optional<RankReward> RankRowOf(Storage& storage, HostedTables& tables, const std::string& statistic,
                                    const std::string& player) {
  const std::optional<int64_t> position = storage.QueryStatisticPosition(statistic, player);
  const json* rows = tables.Rows("EntityRankReward", 0);
  if (!position || !rows || !rows->is_array()) return std::nullopt;
  const int64_t place = *position + 1;
  for (const json& row : *rows) {
    if (!row.is_object() || !row.value("rankMin", json()).is_number_integer() ||
        !row.value("rankMax", json()).is_number_integer())
      continue;
    if (place < row["rankMin"].get<int64_t>() || place > row["rankMax"].get<int64_t>()) continue;
    const json reward = json::parse(row.value("reward", std::string()), nullptr, false);
    if (!reward.is_array() || reward.empty() || !reward[0].is_object()) return std::nullopt;
    const json& first = reward[0];
    if (!first.value("type", json()).is_string() || !first.value("count", json()).is_number()) return std::nullopt;
    return RankReward{first["type"].get<std::string>(), first["count"].get<double>()};
  }
  return std::nullopt;
}

// The most a stage-bound grant may pay this player: floor(column x times) of the hosted stage table's row of
// the player's "StageRank" stage (1 without one; the last row past the table), `times` a hosted game setting.
// None when the table, the row's column or the setting does not read.
std::optional<double> StageCapOf(Storage& storage, HostedTables& tables, const GrantPolicy::StageBound& bound,
                                 const std::string& player) {
  const json* stages = tables.Rows("Entity_Stage", 0);
  if (!stages || !stages->is_array() || stages->empty()) return std::nullopt;
  const int64_t stage = std::max<int64_t>(0, storage.QueryStatisticValue("StageRank", player).value_or(1));
  const json& row = (*stages)[std::min<size_t>(static_cast<size_t>(stage), stages->size() - 1)];
  if (!row.is_object() || !row.value(bound.column, json()).is_number()) return std::nullopt;
  std::optional<double> times;
  for (size_t sheet = 0; !times; ++sheet) {
    const json* settings = tables.Rows("Entity_GlobalConfig", sheet);
    if (!settings) break;
    for (const json& s : *settings)
      if (s.is_object() && s.value("name", std::string()) == bound.times && s.value("value", json()).is_string())
        times = Amount(s["value"].get<std::string>());
  }
  if (!times) return std::nullopt;
  return std::floor(row[bound.column].get<double>() * *times);
}

// The item's policy for this function and custom data; the caps go to the storage's transaction. `namedRow`
// finds the content row the grant id names, for a policy bounded by rows.
void Police(const CatalogItemRecord& item, const GrantPolicy* policy, const std::string& function, const json* custom,
            int count, int64_t day, const std::function<std::optional<RowReward>(const std::set<std::string>&)>& namedRow,
            const std::function<std::optional<RankReward>(const std::string&)>& rankRow,
            const std::function<std::optional<double>(const GrantPolicy::StageBound&)>& stageCap, std::vector<GrantCap>& caps) {
  if (!policy) Refuse(item.itemId, "policy", "is not granted by the game's functions");
  const GrantPolicy& p = *policy;
  if (!p.functions.count(function)) Refuse(item.itemId, "function", "is not granted by " + function);
  std::string type;
  std::optional<double> amount;
  if (custom) {
    for (const auto& [k, v] : custom->items())
      if (!p.customKeys.count(k)) Refuse(item.itemId, "customKey", "may not carry " + k);
    bool goods = custom->contains("GoodsType") || custom->contains("GoodsValue");
    if (goods) {
      json base = item.customData.empty() ? json::object() : json::parse(item.customData, nullptr, false);
      auto text = [&](const char* key) {
        if (custom->contains(key)) return (*custom)[key].get<std::string>();
        return base.is_object() && base.contains(key) ? base[key].get<std::string>() : std::string();
      };
      type = text("GoodsType");
      auto cap = p.goodsTypes.find(type);
      if (cap == p.goodsTypes.end()) Refuse(item.itemId, "goodsType", "may not carry the goods " + type);
      amount = Amount(text("GoodsValue"));
      if (!amount) Refuse(item.itemId, "goodsValue", "carries an amount that is not a number from 0");
      if (*amount > cap->second)
        Refuse(item.itemId, "goodsValue", "may carry at most " + json(cap->second).dump() + " " + type);
    }
  }
  if (!p.rows.empty()) {
    // Paid from the content: one row a grant, named by the grant id (which is kept, so a row pays once),
    // with exactly that row's goods and amount.
    if (count != 1) Refuse(item.itemId, "row", "pays one content row a grant");
    std::optional<RowReward> row = namedRow(p.rows);
    if (!row) Refuse(item.itemId, "row", "needs a grant id that names a content row the player may claim");
    auto goods = p.rowGoods.find(row->type);
    if (!amount || goods == p.rowGoods.end() || goods->second != type || *amount != row->count)
      Refuse(item.itemId, "row", "must carry what its content row pays");
  }
  if (!p.byRank.empty()) {
    // Paid by the live place: the goods of that place's first reward, at most its count.
    std::optional<RankReward> rank = rankRow(p.byRank);
    if (!rank) Refuse(item.itemId, "rank", "needs a place on " + p.byRank + " that a ranking reward row pays");
    if (!amount || type != rank->type || *amount * count > rank->count)
      Refuse(item.itemId, "rank", "may carry at most the " + json(rank->count).dump() + " " + rank->type + " of the place");
  }
  if (p.byStage) {
    // Grows with the stage the player has reached, which the server keeps as "StageRank".
    std::optional<double> most = stageCap(*p.byStage);
    if (!most) Refuse(item.itemId, "stage", "has no stage row to bound it");
    if (!amount || *amount > *most)
      Refuse(item.itemId, "stage", "may carry at most " + json(*most).dump() + " " + type + " at the player's stage");
  }
  if (p.perDay > 0 && count > p.perDay) Refuse(item.itemId, "perDay", "may be granted " + std::to_string(p.perDay) + " a day");
  if (p.total > 0 && count > p.total) Refuse(item.itemId, "total", "may be granted " + std::to_string(p.total) + " in all");
  if (p.perDay > 0 || p.total > 0) caps.push_back({item.itemId, day, count, p.perDay, p.total});
}

// A shop product is granted once a purchase the server counted: in all no more often than "serverTotal" of its
// "Shop" entry, checked in the grant's transaction (purchases only ever grow).
void CapByPurchases(Storage& storage, const std::string& player, const std::string& id, int count, int64_t day,
                    std::vector<GrantCap>& caps) {
  int64_t purchases = 0;
  auto data = storage.GetUserData(player, {"Shop"});
  if (!data.empty()) {
    const json map = json::parse(data.front().value, nullptr, false);
    if (map.is_object() && map.contains(id) && map[id].is_object() && map[id].contains("serverTotal") &&
        map[id]["serverTotal"].is_number_integer())
      purchases = map[id]["serverTotal"].get<int64_t>();
  }
  if (purchases < 1 || purchases > std::numeric_limits<int>::max())
    Refuse(id, "shop", "is granted only after a purchase");
  for (GrantCap& cap : caps)
    if (cap.itemId == id) {
      cap.total = cap.total > 0 ? std::min(cap.total, static_cast<int>(purchases)) : static_cast<int>(purchases);
      return;
    }
  caps.push_back({id, day, count, 0, static_cast<int>(purchases)});
}

json GrantAnswer(const std::vector<ItemInstanceRecord>& items) { return {{"ItemGrantResults", InventoryJson(items)}}; }

json Commit(Storage& storage, GrantBatch& batch) {
  json answer = GrantAnswer(batch.items);
  batch.resultJson = answer.dump();
  GrantResult r = storage.GrantItems(batch);
  switch (r.outcome) {
    case GrantOutcome::Granted: return answer;
    case GrantOutcome::Repeated: return json::parse(r.resultJson);
    case GrantOutcome::AccountDeleted: throw ApiError(ErrorCode::AccountDeleted, "the account is being deleted");
    case GrantOutcome::DailyCapReached: Refuse(r.cappedItem, "perDay", "has reached its count for this server day");
    case GrantOutcome::TotalCapReached: Refuse(r.cappedItem, "total", "has reached its count");
  }
  throw ApiError(ErrorCode::InternalError, "unknown grant outcome");
}

int64_t ToSeconds(int64_t ms) { return ms / 1000; }
}  // namespace

// ---- answers ------------------------------------------------------------------------------------------------

int64_t ServerDay(int64_t nowMs) { return (nowMs + kServerDayOffsetMs) / kDayMs; }

json ItemJson(const ItemInstanceRecord& item) {
  json j = {{"ItemId", item.itemId}, {"ItemInstanceId", item.instanceId}, {"CatalogVersion", kCatalogVersion},
            {"PurchaseDate", FormatUtc(item.grantedMs)}};
  if (item.customData) j["CustomData"] = json::parse(*item.customData, nullptr, false);
  if (item.bundleParent) j["BundleParent"] = *item.bundleParent;
  if (!item.bundleContents.empty()) j["BundleContents"] = item.bundleContents;
  if (item.expiresMs) j["Expiration"] = FormatUtc(*item.expiresMs);
  return j;
}

json InventoryJson(const std::vector<ItemInstanceRecord>& items) {
  json list = json::array();
  for (const auto& i : items) list.push_back(ItemJson(i));
  return list;
}

json CatalogJson(const std::vector<CatalogItemRecord>& items, bool withPolicy) {
  json list = json::array();
  for (const auto& i : items) {
    json j = {{"ItemId", i.itemId}, {"DisplayName", i.displayName}, {"CustomData", i.customData},
              {"CatalogVersion", kCatalogVersion}};
    if (!i.bundle.empty()) j["Bundle"] = {{"BundledItems", i.bundle}};
    if (i.usageSeconds) j["UsagePeriodSeconds"] = *i.usageSeconds;
    if (withPolicy && !i.policy.empty()) {
      json policy = json::parse(i.policy);
      if (policy.contains("store")) {
        j["store"] = policy["store"];
        policy.erase("store");
      }
      j["grant"] = std::move(policy);
    }
    list.push_back(std::move(j));
  }
  return {{"Catalog", list}};
}

// ---- grants -------------------------------------------------------------------------------------------------

json RunGrantFunction(Storage& storage, const CatalogSnapshot& catalog, HostedTables& tables, const std::string& function,
                      const std::string& sessionPlayer, const json& p, int64_t nowMs) {
  const json& named = Field(p, "PlayFabId");
  if (!named.is_string()) Invalid("PlayFabId is required");
  if (named.get<std::string>() != sessionPlayer)
    throw ApiError(ErrorCode::NotAuthorized, "a player may only grant to their own account");
  if (const json& v = Field(p, "CatalogVersion"); !v.is_null() && v != kCatalogVersion)
    Invalid(std::string("CatalogVersion must be ") + kCatalogVersion);
  if (const json& a = Field(p, "Annotation"); !a.is_null() && (!a.is_string() || a.get<std::string>().size() > 256))
    Invalid("Annotation must be a text of at most 256 bytes");
  std::vector<std::string> ids = IdList(Field(p, "ItemIds"), "ItemIds");
  const json& datas = Field(p, "CustomDatas");
  if (function == "grantItemsToUser" && !datas.is_null()) Invalid("grantItemsToUser carries no custom data");
  std::map<std::string, json> custom = CustomDatasOf(datas, ids);
  GrantBatch batch;
  batch.playerId = sessionPlayer;
  batch.nowMs = nowMs;
  if (const json& g = Field(p, "GrantId"); !g.is_null()) batch.grantId = Id(g, "GrantId");
  std::map<std::string, int> counts;
  for (const auto& id : ids) ++counts[id];
  int64_t day = ServerDay(nowMs);
  auto namedRow = [&](const std::set<std::string>& kinds) {
    return NamedRow(storage, tables, kinds, sessionPlayer, batch.grantId);
  };
  auto rankRow = [&](const std::string& statistic) { return RankRowOf(storage, tables, statistic, sessionPlayer); };
  auto stageCap = [&](const GrantPolicy::StageBound& bound) { return StageCapOf(storage, tables, bound, sessionPlayer); };
  for (const auto& [id, count] : counts) {
    auto it = custom.find(id);
    Police(catalog.Find(id), catalog.Policy(id), function, it == custom.end() ? nullptr : &it->second, count, day,
           namedRow, rankRow, stageCap, batch.caps);
    if (catalog.Store(id)) CapByPurchases(storage, sessionPlayer, id, count, day, batch.caps);
  }
  batch.items = Expand(ids, catalog, custom, nowMs);
  return Commit(storage, batch);
}

json OperatorGrant(Storage& storage, const std::string& playerId, const std::vector<std::string>& itemIds,
                   const json& customDatas, int64_t nowMs) {
  std::vector<std::string> ids = IdList(json(itemIds), "ItemIds");
  GrantBatch batch;
  batch.playerId = playerId;
  batch.nowMs = nowMs;
  batch.items = Expand(ids, CatalogSnapshot(storage.GetCatalog()), CustomDatasOf(customDatas, ids), nowMs);
  return Commit(storage, batch);
}

// ---- root entries -------------------------------------------------------------------------------------------

std::string ChangeRootEntry(const std::optional<std::string>& current, const std::string& rootKey,
                            const std::string& entryKey, RootEntryMode mode, int32_t amount, const std::string& lastTime,
                            const RootEntryStep& step) {
  auto unreadable = [&] {
    return ApiError(ErrorCode::RootEntryUnreadable, "the stored text of " + rootKey + " is not an entry map");
  };
  ordered_json map = ordered_json::object();
  if (current) {
    // The stored-text reader decides what is readable (any depth the player stored is safe there); the map is
    // then read again in its stored order, which the rewrite keeps. Root maps are a few counters long.
    if (!ParseStoredJson(*current)) throw unreadable();
    map = ordered_json::parse(*current, nullptr, false);
    if (map.is_discarded()) throw unreadable();
    if (map.is_null()) map = ordered_json::object();
    if (!map.is_object()) throw unreadable();
  }
  auto it = map.find(entryKey);
  if (it == map.end()) {
    map[entryKey] = {{"value", 0}, {"lastTime", nullptr}, {"expireTime", nullptr}};
    it = map.find(entryKey);
  }
  ordered_json& entry = *it;
  if (!entry.is_object()) throw unreadable();
  int64_t value = 0;
  if (auto v = entry.find("value"); v != entry.end() && !v->is_null()) {
    if (!v->is_number_integer()) throw unreadable();
    value = v->get<int64_t>();
  }
  int64_t next = mode == RootEntryMode::Add ? value + amount : amount;
  if (next < std::numeric_limits<int32_t>::min() || next > std::numeric_limits<int32_t>::max())
    throw ApiError(ErrorCode::AmountOutOfRange, "the entry's value would leave the 32-bit range");
  // Fields in their stored order: value, lastTime, expireTime (kept as it was).
  ordered_json written = {{"value", next}, {"lastTime", lastTime},
                          {"expireTime", entry.contains("expireTime") ? entry["expireTime"] : ordered_json(nullptr)}};
  for (auto& [k, v] : entry.items())
    if (k != "value" && k != "lastTime" && k != "expireTime") written[k] = v;
  if (step) step(entry, written);
  entry = std::move(written);
  return map.dump();
}

std::string RoundTripUtc(int64_t nowMs) {
  const std::string text = FormatUtc(nowMs);  // "yyyy-MM-ddTHH:mm:ss.fffZ"
  return text.substr(0, 23) + "0000Z";
}

namespace {
// ---- the root keys' server rules

// What a rule may look at: the asked change and the server's clock and catalogue.
struct RootEntryCall {
  const std::string& entryKey;
  RootEntryMode mode;
  int32_t amount;
  int64_t nowMs;
  const json& parameter;
  const CatalogSnapshot* catalog;
};
using RootKeyRule = RootEntryStep (*)(const RootEntryCall&);

int64_t StoredInt(const ordered_json& entry, const char* field, int64_t fallback = 0) {
  auto it = entry.find(field);
  return it != entry.end() && it->is_number_integer() ? it->get<int64_t>() : fallback;
}

// Counts one use of the server day `day` in the entry's "serverDay" and "serverCount" (the server's own count:
// the client's value and time are its view, not the guard), refusing one past perDay.
void CountDayUse(const ordered_json& stored, ordered_json& written, const std::string& entryKey, int perDay,
                 int64_t day) {
  const int64_t usesToday = StoredInt(stored, "serverDay", -1) == day ? StoredInt(stored, "serverCount") : 0;
  if (usesToday >= perDay)
    throw ApiError(ErrorCode::PurchaseLimitExceeded,
                   entryKey + " is used " + std::to_string(usesToday) + " times today, the most a day");
  written["serverDay"] = day;
  written["serverCount"] = usesToday + 1;
}

// An ad slot's day limit: its catalogue item's perDay.
RootEntryStep AdRule(const RootEntryCall& c) {
  const GrantPolicy* policy = c.catalog ? c.catalog->Policy(c.entryKey) : nullptr;
  if (!policy || policy->perDay <= 0) return {};
  return [key = c.entryKey, perDay = policy->perDay, day = ServerDay(c.nowMs)](const ordered_json& stored,
                                                                               ordered_json& written) {
    CountDayUse(stored, written, key, perDay, day);
  };
}

// "2024-05-01T06:00:00.0000000Z" (any fraction, "Z") as milliseconds; none when it does not read.
std::optional<int64_t> ReadRoundTripUtc(const ordered_json& v) {
  if (!v.is_string()) return std::nullopt;
  const std::string text = v.get<std::string>();
  const size_t dot = text.find('.');
  if (dot != 19 || text.size() < 22 || text.back() != 'Z') return std::nullopt;
  int64_t fraction = 0, scale = 1000;
  for (size_t i = 20; i + 1 < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    if (i < 23) fraction += (text[i] - '0') * (scale /= 10);
  }
  try {
    return ParseUtcMillis(text.substr(0, 19) + "Z") + fraction;
  } catch (const ApiError&) {
    return std::nullopt;
  }
}

// One purchase of a product within its limit, counted by the server in "serverTotal" (all purchases, which the
// product's grants may not pass) beside the day count, its times by the server's clock.
RootEntryStep PurchaseStep(const StoreTerms& terms, const std::string& key, int64_t nowMs) {
  return [terms, key, now = RoundTripUtc(nowMs), nowMs](const ordered_json& stored, ordered_json& written) {
    // Entries from before the server counted hold their purchases in the value only.
    const int64_t total = StoredInt(stored, "serverTotal", StoredInt(stored, "value"));
    auto refuse = [&](const std::string& why) {
      throw ApiError(ErrorCode::PurchaseLimitExceeded, key + " " + why);
    };
    switch (terms.buyType) {
      case StoreLimit::Once:
        if (total >= 1) refuse("is sold once an account");
        break;
      case StoreLimit::AllCount:
        if (total >= terms.limit) refuse("is sold " + std::to_string(terms.limit) + " times an account");
        break;
      case StoreLimit::DayCount: CountDayUse(stored, written, key, terms.limit, ServerDay(nowMs)); break;
      case StoreLimit::Expire:
        if (auto ends = ReadRoundTripUtc(stored.value("expireTime", ordered_json())); ends && *ends > nowMs)
          refuse("still runs");
        written["expireTime"] = RoundTripUtc(nowMs + static_cast<int64_t>(terms.hours) * 3600 * 1000);
        break;
      case StoreLimit::None: break;
    }
    written["lastTime"] = now;
    written["serverTotal"] = total + 1;
  };
}

// A shop product bought for gems or an ad: one purchase at a time within its limit, counted by the server in
// "serverTotal" (all purchases, which the product's grants may not pass) beside the day count. The day reset
// of a dayCount product (Overwrite 0) is its own view and counts nothing.
RootEntryStep ShopRule(const RootEntryCall& c) {
  const StoreTerms* terms = c.catalog ? c.catalog->Store(c.entryKey) : nullptr;
  if (!terms) throw ApiError(ErrorCode::ProductNotSold, "the shop sells no product " + c.entryKey);
  if (terms->payType == StorePay::Price || terms->payType == StorePay::EventReward)
    throw ApiError(ErrorCode::ProductNotSold, c.entryKey + " is not sold for gems or an ad");
  const int64_t hours = Field(c.parameter, "ExpireHours").is_null() ? 0 : Field(c.parameter, "ExpireHours").get<int64_t>();
  if (hours != 0 && (terms->buyType != StoreLimit::Expire || hours != terms->hours))
    Invalid("ExpireHours must be the product's own hours");
  const std::string now = RoundTripUtc(c.nowMs);
  if (c.mode == RootEntryMode::Overwrite) {
    if (terms->buyType != StoreLimit::DayCount || c.amount != 0)
      Invalid("a shop entry is only ever reset to 0, and only a day-counted one");
    return [now](const ordered_json&, ordered_json& written) { written["lastTime"] = now; };
  }
  if (c.amount != 1) Invalid("a shop purchase adds 1");
  return PurchaseStep(*terms, c.entryKey, c.nowMs);
}

// A costume the store sells for money is owned only through its receipt; every other costume entry is the
// game's to count.
RootEntryStep CostumeRule(const RootEntryCall& c) {
  const StoreTerms* terms = c.catalog ? c.catalog->Store(c.entryKey) : nullptr;
  if (terms && terms->rootKey == "Costume" && terms->payType == StorePay::Price)
    throw ApiError(ErrorCode::ProductNotSold, c.entryKey + " is sold through the store only");
  return {};
}

// "yyyy-MM-dd" of the server's Korean day `days` after the one of `nowMs`.
std::string ServerDate(int64_t nowMs, int days = 0) {
  std::time_t t = static_cast<std::time_t>(ToSeconds(nowMs + kServerDayOffsetMs + days * kDayMs));
  std::tm tm{};
  gmtime_r(&t, &tm);
  char date[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", &tm);
  return date;
}

// The attendance card: one day a server day, through the key of its own name.
RootEntryStep AttendanceRule(const RootEntryCall& c) {
  if (c.entryKey != kAttendanceKey) throw ApiError(ErrorCode::AttendanceRefused, "the card keeps only Attendance");
  const json& lastTime = Field(c.parameter, "LastTime");
  return AttendanceStep(c.nowMs, c.mode, c.amount, lastTime.is_string() ? lastTime.get<std::string>() : std::string());
}

// The root keys the server checks; every other key takes the change as asked.
RootEntryStep RuleFor(const std::string& rootKey, const RootEntryCall& call) {
  static const std::map<std::string, RootKeyRule> kRules = {
      {kAdRootKey, AdRule},
      {"Shop", ShopRule},
      {kAttendanceKey, AttendanceRule},
      {"Costume", CostumeRule},
  };
  auto it = kRules.find(rootKey);
  return it == kRules.end() ? RootEntryStep() : it->second(call);
}
}  // namespace

RootEntryStep AttendanceStep(int64_t nowMs, RootEntryMode mode, int32_t amount, const std::string& lastTime) {
  return [today = ServerDate(nowMs), yesterday = ServerDate(nowMs, -1), mode, amount, lastTime](
             const ordered_json& entry, ordered_json&) {
    int64_t value = 0;
    if (auto v = entry.find("value"); v != entry.end() && v->is_number_integer()) value = v->get<int64_t>();
    auto last = entry.find("lastTime");
    // Dates in "yyyy-MM-dd" order as texts; a time after the date does not change the day.
    const std::string stored = last != entry.end() && last->is_string() ? last->get<std::string>().substr(0, 10) : "";
    const bool claimedBeforeToday = stored < today;
    if (mode == RootEntryMode::Add) {
      if (amount != 1) throw ApiError(ErrorCode::AttendanceRefused, "a claim adds one day");
      if (!claimedBeforeToday) throw ApiError(ErrorCode::AttendanceRefused, "today's day is claimed");
      if (value >= kAttendanceDays) throw ApiError(ErrorCode::AttendanceRefused, "the card is full");
      return;
    }
    if (amount != 0 || value < kAttendanceDays || !claimedBeforeToday || lastTime != yesterday)
      throw ApiError(ErrorCode::AttendanceRefused, "only a card finished before today starts again, dated yesterday");
  };
}

json RunUpdateRootEntry(Storage& storage, const Settings& settings, const std::string& playerId, const json& p,
                        int64_t nowMs, const CatalogSnapshot* catalog) {
  const json& rootKey = Field(p, "RootKey");
  const json& entryKey = Field(p, "EntryKey");
  const json& mode = Field(p, "Mode");
  const json& amount = Field(p, "Amount");
  const json& lastTime = Field(p, "LastTime");
  if (!rootKey.is_string()) Invalid("RootKey is required");
  if (!entryKey.is_string() || entryKey.get<std::string>().empty() ||
      entryKey.get<std::string>().size() > settings.limits.maxKeyNameBytes)
    Invalid("EntryKey must be a text of 1 to " + std::to_string(settings.limits.maxKeyNameBytes) + " bytes");
  if (mode != "Add" && mode != "Overwrite") Invalid("Mode must be Add or Overwrite");
  if (!amount.is_number_integer() || amount.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
      amount.get<int64_t>() > std::numeric_limits<int32_t>::max())
    throw ApiError(ErrorCode::AmountOutOfRange, "Amount must be a 32-bit whole number");
  if (!lastTime.is_string() || lastTime.get<std::string>().size() > 64) Invalid("LastTime must be a text of at most 64 bytes");
  if (const json& hours = Field(p, "ExpireHours");
      !hours.is_null() && (!hours.is_number_integer() || hours.get<int64_t>() < 0 || hours.get<int64_t>() > 8760))
    Invalid("ExpireHours must be a whole number of hours from 0 to 8760");
  std::string key = rootKey.get<std::string>();
  // The key obeys the same rules as the game's own write of it, through a server function.
  CheckUserDataUpdate({{key, ""}}, {}, settings.limits, Writer::ServerFunction);
  RootEntryMode m = mode == "Add" ? RootEntryMode::Add : RootEntryMode::Overwrite;
  const RootEntryStep step =
      RuleFor(key, {entryKey.get_ref<const std::string&>(), m, amount.get<int32_t>(), nowMs, p, catalog});
  UpdateOutcome outcome = UpdateOutcome::Ok;
  std::string written = storage.ChangeUserData(
      playerId, key,
      [&](const std::optional<std::string>& current) {
        std::string next = ChangeRootEntry(current, key, entryKey.get<std::string>(), m, amount.get<int32_t>(),
                                           lastTime.get<std::string>(), step);
        if (next.size() > settings.limits.maxValueBytes)
          throw ApiError(ErrorCode::ValueTooLarge, "the value of " + key + " would be too long");
        return next;
      },
      nowMs, settings.limits.maxTotalBytes, outcome);
  if (outcome == UpdateOutcome::TotalExceeded)
    throw ApiError(ErrorCode::UserDataFull, "the player's user data would exceed its limit");
  return ordered_json::parse(written);
}

json RedeemStoreReceipt(Storage& storage, const Settings& settings, const CatalogSnapshot& catalog,
                        const std::string& playerId, const std::string& orderId, const std::string& productId,
                        int64_t nowMs) {
  const StoreTerms* terms = catalog.Store(productId);
  if (!terms) throw ApiError(ErrorCode::ProductNotSold, "the store sells no product " + productId);
  if (terms->payType != StorePay::Price) throw ApiError(ErrorCode::ProductNotSold, productId + " is not sold for money");
  const std::string& rootKey = terms->rootKey;
  const RootEntryStep step = PurchaseStep(*terms, productId, nowMs);
  UpdateOutcome outcome = UpdateOutcome::Ok;
  bool repeated = false;
  const std::string written = storage.ChangeUserDataOnce(
      orderId, playerId, rootKey,
      [&](const std::optional<std::string>& current) {
        std::string next = ChangeRootEntry(current, rootKey, productId, RootEntryMode::Add, 1, RoundTripUtc(nowMs), step);
        if (next.size() > settings.limits.maxValueBytes)
          throw ApiError(ErrorCode::ValueTooLarge, "the value of " + rootKey + " would be too long");
        return next;
      },
      nowMs, settings.limits.maxTotalBytes, outcome, repeated);
  if (outcome == UpdateOutcome::TotalExceeded)
    throw ApiError(ErrorCode::UserDataFull, "the player's user data would exceed its limit");
  // Built from what the first redemption wrote only, so a repeated receipt gets the same answer.
  return {{"OrderId", orderId}, {"ProductId", productId}, {"RootKey", rootKey}, {"Data", ordered_json::parse(written)}};
}

// ---- consume and coupons ------------------------------------------------------------------------------------

void ConsumeOne(Storage& storage, const std::string& playerId, const std::string& instanceId, int64_t nowMs) {
  switch (storage.ConsumeItem(playerId, instanceId, nowMs)) {
    case ConsumeOutcome::Consumed: return;
    case ConsumeOutcome::NotFound: throw ApiError(ErrorCode::ItemNotFound, "no such item in the inventory");
    case ConsumeOutcome::AccountDeleted: throw ApiError(ErrorCode::AccountDeleted, "the account is being deleted");
  }
}

json RedeemCouponFor(Storage& storage, const CatalogSnapshot& catalog, const Settings& settings,
                     const std::string& playerId, const std::string& code, int64_t nowMs) {
  CouponRedemption q;
  q.playerId = playerId;
  q.code = code;
  q.nowMs = nowMs;
  q.maxFailuresPerMinute = settings.couponTriesPerMinute;
  q.expand = [&](const std::vector<std::string>& ids) { return Expand(ids, catalog, {}, nowMs); };
  RedeemResult r = storage.RedeemCoupon(q);
  switch (r.outcome) {
    case RedeemOutcome::Redeemed: return {{"GrantedItems", InventoryJson(r.granted)}};
    case RedeemOutcome::NotFound: throw ApiError(ErrorCode::CouponNotFound, "no coupon of that code");
    case RedeemOutcome::NotActive: throw ApiError(ErrorCode::CouponNotActive, "the coupon is not valid at this time");
    case RedeemOutcome::UsedUp: throw ApiError(ErrorCode::CouponUsedUp, "the coupon has been used up");
    case RedeemOutcome::AlreadyRedeemed:
      throw ApiError(ErrorCode::CouponAlreadyRedeemed, "the coupon was already redeemed by this player");
    case RedeemOutcome::TooManyAttempts:
      throw ApiError(ErrorCode::TooManyCouponAttempts, "too many coupon codes tried; wait a minute");
    case RedeemOutcome::AccountDeleted: throw ApiError(ErrorCode::AccountDeleted, "the account is being deleted");
  }
  throw ApiError(ErrorCode::InternalError, "unknown coupon outcome");
}

std::vector<std::string> CreateCoupons(Storage& storage, const std::vector<std::string>& itemIds, int count, int uses,
                                       int64_t startsMs, int64_t endsMs) {
  if (itemIds.empty()) Invalid("a coupon needs at least one item");
  IdList(json(itemIds), "ItemIds");
  if (count < 1 || count > 1000) Invalid("1 to 1000 codes at a time");
  if (uses < 1) Invalid("a coupon needs at least one use");
  if (endsMs != 0 && endsMs <= startsMs) Invalid("the coupon's window ends before it starts");
  CatalogSnapshot catalog(storage.GetCatalog());
  for (const auto& id : itemIds) catalog.Find(id);
  std::vector<std::string> codes;
  while (static_cast<int>(codes.size()) < count) {
    // 80 random bits in upper-case hex: typed by hand, beyond guessing at a few tries a minute.
    std::string code = engine::RandomHex(10);
    for (char& ch : code) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (storage.CreateCoupon({code, itemIds, uses, 0, startsMs, endsMs})) codes.push_back(code);
  }
  return codes;
}

// ---- deletion -----------------------------------------------------------------------------------------------

void MarkAccountDeleted(Storage& storage, const Settings& settings, const std::string& playerId, int64_t nowMs) {
  // The same entry the game writes, in the game clock's form.
  std::time_t t = static_cast<std::time_t>(ToSeconds(nowMs + kServerDayOffsetMs));
  std::tm tm{};
  gmtime_r(&t, &tm);
  char when[32];
  std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &tm);
  RunUpdateRootEntry(storage, settings, playerId,
                     {{"RootKey", kDeletionMarkKey}, {"EntryKey", kDeletionMarkKey}, {"Mode", "Add"}, {"Amount", 1},
                      {"LastTime", when}},
                     nowMs);
}

void RestoreAccount(Storage& storage, const Settings& settings, const std::string& playerId, int64_t nowMs) {
  if (!storage.DeletionMark(playerId)) throw ApiError(ErrorCode::AccountNotDeleted, "the account is not marked");
  storage.UpdateUserData(playerId, {}, {kDeletionMarkKey}, "Private", nowMs, settings.limits.maxTotalBytes);
}

void PurgeDeletedAccount(Storage& storage, const Settings& settings, const std::string& playerId, int64_t nowMs) {
  auto mark = storage.DeletionMark(playerId);
  if (!mark) throw ApiError(ErrorCode::AccountNotDeleted, "the account is not marked");
  if (*mark + settings.deletionGraceSeconds * 1000 > nowMs)
    throw ApiError(ErrorCode::GracePeriodNotOver, "the account's grace period ends at " +
                                                      FormatUtc(*mark + settings.deletionGraceSeconds * 1000));
  // One transaction ends the sessions and removes every row, statistics included; every server's boards follow
  // the removals (notifications on PostgreSQL, the removal epoch on SQLite).
  storage.PurgeAccount(playerId);
}

std::vector<std::string> PurgeDueAccounts(Storage& storage, const Settings& settings, int64_t nowMs) {
  std::vector<std::string> purged;
  for (const auto& id : storage.AccountsMarkedBefore(nowMs - settings.deletionGraceSeconds * 1000 + 1)) {
    PurgeDeletedAccount(storage, settings, id, nowMs);
    purged.push_back(id);
  }
  return purged;
}

// ---- catalogue ----------------------------------------------------------------------------------------------

size_t ImportCatalogFile(Storage& storage, const std::string& file) {
  std::vector<std::string> problems;
  auto items = ReadCatalogFile(file, problems);
  if (!problems.empty()) {
    std::string message = "the catalogue " + file + " was not imported:";
    for (const auto& p : problems) message += "\n  " + p;
    throw ApiError(ErrorCode::InvalidCatalog, message);
  }
  storage.ImportCatalog(items);
  return items.size();
}

int64_t ParseUtcMillis(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) != 6 ||
      !(static_cast<size_t>(used) == text.size() || (static_cast<size_t>(used) + 1 == text.size() && text.back() == 'Z')) ||
      mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59)
    Invalid("a time must read yyyy-MM-ddTHH:mm:ssZ (UTC): " + text);
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  return static_cast<int64_t>(timegm(&tm)) * 1000;
}

}  // namespace backend
