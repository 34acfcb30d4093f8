#pragma once
// The item catalogue "GameCatalog" as content: a JSON file checked whole and imported in one transaction.
//
//   {"CatalogVersion": "GameCatalog",
//    "Items": [{"ItemId": "DailyReward", "DisplayName": "…", "CustomData": {"GoodsType": "Gem", …},
//               "Bundle": ["PartA", "PartB"], "UsagePeriodSeconds": 2592000,
//               "grant": {"functions": ["grantItemsToUser"], "customKeys": [], "goodsTypes": {"Gem": 500},
//                         "perDay": 1, "total": 0}}]}
//
// A policy may bound each grant by the content: "rows": ["chapter", "level", "attendance"] takes only grant ids
// that name a content row ("{player}-chapter-{index}", "{player}-level-{index}", "{player}-attendance-{date}")
// with exactly that row's reward, "rowGoods" naming the goods of each reward type number ({"1": "Gem"}).
//
// "grant" is the server-only policy of the game's own grant functions and never leaves the server. An item
// without one is granted only by an operator or a coupon.
//
// "store" (server-only too) makes the item a shop product: {"payType": "Gem", "buyType": "dayCount", "limit": 5,
// "hours": 0}, pay types Price, Gem, Ads, EventReward and buy types once, dayCount, none, allCount, expire. Its
// purchases are counted in the player's "Shop" entry of the item's id (a costume's, "root": "Costume", in its
// "Costume" entry); it is kept in the stored policy text under "store".

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend/storage/Storage.h"

namespace backend {

inline constexpr const char* kCatalogVersion = "GameCatalog";
inline constexpr size_t kMaxIdBytes = 64;  // item ids, instance ids, grant ids, coupon codes

// What the game's grant functions may do with one item.
struct GrantPolicy {
  std::set<std::string> functions;            // the functions that may grant it
  std::set<std::string> customKeys;           // custom-data keys a grant may carry
  std::map<std::string, double> goodsTypes;   // GoodsType name -> largest GoodsValue
  int perDay = 0;                             // at most this many a player and server day (0: no cap)
  int total = 0;                              // at most this many a player in all (0: no cap)
  std::set<std::string> rows;                 // content row kinds a grant id must name (empty: any grant id)
  std::map<int, std::string> rowGoods;        // a row's reward type number -> its GoodsType name
  std::string byRank;                         // a statistic: pays at most the ranking reward of the live place
  // Pays at most floor(column x times) of the player's "StageRank" stage row (1 without one) of the hosted
  // stage table, `times` a hosted game setting: goods that grow with the stage past any fixed cap.
  struct StageBound {
    std::string column, times;
  };
  std::optional<StageBound> byStage;
};

// How the shop sells one item.
enum class StorePay { Price, Gem, Ads, EventReward };
enum class StoreLimit { Once, DayCount, None, AllCount, Expire };
struct StoreTerms {
  StorePay payType = StorePay::Gem;
  StoreLimit buyType = StoreLimit::None;
  int limit = 0;  // dayCount: a server day; allCount: in all
  int hours = 0;  // expire: how long a purchase runs
  std::string rootKey = "Shop";  // the root key counting its purchases: "Shop", or "Costume" for a costume
};

inline const std::set<std::string> kRowKinds = {"chapter", "level", "attendance"};

// The catalogue file's items; `problems` gets one line per fault (nothing is returned usable then).
std::vector<CatalogItemRecord> ReadCatalog(const std::string& text, std::vector<std::string>& problems);
std::vector<CatalogItemRecord> ReadCatalogFile(const std::filesystem::path& file, std::vector<std::string>& problems);
GrantPolicy ParsePolicy(const std::string& text);  // the stored policy text (checked at import)
std::optional<StoreTerms> ParseStore(const std::string& policyText);  // its "store" block, if any
bool IsPlainId(const std::string& id);             // 1 to 64 printable bytes, no spaces or control characters

// The catalogue as read once: its items in import order, found by id, their grant policies parsed.
class CatalogSnapshot {
 public:
  explicit CatalogSnapshot(std::vector<CatalogItemRecord> items, int64_t revision = 0);
  const std::vector<CatalogItemRecord>& items() const { return items_; }
  const CatalogItemRecord& Find(const std::string& itemId) const;  // throws ApiError CatalogItemNotFound
  const GrantPolicy* Policy(const std::string& itemId) const;      // nullptr: not granted by the game's functions
  const StoreTerms* Store(const std::string& itemId) const;        // nullptr: the shop does not sell it
  int64_t revision() const { return revision_; }

 private:
  std::vector<CatalogItemRecord> items_;
  std::unordered_map<std::string, size_t> index_;
  std::unordered_map<std::string, GrantPolicy> policies_;
  std::unordered_map<std::string, StoreTerms> stores_;
  int64_t revision_;
};

// The server's catalogue, read again only when the stored revision moved (an import, in this process or an
// operator's): a grant costs one small read instead of the whole catalogue and its policies.
class CatalogCache {
 public:
  std::shared_ptr<const CatalogSnapshot> Get(Storage& storage);

 private:
  std::mutex mutex_;
  std::shared_ptr<const CatalogSnapshot> current_;
};

}  // namespace backend
