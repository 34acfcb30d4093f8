#pragma once
// The mail box's data on the device: the catalogue "GameCatalog" with each item's goods data, and the player's
// item instances on the back end turned into mail entries. Each instance is one mail; a bundle's own instance
// is hidden and only its parts are listed. A scene singleton of the game scene.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "foundation/Dev.h"
#include "foundation/Singleton.h"
#include "platform/PlayFabModels.h"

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
  int32_t GoodsValue = 0;
  std::string GoodsDesc;
  std::string GoodsDescEn;
  std::string ItemInstanceId;                 // consumed by this id
  std::optional<std::string> BundleParentId;  // the bundle instance this came out of
  std::optional<std::string> EtcData;         // the catalogue item's extra data
  std::optional<engine::DateTime> Expiration;  // UTC; none when it does not expire
};

class PlayFabInventory : public Singleton<PlayFabInventory> {
 public:
  std::vector<::MyInvenData> MyInvenData;  // the mail entries in the back end's order

  void Start() override;  // waits for the login and the first start, then fetches catalogue and inventory

  void Init();                // fetch the inventory now; the list is replaced by the answer
  void ReGetUserInventory();  // fetch the catalogue first while it is empty, then empty the list and refetch
  const std::map<std::string, PlayfabCatalogData>& GetCatalogData() const { return CatalogData; }

  // Answer reading (the catalogue cache is replaced by id; the list is rebuilt from scratch).
  void OnCatalog(const PlayFab::GetCatalogItemsResult& result);
  void OnInventory(const PlayFab::GetUserInventoryResult& result);

 private:
  engine::Routine IeStart();
  void FetchInventory();

  std::map<std::string, PlayfabCatalogData> CatalogData;
};
