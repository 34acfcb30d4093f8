#pragma once
// The mail box's data on the device: the catalogue "GameCatalog" with each item's goods data, and the player's
// item instances on the back end turned into mail entries. Each instance is one mail; a bundle's own instance
// is hidden and only its parts are listed. The mail button's badge shows while the list is not empty; the list
// is fetched again every 300 s. A scene singleton of the game scene.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/BigDouble.h"
#include "engine/base/DateTime.h"
#include "foundation/Dev.h"
#include "foundation/Singleton.h"
#include "platform/PlayFabModels.h"
#include "ui/IRedDotNotifier.h"

// The goods data of one catalogue item (also the JSON form of its custom data).
struct PlayfabCatalogData {
  std::string GoodsID;              // the catalogue item id
  std::string GoodsType = "None";   // a RewardType name
  std::string GoodsValue = "0";     // the amount as decimal text
  std::string GoodsDesc;            // Korean text
  std::string GoodsDescEn;          // English text
  std::string EtcData;              // extra data; for a cat the {"group","grade"} JSON text
  std::string BundleParentId;       // not filled
};

// One mail entry.
struct MyInvenData {
  std::string GoodsID;  // not filled
  Dev::RewardType GoodsType = Dev::RewardType::None;
  engine::BigDouble GoodsValue;  // the amount, whole (a larger number than an int reads as it is)
  std::string GoodsDesc;
  std::string GoodsDescEn;
  std::string ItemInstanceId;                 // consumed by this id
  std::optional<std::string> BundleParentId;  // the bundle instance this came out of
  std::optional<std::string> EtcData;         // the catalogue item's extra data
  std::optional<engine::DateTime> Expiration;  // UTC; none when it does not expire
};

class PlayFabInventory : public Singleton<PlayFabInventory>, public IRedDotNotifier {
 public:
  static constexpr float kRefreshSeconds = 300;

  std::vector<::MyInvenData> MyInvenData;  // the mail entries in the back end's order

  // Waits for the login and the first start, fetches catalogue and inventory, registers the badge and starts
  // the refresh loop.
  void Start() override;

  void Init();                // fetch the inventory now; the list is replaced by the answer
  void ReGetUserInventory();  // fetch the catalogue first while it is empty, then empty the list and refetch
  void Refresh();             // fetch the catalogue first while it is empty, then the inventory (list kept)
  void StartRefreshLoop();    // a Refresh every 300 s of game time from now (the start does this itself)
  const std::map<std::string, PlayfabCatalogData>& GetCatalogData() const { return CatalogData; }
  int InventoryAnswers() const { return _answers; }  // inventory answers read so far
  bool RemoveMail(const std::string& itemInstanceId);  // drops that entry from the list; false when absent
  int mailClaimed = 0;  // mails claimed and granted this run (the run report's "mail_claimed")

  bool HasRedDot() override { return !MyInvenData.empty(); }
  RedDotType GetRedDotType() override { return RedDotType::Inventory; }

  // A "GoodsValue" text as the amount: plain or exponent form, cut down to a whole number; none when unreadable.
  static std::optional<engine::BigDouble> ReadGoodsValue(const std::string& text);

  // Answer reading (the catalogue cache is replaced by id; the list is rebuilt from scratch).
  void OnCatalog(const PlayFab::GetCatalogItemsResult& result);
  void OnInventory(const PlayFab::GetUserInventoryResult& result);

 private:
  engine::Routine IeStart();
  engine::Routine IeRefreshLoop();
  void FetchInventory();
  void WithCatalog(std::function<void()> then);  // the catalogue first while it is empty

  std::map<std::string, PlayfabCatalogData> CatalogData;
  int _answers = 0;
};
