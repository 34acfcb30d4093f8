/*
 * Turns the catalogue's JSON text into item records, reporting each fault as one line, and serves
 * the stored records back through a parsed, shared snapshot. The two halves rely on each other:
 * CheckPolicy and CheckStore vet a policy at import, and ParsePolicy and ParseStore later read the
 * stored text with few checks of their own. ReadCatalog folds an item's "store" block into its
 * policy text, and ParseStore takes it out again. CatalogSnapshot parses the policies once when it
 * is built, and CatalogCache replaces the snapshot when the storage reports another revision.
 */
#include "backend/inventory/Catalog.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "backend/ApiError.h"

namespace backend {
namespace {
using nlohmann::ordered_json;

const std::set<std::string> kFunctions = {"grantItemsToUser", "grantItemsToUserWithCustomData"};
const std::set<std::string> kCustomKeys = {"GoodsType", "GoodsValue", "GoodsDesc", "GoodsDescEn"};
const std::set<std::string> kItemFields = {"ItemId", "DisplayName", "CustomData", "Bundle", "UsagePeriodSeconds", "grant",
                                           "store"};
// The order is that of the StorePay enumerators, because ParseStore casts a name's position to the
// enum: "Ads" is at 2, which is StorePay::Ads. Change both together.
const std::vector<std::string> kPayNames = {"Price", "Gem", "Ads", "EventReward"};
// In the order of StoreLimit for the same reason: "dayCount" at 1 becomes StoreLimit::DayCount, in
// CheckStore as well as in ParseStore.
const std::vector<std::string> kLimitNames = {"once", "dayCount", "none", "allCount", "expire"};
const std::set<std::string> kStoreFields = {"payType", "buyType", "limit", "hours", "root"};
const std::set<std::string> kStoreRoots = {"Shop", "Costume"};
// RunUpdateRootEntry refuses an ExpireHours above the same 8760, so raising the bound only here
// would admit a product whose own hours a request cannot state.
constexpr int kMaxStoreHours = 8760;  // a year

// Position of the name in the list, or -1 for an unknown name or a value that is not a string.
// Callers pass a null value for an absent field, so absent and wrong read alike.
int NameIndex(const std::vector<std::string>& names, const ordered_json& v) {
  if (!v.is_string()) return -1;
  auto it = std::find(names.begin(), names.end(), v.get<std::string>());
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// Adds a line per fault instead of stopping at the first, so one import attempt shows many of
// them. Only a value that is no object ends the check early, since the lookups by field name below
// need an object.
void CheckStore(const std::string& where, const ordered_json& s, bool granted, std::vector<std::string>& problems) {
  auto fail = [&](const std::string& line) { problems.push_back(where + ": store: " + line); };
  if (!s.is_object()) return fail("must be an object");
  for (const auto& [k, v] : s.items())
    if (!kStoreFields.count(k)) fail("unknown field \"" + k + "\"");
  if (NameIndex(kPayNames, s.value("payType", ordered_json())) < 0) fail("payType must be Price, Gem, Ads or EventReward");
  const int limit = NameIndex(kLimitNames, s.value("buyType", ordered_json()));
  if (limit < 0) fail("buyType must be once, dayCount, none, allCount or expire");
  // Both fields are optional, but when present they must fit the int that ParseStore reads them
  // into: limit ends at 1'000'000 and hours at kMaxStoreHours.
  for (const char* f : {"limit", "hours"})
    if (auto it = s.find(f); it != s.end() && (!it->is_number_integer() || it->get<int64_t>() < 0 ||
                                              it->get<int64_t>() > (std::string(f) == "hours" ? kMaxStoreHours : 1'000'000)))
      fail(std::string(f) + " must be a whole number from 0" + (std::string(f) == "hours" ? " to 8760" : ""));
  // An unknown buyType gives -1 here, which equals no enumerator, so the checks that depend on the
  // type add no second line for it.
  const auto limitType = static_cast<StoreLimit>(limit);
  if ((limitType == StoreLimit::DayCount || limitType == StoreLimit::AllCount) && s.value("limit", 0) < 1)
    fail("dayCount and allCount need a limit from 1");
  if (limitType == StoreLimit::Expire && s.value("hours", 0) < 1) fail("expire needs hours from 1");
  if (auto root = s.find("root"); root != s.end() && (!root->is_string() || !kStoreRoots.count(root->get<std::string>())))
    fail("root must be Shop or Costume");
  // A purchase only raises a counter in the player's root entry; the goods come from a later
  // grant, which Police refuses for an item without a policy. The store block is also kept inside
  // the policy text, so without a policy it would have nowhere to go.
  if (!granted) fail("a shop product needs a grant policy, which hands its goods over after a purchase");
}

const std::set<std::string> kPolicyFields = {"functions", "customKeys", "goodsTypes", "perDay", "total", "rows", "rowGoods",
                                             "byRank", "byStage"};
const std::set<std::string> kRankStatistics = {"StageRank", "DamageRank", "CatLvRank"};

// The upper bound matters because ParsePolicy reads these counts into an int.
bool IsCount(const ordered_json& v) {
  return v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= std::numeric_limits<int32_t>::max();
}

// Whatever passes here must be readable by ParsePolicy, which converts names, caps and row numbers
// without testing their types. A new policy field therefore needs a check here, an entry in
// kPolicyFields and a read there.
void CheckPolicy(const std::string& where, const ordered_json& p, std::vector<std::string>& problems) {
  auto fail = [&](const std::string& line) { problems.push_back(where + ": grant: " + line); };
  if (!p.is_object()) return fail("must be an object");
  for (const auto& [k, v] : p.items())
    if (!kPolicyFields.count(k)) fail("unknown field \"" + k + "\"");
  // Returns only the known names of a list and reports the others, so the later checks work on a
  // set of valid names even when the field is partly wrong.
  auto names = [&](const char* field, const std::set<std::string>& allowed, bool required) {
    std::set<std::string> out;
    auto it = p.find(field);
    if (it == p.end()) {
      if (required) fail(std::string(field) + " is required");
      return out;
    }
    if (!it->is_array()) {
      fail(std::string(field) + " must be a list of names");
      return out;
    }
    for (const auto& v : *it) {
      if (!v.is_string() || !allowed.count(v.get<std::string>())) fail(std::string(field) + " holds " + v.dump() + ", not a known name");
      else out.insert(v.get<std::string>());
    }
    return out;
  };
  auto functions = names("functions", kFunctions, true);
  // The contains test keeps a missing field from being reported twice, as names() has already said
  // it is required.
  if (functions.empty() && p.contains("functions")) fail("functions is empty");
  auto keys = names("customKeys", kCustomKeys, false);
  auto rows = names("rows", kRowKinds, false);
  if (!rows.empty()) {
    auto goods = p.find("rowGoods");
    if (goods == p.end() || !goods->is_object() || goods->empty()) fail("rows need rowGoods, the goods of each reward type");
    else
      for (const auto& [number, name] : goods->items()) {
        int n = -1;
        auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
        // The whole key must be a number: "1" passes, while "1x" stops before its end and "-1" is
        // below 0. ParsePolicy later runs std::stoi on these keys, which would throw on a text
        // without a leading number.
        if (ec != std::errc() || end != number.data() + number.size() || n < 0 || !name.is_string())
          fail("rowGoods must map reward type numbers to goods names");
        else if (!p.contains("goodsTypes") || !p["goodsTypes"].is_object() || !p["goodsTypes"].contains(name.get<std::string>()))
          fail("rowGoods names " + name.get<std::string>() + ", which goodsTypes does not cap");
      }
    // Police knows a grant's amount only when its custom data carries goods, and it refuses a row
    // grant without an amount. A rows policy without these keys could never pay; byRank and
    // byStage below need them for the same reason.
    if (!keys.count("GoodsType")) fail("rows need the custom GoodsType and GoodsValue");
  } else if (p.contains("rowGoods")) {
    fail("rowGoods goes with rows");
  }
  if (auto it = p.find("goodsTypes"); it != p.end()) {
    if (!it->is_object() || it->empty()) fail("goodsTypes must map goods names to their largest amounts");
    else
      for (const auto& [name, cap] : it->items())
        if (name.empty() || !cap.is_number() || !std::isfinite(cap.get<double>()) || cap.get<double>() <= 0)
          fail("goodsTypes: " + name + " must have a largest amount above 0");
  }
  if (auto it = p.find("byRank"); it != p.end()) {
    if (!it->is_string() || !kRankStatistics.count(it->get<std::string>()))
      fail("byRank must name a ranking: StageRank, DamageRank or CatLvRank");
    if (!keys.count("GoodsType")) fail("byRank needs the custom GoodsType and GoodsValue");
  }
  if (auto it = p.find("byStage"); it != p.end()) {
    // The object test has to come first, since value() throws on other types. With both names
    // present, a size of 2 also rules out any further field.
    if (!it->is_object() || !it->value("column", ordered_json()).is_string() ||
        !it->value("times", ordered_json()).is_string() || (*it)["column"].get<std::string>().empty() ||
        (*it)["times"].get<std::string>().empty() || it->size() != 2)
      fail("byStage must name a stage column and a game setting: {\"column\": …, \"times\": …}");
    if (!keys.count("GoodsType")) fail("byStage needs the custom GoodsType and GoodsValue");
  }
  bool carriesGoods = keys.count("GoodsType") || keys.count("GoodsValue");
  // Police looks the goods name up in goodsTypes and refuses one it does not find, so goods keys
  // without that map would make an item no grant can carry.
  if (carriesGoods && (!keys.count("GoodsType") || !keys.count("GoodsValue") || !p.contains("goodsTypes")))
    fail("custom GoodsType and GoodsValue go together, with goodsTypes");
  // RunGrantFunction rejects custom data sent with grantItemsToUser, so these keys are usable
  // through the other function only.
  if (!keys.empty() && !functions.count("grantItemsToUserWithCustomData"))
    fail("customKeys need the function grantItemsToUserWithCustomData");
  for (const char* f : {"perDay", "total"})
    if (auto it = p.find(f); it != p.end() && !IsCount(*it)) fail(std::string(f) + " must be a count from 0");
}
}  // namespace

bool IsPlainId(const std::string& id) {
  // The unsigned char parameter lets bytes from 0x80 up pass, as in UTF-8 text; as a signed char
  // they would be negative and fail the comparison. The length counts bytes, not characters.
  return !id.empty() && id.size() <= kMaxIdBytes &&
         std::all_of(id.begin(), id.end(), [](unsigned char c) { return c > 0x20 && c != 0x7f; });
}

// Returns either the whole catalogue or nothing. The final test looks at all of `problems`, so the
// caller must pass an empty list: a line already in it would discard a catalogue without faults.
std::vector<CatalogItemRecord> ReadCatalog(const std::string& text, std::vector<std::string>& problems) {
  std::vector<CatalogItemRecord> out;
  // The last argument turns exceptions off; malformed text comes back as a discarded value, tested
  // next.
  auto j = ordered_json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    problems.push_back("the catalogue is not a JSON object");
    return {};
  }
  if (j.value("CatalogVersion", ordered_json()) != kCatalogVersion)
    problems.push_back(std::string("CatalogVersion must be \"") + kCatalogVersion + "\"");
  auto items = j.find("Items");
  if (items == j.end() || !items->is_array()) {
    problems.push_back("Items must be a list");
    return {};
  }
  std::set<std::string> ids;
  for (size_t n = 0; n < items->size(); ++n) {
    const auto& item = (*items)[n];
    std::string where = "item " + std::to_string(n + 1);
    if (!item.is_object()) {
      problems.push_back(where + ": must be an object");
      continue;
    }
    auto id = item.find("ItemId");
    if (id == item.end() || !id->is_string() || !IsPlainId(id->get<std::string>())) {
      // An item without a usable id is left out of the list, so a bundle that names it is reported
      // as well.
      problems.push_back(where + ": ItemId must be 1 to 64 printable bytes without spaces");
      continue;
    }
    CatalogItemRecord r;
    r.itemId = id->get<std::string>();
    where += " (" + r.itemId + ")";
    // The duplicate is still read on, to show its other faults; the line added here already keeps
    // the list from being returned.
    if (!ids.insert(r.itemId).second) problems.push_back(where + ": ItemId appears twice");
    for (const auto& [k, v] : item.items())
      if (!kItemFields.count(k)) problems.push_back(where + ": unknown field \"" + k + "\"");
    if (auto name = item.find("DisplayName"); name != item.end()) {
      if (!name->is_string()) problems.push_back(where + ": DisplayName must be a text");
      else r.displayName = name->get<std::string>();
    }
    if (auto data = item.find("CustomData"); data != item.end()) {
      bool texts = data->is_object() && std::all_of(data->begin(), data->end(), [](const auto& v) { return v.is_string(); });
      // The custom data is stored as text, with its keys in the file's order because ordered_json
      // keeps it.
      if (!texts) problems.push_back(where + ": CustomData must be an object of texts");
      else r.customData = data->dump();
    }
    if (auto bundle = item.find("Bundle"); bundle != item.end()) {
      if (!bundle->is_array() || bundle->empty()) problems.push_back(where + ": Bundle must be a list of item ids");
      else
        for (const auto& part : *bundle) {
          if (!part.is_string()) problems.push_back(where + ": Bundle must be a list of item ids");
          else r.bundle.push_back(part.get<std::string>());
        }
    }
    if (auto usage = item.find("UsagePeriodSeconds"); usage != item.end()) {
      if (!usage->is_number_integer() || usage->get<int64_t>() <= 0)
        problems.push_back(where + ": UsagePeriodSeconds must be a whole number of seconds above 0");
      else r.usageSeconds = usage->get<int64_t>();
    }
    if (auto policy = item.find("grant"); policy != item.end()) {
      // The policy is checked before the store block is merged into it. kPolicyFields has no
      // "store", so one written inside "grant" is reported as unknown, and checking the merged
      // object would reject every shop product.
      CheckPolicy(where, *policy, problems);
      if (auto store = item.find("store"); store != item.end()) {
        CheckStore(where, *store, true, problems);
        ordered_json kept = *policy;
        // A policy that is no object has been reported by now, but a string key on, say, a list
        // would throw, hence the test.
        if (kept.is_object()) kept["store"] = *store;
        r.policy = kept.dump();
      } else {
        r.policy = policy->dump();
      }
    } else if (item.contains("store")) {
      // With `granted` false this adds at least one line, so a store block without a grant policy
      // always stops the import.
      CheckStore(where, item["store"], false, problems);
    }
    out.push_back(std::move(r));
  }
  // Bundles name items of the catalogue that are not bundles themselves.
  for (const auto& r : out)
    for (const auto& part : r.bundle) {
      // Runs after all items are read, so a bundle may name an item further down the file. Nesting
      // is refused because Expand opens one level only: a bundle inside a bundle would be granted
      // without its parts.
      auto it = std::find_if(out.begin(), out.end(), [&](const auto& o) { return o.itemId == part; });
      if (it == out.end()) problems.push_back(r.itemId + ": Bundle names " + part + ", which the catalogue does not hold");
      else if (!it->bundle.empty()) problems.push_back(r.itemId + ": Bundle names " + part + ", itself a bundle");
    }
  if (!problems.empty()) return {};
  return out;
}

std::vector<CatalogItemRecord> ReadCatalogFile(const std::filesystem::path& file, std::vector<std::string>& problems) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    problems.push_back("cannot read " + file.string());
    return {};
  }
  std::stringstream text;
  text << in.rdbuf();
  return ReadCatalog(text.str(), problems);
}

// Loops over items_, as the parameter has been moved from. The index holds positions in items_,
// which is not changed after construction. A store is looked for only in items with a policy,
// because the policy text is where it is kept.
CatalogSnapshot::CatalogSnapshot(std::vector<CatalogItemRecord> items, int64_t revision)
    : items_(std::move(items)), revision_(revision) {
  for (size_t i = 0; i < items_.size(); ++i) {
    index_.emplace(items_[i].itemId, i);
    if (items_[i].policy.empty()) continue;
    policies_.emplace(items_[i].itemId, ParsePolicy(items_[i].policy));
    if (auto store = ParseStore(items_[i].policy)) stores_.emplace(items_[i].itemId, *store);
  }
}

// The reference points into the snapshot, so the caller must keep the snapshot alive while using
// it; the pointers from Policy and Store are bound in the same way.
const CatalogItemRecord& CatalogSnapshot::Find(const std::string& itemId) const {
  auto it = index_.find(itemId);
  if (it == index_.end()) throw ApiError(ErrorCode::CatalogItemNotFound, "the catalogue holds no item " + itemId);
  return items_[it->second];
}

const GrantPolicy* CatalogSnapshot::Policy(const std::string& itemId) const {
  auto it = policies_.find(itemId);
  return it == policies_.end() ? nullptr : &it->second;
}

const StoreTerms* CatalogSnapshot::Store(const std::string& itemId) const {
  auto it = stores_.find(itemId);
  return it == stores_.end() ? nullptr : &it->second;
}

std::shared_ptr<const CatalogSnapshot> CatalogCache::Get(Storage& storage) {
  // Every call asks the storage for the revision, even when the cached snapshot is then reused.
  int64_t revision = storage.CatalogRevision();
  {
    std::lock_guard lock(mutex_);
    if (current_ && current_->revision() == revision) return current_;
  }
  // Read outside the lock; the revision is read before the items, so an import between the two reads leaves
  // a snapshot labelled older than it is, which the next call reads again.
  auto fresh = std::make_shared<const CatalogSnapshot>(storage.GetCatalog(), revision);
  std::lock_guard lock(mutex_);
  // Several threads may read the catalogue at once, and the slower one must not put an older
  // snapshot back: if revision 5 is cached when a read labelled 4 ends, 5 stays and this caller
  // still gets its own 4. Callers holding a replaced snapshot keep it alive through their
  // shared_ptr.
  if (!current_ || current_->revision() <= revision) current_ = fresh;
  return fresh;
}

GrantPolicy ParsePolicy(const std::string& text) {
  GrantPolicy p;
  auto j = nlohmann::json::parse(text, nullptr, false);
  // Text that does not parse gives an empty policy, which names no function, so Police refuses
  // every grant under it.
  if (!j.is_object()) return p;
  for (const auto& f : j.value("functions", nlohmann::json::array())) p.functions.insert(f.get<std::string>());
  for (const auto& k : j.value("customKeys", nlohmann::json::array())) p.customKeys.insert(k.get<std::string>());
  // The map needs a name of its own: items() only refers to it, and a temporary inside the loop
  // header would be gone before the first pass. The same holds for rowGoods.
  const nlohmann::json goods = j.value("goodsTypes", nlohmann::json::object());
  for (const auto& [name, cap] : goods.items()) p.goodsTypes[name] = cap.get<double>();
  for (const auto& r : j.value("rows", nlohmann::json::array())) p.rows.insert(r.get<std::string>());
  const nlohmann::json rowGoods = j.value("rowGoods", nlohmann::json::object());
  for (const auto& [number, name] : rowGoods.items()) p.rowGoods[std::stoi(number)] = name.get<std::string>();
  if (auto rank = j.find("byRank"); rank != j.end() && rank->is_string()) p.byRank = rank->get<std::string>();
  if (auto stage = j.find("byStage"); stage != j.end() && stage->is_object())
    p.byStage = GrantPolicy::StageBound{stage->value("column", std::string()), stage->value("times", std::string())};
  // An absent count reads as 0, which means no cap.
  p.perDay = j.value("perDay", 0);
  p.total = j.value("total", 0);
  return p;
}

std::optional<StoreTerms> ParseStore(const std::string& policyText) {
  auto j = ordered_json::parse(policyText, nullptr, false);
  if (!j.is_object() || !j.contains("store") || !j["store"].is_object()) return std::nullopt;
  const ordered_json& s = j["store"];
  const int pay = NameIndex(kPayNames, s.value("payType", ordered_json()));
  const int limit = NameIndex(kLimitNames, s.value("buyType", ordered_json()));
  // An unknown name must end here, since -1 cast to either enum would be no valid value. The item
  // then counts as not sold: CatalogSnapshot::Store returns nullptr for it.
  if (pay < 0 || limit < 0) return std::nullopt;
  return StoreTerms{static_cast<StorePay>(pay), static_cast<StoreLimit>(limit), s.value("limit", 0), s.value("hours", 0),
                    s.value("root", std::string("Shop"))};
}

}  // namespace backend
