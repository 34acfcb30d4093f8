#pragma once
// The player's small counters on the back end and the server-side grants.
//
// A root key ("AD", "Dungeon", "Shop", "Costume", "Attendance", "DeletedPlayerData") holds one JSON text: entry
// key -> {"value", "lastTime", "expireTime"}. A save changes one entry through the server function
// "updateRootEntry", which reads, changes and writes the key in one step on the server, so two saves that
// overlap both count. Grants ask the server functions "grantItemsToUser" and "grantItemsToUserWithCustomData"
// to put catalogue items into the player's inventory (the mail box).
//
// A PlayFabUtil is a plain object with no shared state: create one per operation and keep it alive until its
// routine has ended (a local of the routine that awaits it does). Its maps are that operation's working copies.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "foundation/tables/ShopTables.h"

namespace PlayFab {
struct PlayFabError;
}

// One entry of a root-key map.
struct ServerDataEntry {
  int32_t value = 0;                      // the counter
  std::optional<std::string> lastTime;    // when the entry was last written, in its writer's form
  std::optional<std::string> expireTime;  // end of a timed shop package; none elsewhere
};

using ServerDataMap = std::map<std::string, ServerDataEntry>;

enum class ServerSaveResult : int {
  Success = 0,
  PurchaseLimitExceeded = 1,  // the server refused a use past the day's limit
  ServerLoadFail = 2,
  ServerSaveFail = 3,
  JsonParseFail = 4,
};

class PlayFabUtil {
 public:
  enum class DataUpdateMode : int { Add = 0, Overwrite = 1 };

  // Entry key -> (pairs of custom data, or none); the pairs go under the item id in "CustomDatas".
  using CustomDatas = std::map<std::string, std::optional<std::map<std::string, std::string>>>;

  ServerDataMap NewServerData;                      // working copy of a one-key operation
  std::map<std::string, ServerDataMap> AllServerData;  // working copies of root-key operations

  // ---- loads (never fail towards the caller: a missing, unreadable or unreachable key is an empty map)
  // AllServerData[rootKey] = the stored map; the completion is called once.
  engine::Routine IeRootKeyLoadAllServerData(std::string rootKey, std::function<void()> onComplete);
  // NewServerData = the stored map of `key`, handed to the completion; a request error shows the alarm.
  engine::Routine IeLoadServerData(std::string key, std::function<void(const ServerDataMap&)> onComplete);

  // ---- saves of one entry
  // The entry of the key's own name in the key's map; true on success, else the info popup and false.
  engine::Routine IeSaveServerData(std::string key, DataUpdateMode mode, int32_t amount,
                                   std::function<void(bool)> onComplete);
  // One entry of a root key's map; AllServerData[rootKey] = the written map, handed to its owner.
  engine::Routine IeSaveServerData(std::string rootKey, std::string entryKey, DataUpdateMode mode, int32_t amount,
                                   std::function<void(ServerSaveResult)> onComplete);

  // A shop purchase (Add 1) or a day count's reset (Overwrite 0) of the product `entryKey`; a timed row's hours
  // go along, and the server writes the times by its clock. On success AllServerData[rootKey] and the shop's
  // record are the written map. The completion gets the server's answer (PurchaseLimitExceeded: refused).
  engine::Routine IeSaveShopServerData(std::string rootKey, std::string entryKey, DataUpdateMode mode, int32_t amount,
                                       const Entity_ShopPackage::Param* row,
                                       std::function<void(ServerSaveResult)> onComplete);
  // A costume bought (Add 1): on success AllServerData[rootKey] and the costume record are the written map.
  engine::Routine IeSaveCostumeServerData(std::string rootKey, std::string entryKey, DataUpdateMode mode,
                                          int32_t amount, std::function<void(bool)> onComplete = {});
  // ---- the attendance card's days (a date-only lastTime, "yyyy-MM-dd" of the game clock)
  // The entry of the key's own name changed on the server; true on success, else the popups and false.
  engine::Routine IeSaveDailyRewardData(std::string key, DataUpdateMode mode, int32_t amount,
                                        std::function<void(bool)> onComplete);
  // Loads the key and starts a finished card again (value 7 or more claimed before today: 0, dated yesterday);
  // the completion gets the map as loaded or reset, or none when the key could not be read.
  engine::Routine IeResetDailyRewardIfPassed(std::string key,
                                             std::function<void(const std::optional<ServerDataMap>&)> onComplete);

  // Plain keys written as given (private); does nothing when not logged in. Success refreshes the mail box.
  static void SetUserData(std::map<std::string, std::string> data);

  // ---- grants into the mail box; the completion receives true when the server granted
  engine::Routine GrantItemsToUser(std::vector<std::string> itemIds, std::function<void(bool)> onComplete);
  // Pairs with an empty key or value are dropped, maps left empty are not sent. A non-empty grant id makes a
  // repeat of the same grant answer the first result without granting again.
  engine::Routine GrantItemsToUserWithCustomData(std::vector<std::string> itemIds, CustomDatas customData,
                                                 std::function<void(bool)> onComplete, std::string grantId = "");

  // ---- grants that tell a refusal from a server out of reach
  enum class GrantAnswer : int { Granted = 0, Refused = 1, Unreachable = 2 };
  // The same grant; the completion tells whether the server granted, refused it, or could not be reached.
  engine::Routine GrantItemsToUserWithCustomDataAnswer(std::vector<std::string> itemIds, CustomDatas customData,
                                                       std::function<void(GrantAnswer)> onComplete,
                                                       std::string grantId = "");
  static GrantAnswer AnswerOf(const PlayFab::PlayFabError& error);  // a failed request's kind
  // The plain grant, telling a refusal (a day's cap reached) from a server out of reach.
  engine::Routine GrantItemsToUserAnswer(std::vector<std::string> itemIds, std::function<void(GrantAnswer)> onComplete);
  static inline std::string lastRefusal;  // the server's message of the latest refused grant (names its rule)

  // ---- the stored form
  // A root key's text as a map: JSON null reads as an empty map; anything else unreadable is none.
  static std::optional<ServerDataMap> ParseServerData(std::string_view text);
  static std::string ToJson(const ServerDataMap& map);  // compact, fields in order, unset texts as null
  static const char* ModeName(DataUpdateMode mode);     // "Add" or "Overwrite"

 private:
  // What one "updateRootEntry" call answered.
  struct RootEntryAnswer {
    ServerSaveResult result = ServerSaveResult::ServerSaveFail;
    ServerDataMap map;  // the written map (Success only)
    std::string error;  // the error report otherwise
  };
  engine::Task<RootEntryAnswer> IeUpdateRootEntry(std::string rootKey, std::string entryKey, DataUpdateMode mode,
                                             int32_t amount, std::string lastTime, int expireHours = 0);
};
