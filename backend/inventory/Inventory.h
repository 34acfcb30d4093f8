#pragma once
// What the client routes, the operator routes and `idlecats-server admin` do with the catalogue, inventories,
// coupons, root-key entries and deleted accounts. Every function throws ApiError for a refusal; a refusal
// changes nothing.
//
// Sections: answers · grants · root entries · consume and coupons · deletion · catalogue

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <functional>
#include <string>
#include <vector>

#include "backend/Settings.h"
#include "backend/inventory/Catalog.h"
#include "backend/storage/Storage.h"

namespace backend {
class HostedTables;

// ---- answers
nlohmann::json ItemJson(const ItemInstanceRecord& item);  // {ItemId, ItemInstanceId, CustomData?, BundleParent?, …}
nlohmann::json InventoryJson(const std::vector<ItemInstanceRecord>& items);  // a list of ItemJson
// {Catalog: [{ItemId, DisplayName, CustomData (text), Bundle?}]}; the grant policy only for an operator.
nlohmann::json CatalogJson(const std::vector<CatalogItemRecord>& items, bool withPolicy);
int64_t ServerDay(int64_t nowMs);  // the day number of the server's day (UTC+9)

// ---- grants
// The game's "grantItemsToUser" and "grantItemsToUserWithCustomData", policed by each item's policy (rows
// bounded by the content are read from `tables`).
nlohmann::json RunGrantFunction(Storage& storage, const CatalogSnapshot& catalog, HostedTables& tables,
                                const std::string& function,
                                const std::string& sessionPlayer, const nlohmann::json& parameter, int64_t nowMs);
// An operator's grant: any catalogue items, with custom data pairs per item id, no policy.
nlohmann::json OperatorGrant(Storage& storage, const std::string& playerId, const std::vector<std::string>& itemIds,
                             const nlohmann::json& customDatas, int64_t nowMs);

// ---- root entries
enum class RootEntryMode { Add, Overwrite };
// A root key's server rule, run on the stored entry inside the update's transaction: it sees the entry as
// stored (a new one is {value 0, times null}) and the entry about to be written, may refuse by throwing, and
// sets the server's own fields ("serverDay", "serverCount", "serverTotal", "lastTime", "expireTime").
using RootEntryStep = std::function<void(const nlohmann::ordered_json& stored, nlohmann::ordered_json& written)>;
// The root key's text after changing one entry; `current` none is a missing key. Throws RootEntryUnreadable
// naming the root key for a text that is not an entry map, AmountOutOfRange when the value would leave int32.
// The attendance card's rule on the server date of `nowMs` (Korean "yyyy-MM-dd"): an Add of 1 once a day while
// fewer than 7 days are claimed; an Overwrite to 0 only of a finished card (7 or more) claimed before today,
// dated yesterday (`lastTime`). Anything else is AttendanceRefused: no device, stale card or repeat counts two
// days in one.
RootEntryStep AttendanceStep(int64_t nowMs, RootEntryMode mode, int32_t amount, const std::string& lastTime);
std::string ChangeRootEntry(const std::optional<std::string>& current, const std::string& rootKey,
                            const std::string& entryKey, RootEntryMode mode, int32_t amount, const std::string& lastTime,
                            const RootEntryStep& step = {});
// "updateRootEntry" {RootKey, EntryKey, Mode, Amount, LastTime, ExpireHours?}: the written map, after the
// rule of its root key:
//   "AD": an entry is counted against the day limit of the catalogue item of its name (its policy's perDay);
//   "Shop": the entry is a product the catalogue sells for gems or an ad, bought one at a time within its
//           limit (once; dayCount a server day; allCount in all; expire while running: PurchaseLimitExceeded),
//           its times by the server's clock ("o" form of UTC), "expireTime" that plus the product's hours.
nlohmann::json RunUpdateRootEntry(Storage& storage, const Settings& settings, const std::string& playerId,
                                  const nlohmann::json& parameter, int64_t nowMs,
                                  const CatalogSnapshot* catalog = nullptr);
std::string RoundTripUtc(int64_t nowMs);  // "2024-05-01T06:00:00.0000000Z"
// One store receipt's purchase (checked by the caller), once an order: the product must be sold for money; its
// root key's entry ("Shop", a costume's "Costume") gains 1 within the product's limit as "updateRootEntry"
// counts a gem purchase, which lets its goods be granted once. Answers {OrderId, ProductId, RootKey, Data: the
// written map}; a repeated order answers its first answer and changes nothing.
nlohmann::json RedeemStoreReceipt(Storage& storage, const Settings& settings, const CatalogSnapshot& catalog,
                                  const std::string& playerId, const std::string& orderId,
                                  const std::string& productId, int64_t nowMs);

// ---- consume and coupons
void ConsumeOne(Storage& storage, const std::string& playerId, const std::string& instanceId, int64_t nowMs);
nlohmann::json RedeemCouponFor(Storage& storage, const CatalogSnapshot& catalog, const Settings& settings,
                               const std::string& playerId, const std::string& code,
                               int64_t nowMs);  // {GrantedItems: [...]}
// `count` new codes (secure random) for the items, each usable `uses` times within [startsMs, endsMs).
std::vector<std::string> CreateCoupons(Storage& storage, const std::vector<std::string>& itemIds, int count, int uses,
                                       int64_t startsMs, int64_t endsMs);

// ---- deletion
void MarkAccountDeleted(Storage& storage, const Settings& settings, const std::string& playerId, int64_t nowMs);
void RestoreAccount(Storage& storage, const Settings& settings, const std::string& playerId, int64_t nowMs);
// Purges one marked account whose grace period has passed by `nowMs`.
void PurgeDeletedAccount(Storage& storage, const Settings& settings, const std::string& playerId, int64_t nowMs);
std::vector<std::string> PurgeDueAccounts(Storage& storage, const Settings& settings, int64_t nowMs);  // their ids

// ---- catalogue
// Checks the file whole and imports it in one transaction; InvalidCatalog names every fault.
size_t ImportCatalogFile(Storage& storage, const std::string& file);  // the number of items
int64_t ParseUtcMillis(const std::string& text);  // "yyyy-MM-ddTHH:mm:ss[Z]" (UTC); throws InvalidParams

}  // namespace backend
