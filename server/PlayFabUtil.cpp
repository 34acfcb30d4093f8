/*
 * Turns the back end's callback calls into routines that can be awaited: Send starts a request,
 * WaitFor suspends until one of its callbacks has run, and the routine then reads either the
 * result or the error. Loads parse the stored text into the working maps. Saves of an entry go
 * through IeUpdateRootEntry, which sends only the change and gets back the whole written map, and
 * that map replaces the working copy. Grants meet in IeGrant, which uses AnswerOf to sort a
 * failure into refused or unreachable. Working maps are set before the completion is called, so a
 * completion may read them. SetUserData stands apart: it starts its request and returns without
 * waiting.
 */
#include "server/PlayFabUtil.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "economy/ShopManager.h"
#include "foundation/ShopBuyType.h"
#include "foundation/TimeManager.h"
#include "growth/CostumeManager.h"
#include "platform/PlayFabClientAPI.h"
#include "rewards/PlayFabInventory.h"
#include "server/PlayFabLogin.h"
#include "ui/AlarmPopup.h"
#include "ui/InfoPopup.h"
#include "ui/LocalizationManager.h"

using namespace PlayFab;
using nlohmann::ordered_json;

// Sections: the stored form · calls · loads · saves · plain keys · grants

namespace {
constexpr const char* kCatalogVersion = "GameCatalog";
constexpr const char* kLoadFailText = "유저 데이터 가져오기 실패.";

// Without a time manager the device clock is converted to game time, so the dates written keep the
// same time base.
engine::DateTime GameNow() {
  if (auto* time = TimeManager::Instance()) return time->GetNow();
  return TimeManager::ToGameTime(TimeManager::DeviceUtcNow());
}

// The UTC counterpart of GameNow, used for the shop's times; the fallback is the device clock
// without conversion.
engine::DateTime GameUtc() {
  if (auto* time = TimeManager::Instance()) return time->GetUtc();
  return TimeManager::DeviceUtcNow();
}

// Read afresh for each request, so it follows the current login; empty when no login object
// exists.
std::string PlayerId() {
  auto* login = PlayFabLogin::Instance();
  return login ? login->playfabId : std::string();
}

// Every language other than Korean gets the English text.
bool IsEnglish() { return LocalizationManager::Language() != LanguageType::Ko; }
}  // namespace

// ---- the stored form ----------------------------------------------------------------------------------------

std::optional<ServerDataMap> PlayFabUtil::ParseServerData(std::string_view text) {
  // With no callback and exceptions switched off, malformed text comes back as a discarded value
  // instead of throwing, so the caller only has to test the optional.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  ServerDataMap map;
  if (j.is_null()) return map;
  if (!j.is_object()) return std::nullopt;
  for (const auto& [key, e] : j.items()) {
    // One bad entry rejects the whole text. A partly read map is never returned, since a caller
    // could not tell a lost counter from one that was never written.
    if (!e.is_object()) return std::nullopt;
    ServerDataEntry entry;
    auto value = e.find("value");
    // A missing or null value leaves the counter at 0. {"value": 3} reads as 3, while {"value":
    // "3"} and {"value": 3.0} are no integers and make the whole answer none.
    if (value != e.end() && !value->is_null()) {
      if (!value->is_number_integer()) return std::nullopt;
      entry.value = value->get<int32_t>();
    }
    // Both times follow the same rule, so the loop pairs each field name with the member it fills.
    // Missing or null leaves the member unset; any other type than text rejects the map. The times
    // stay text here because their form differs between writers.
    for (auto [field, slot] : {std::pair{"lastTime", &entry.lastTime}, std::pair{"expireTime", &entry.expireTime}}) {
      auto it = e.find(field);
      if (it == e.end() || it->is_null()) continue;
      if (!it->is_string()) return std::nullopt;
      *slot = it->get<std::string>();
    }
    map.emplace(key, std::move(entry));
  }
  return map;
}

std::string PlayFabUtil::ToJson(const ServerDataMap& map) {
  // The ordered type keeps the fields as inserted; the plain json type would sort them by name and
  // put expireTime first. An entry "a" with value 2 and no times gives
  // {"a":{"value":2,"lastTime":null,"expireTime":null}}, which ParseServerData reads back to the
  // same entry.
  ordered_json j = ordered_json::object();
  for (const auto& [key, e] : map) {
    ordered_json entry = ordered_json::object();
    entry["value"] = e.value;
    entry["lastTime"] = e.lastTime ? ordered_json(*e.lastTime) : ordered_json(nullptr);
    entry["expireTime"] = e.expireTime ? ordered_json(*e.expireTime) : ordered_json(nullptr);
    j[key] = std::move(entry);
  }
  return j.dump();
}

const char* PlayFabUtil::ModeName(DataUpdateMode mode) { return mode == DataUpdateMode::Add ? "Add" : "Overwrite"; }

// ---- calls --------------------------------------------------------------------------------------------------

namespace {
// What a call's callbacks left for the routine that polls it.
template <class Result>
struct Answer {
  // Stays false until one of the callbacks has run. After that a filled result means success, and
  // only when it is empty does the error say anything.
  bool done = false;
  std::optional<Result> result;
  PlayFabError error;
};

// Starts a client call and returns the record its callbacks will fill. Both callbacks hold a share
// of the record, so an answer that arrives after the waiting routine is gone still writes to live
// memory.
template <class Result, class Request>
std::shared_ptr<Answer<Result>> Send(void (*call)(const Request&, ResultCallback<Result>, ErrorCallback),
                                     const Request& request) {
  auto answer = std::make_shared<Answer<Result>>();
  call(
      request,
      [answer](const Result& r) {
        answer->result = r;
        // Set after the result is stored, so a poller that sees done also finds the answer.
        answer->done = true;
      },
      [answer](const PlayFabError& e) {
        answer->error = e;
        answer->done = true;
      });
  return answer;
}

// Waits for an answer; the wait holds a plain pointer while the frame's shared pointer keeps it alive.
template <class Result>
engine::Routine WaitFor(std::shared_ptr<Answer<Result>> answer) {
  const Answer<Result>* polled = answer.get();
  // The wait has no time limit of its own; it ends only when the call reports through one of the
  // two callbacks. If the answer is already there, the condition holds at the first check.
  auto done = engine::WaitUntil([polled] { return polled->done; });
  co_await done;
}

// The map stored under `key` in a user-data answer; none when the text does not read.
std::optional<ServerDataMap> MapOf(const GetUserDataResult& r, const std::string& key) {
  auto it = r.Data.find(key);
  // A key the server does not return counts as an empty map, not as none.
  // IeResetDailyRewardIfPassed relies on the difference: an empty map is a card not yet begun,
  // none is a failed read.
  if (it == r.Data.end()) return ServerDataMap{};
  return PlayFabUtil::ParseServerData(it->second.Value);
}
}  // namespace

// ---- loads --------------------------------------------------------------------------------------------------

engine::Routine PlayFabUtil::IeRootKeyLoadAllServerData(std::string rootKey, std::function<void()> onComplete) {
  auto answer = Send(&PlayFabClientAPI::GetUserData, GetUserDataRequest{{rootKey}, PlayerId()});
  co_await WaitFor(answer);
  // Stays empty when the request fails or the text does not read; the log tells the two cases
  // apart.
  ServerDataMap map;
  if (answer->result) {
    if (auto parsed = MapOf(*answer->result, rootKey)) map = std::move(*parsed);
    else engine::Log::Warning("[" + rootKey + "] server data does not read; taken as empty");
  } else {
    engine::Log::Warning("[" + rootKey + "] server data not loaded: " + answer->error.GenerateErrorReport());
  }
  // Stored in every case, so a failed load also replaces an earlier map of this root key. It comes
  // before the completion, which has no parameter and has to look the map up here.
  AllServerData[rootKey] = std::move(map);
  if (onComplete) onComplete();
}

engine::Routine PlayFabUtil::IeLoadServerData(std::string key, std::function<void(const ServerDataMap&)> onComplete) {
  auto answer = Send(&PlayFabClientAPI::GetUserData, GetUserDataRequest{{key}, PlayerId()});
  co_await WaitFor(answer);
  // Cleared before the answer is examined, so entries of an earlier operation cannot pass for this
  // key's data when the load fails.
  NewServerData.clear();
  if (answer->result) {
    if (auto parsed = MapOf(*answer->result, key)) NewServerData = std::move(*parsed);
  } else {
    engine::Log::Warning("[" + key + "] server data not loaded: " + answer->error.GenerateErrorReport());
    AlarmPopup::Show(kLoadFailText, AlarmPopupType::Temporary, 2.0f);
  }
  // The completion gets a reference to the member, not a copy; a caller that needs the data beyond
  // this object or its next operation must copy it.
  if (onComplete) onComplete(NewServerData);
}

// ---- saves --------------------------------------------------------------------------------------------------

engine::Task<PlayFabUtil::RootEntryAnswer> PlayFabUtil::IeUpdateRootEntry(std::string rootKey, std::string entryKey,
                                                                          DataUpdateMode mode, int32_t amount,
                                                                          std::string lastTime, int expireHours) {
  // The common path of the entry saves. It sends the change and no map, so a stale working copy
  // here cannot overwrite what the server holds.
  ExecuteCloudScriptRequest request;
  request.FunctionName = "updateRootEntry";
  request.FunctionParameter = {{"RootKey", rootKey},
                               {"EntryKey", entryKey},
                               {"Mode", ModeName(mode)},
                               {"Amount", amount},
                               {"LastTime", lastTime}};
  // Sent only for a positive number of hours; otherwise the parameter is absent rather than 0.
  if (expireHours > 0) request.FunctionParameter["ExpireHours"] = expireHours;
  request.GeneratePlayStreamEvent = true;
  auto answer = Send(&PlayFabClientAPI::ExecuteCloudScript, request);
  co_await WaitFor(answer);
  RootEntryAnswer out;
  if (!answer->result) {
    out.error = answer->error.GenerateErrorReport();
    // Unreadable stored text is refused before anything is written, as a failed load is.
    out.result = answer->error.Error == PlayFabErrorCode::RootEntryUnreadable     ? ServerSaveResult::JsonParseFail
                 : answer->error.Error == PlayFabErrorCode::PurchaseLimitExceeded ? ServerSaveResult::PurchaseLimitExceeded
                                                                                  : ServerSaveResult::ServerSaveFail;
    co_return out;
  }
  // The function's result is turned back into text so that it passes the same checks as stored
  // text.
  auto map = ParseServerData(answer->result->FunctionResult.dump());
  if (!map) {
    out.error = "the server answered an unreadable map";
    out.result = ServerSaveResult::JsonParseFail;
    co_return out;
  }
  out.map = std::move(*map);
  out.result = ServerSaveResult::Success;
  co_return out;
}

engine::Routine PlayFabUtil::IeSaveServerData(std::string key, DataUpdateMode mode, int32_t amount,
                                              std::function<void(bool)> onComplete) {
  // Taken before the request, so the entry carries the moment the save was asked for, not the
  // moment the answer came.
  std::string lastTime = engine::FormatDateTime(GameNow(), "yyyy-MM-dd HH:mm:ss");
  // The key serves as both root key and entry name, so the map holds the counter under the key's
  // own name.
  RootEntryAnswer answer = co_await IeUpdateRootEntry(key, key, mode, amount, lastTime);
  if (answer.result != ServerSaveResult::Success) {
    engine::Log::Warning("[" + key + "] server data not saved: " + answer.error);
    InfoPopup::Show(IsEnglish() ? "An error occurred while saving data. Please try again later."
                                : "데이터 저장 중 오류가 발생했습니다. 잠시 후 다시 시도해주세요.");
    if (onComplete) onComplete(false);
    co_return;
  }
  // Replaced only on success; after a failed save the working copy keeps what it held before.
  NewServerData = std::move(answer.map);
  if (onComplete) onComplete(true);
}

// Unlike the one-key form, this one shows the player nothing on failure. It hands the full result
// to the completion, which can tell a reached limit from a failed save.
engine::Routine PlayFabUtil::IeSaveServerData(std::string rootKey, std::string entryKey, DataUpdateMode mode,
                                              int32_t amount, std::function<void(ServerSaveResult)> onComplete) {
  std::string lastTime = engine::FormatDateTime(GameNow(), "yyyy-MM-dd HH:mm:ss");
  RootEntryAnswer answer = co_await IeUpdateRootEntry(rootKey, entryKey, mode, amount, lastTime);
  if (answer.result == ServerSaveResult::Success) {
    AllServerData[rootKey] = answer.map;
    // The owners of "Dungeon" and "AD" take the written map once their managers keep server data.
    engine::Log::Info("[" + rootKey + "] server data saved (" + entryKey + ")");
  } else {
    engine::Log::Warning("[" + rootKey + "] server data not saved: " + answer.error);
  }
  if (onComplete) onComplete(answer.result);
}

engine::Routine PlayFabUtil::IeSaveShopServerData(std::string rootKey, std::string entryKey, DataUpdateMode mode,
                                                  int32_t amount, const Entity_ShopPackage::Param* row,
                                                  std::function<void(ServerSaveResult)> onComplete) {
  // All three conditions are needed: a row of type expire with expireTime 24 sends ExpireHours 24,
  // while a null row, another buy type or a time of 0 sends no hours.
  const bool timed = row && row->buyType == static_cast<int>(ShopBuyType::expire) && row->expireTime > 0;
  // UTC in the round-trip form "o", where the other saves use the game clock.
  const std::string lastTime = engine::FormatDateTime(GameUtc(), "o");
  // The row is read for the last time while these arguments are built, before the wait, so the
  // pointer need not outlive the request.
  RootEntryAnswer answer =
      co_await IeUpdateRootEntry(rootKey, entryKey, mode, amount, lastTime, timed ? row->expireTime : 0);
  if (answer.result == ServerSaveResult::Success) {
    // Copied here first and moved into the shop afterwards; in the reverse order this map would be
    // filled from a moved-from one.
    AllServerData[rootKey] = answer.map;
    if (ShopManager* shop = ShopManager::Instance()) shop->ShopServerData = std::move(answer.map);
  } else {
    engine::Log::Warning("[" + rootKey + "] " + entryKey + " not saved: " + answer.error);
  }
  if (onComplete) onComplete(answer.result);
}

engine::Routine PlayFabUtil::IeSaveCostumeServerData(std::string rootKey, std::string entryKey, DataUpdateMode mode,
                                                     int32_t amount, std::function<void(bool)> onComplete) {
  // Same "o" form as the shop's, but taken from the game clock.
  const std::string lastTime = engine::FormatDateTime(GameNow(), "o");
  RootEntryAnswer answer = co_await IeUpdateRootEntry(rootKey, entryKey, mode, amount, lastTime);
  // The completion learns only yes or no, so a refusal for the limit and a failed write both
  // arrive as false.
  const bool saved = answer.result == ServerSaveResult::Success;
  if (saved) {
    // The copy must come before the move into the costume record below.
    AllServerData[rootKey] = answer.map;
    if (CostumeManager* costumes = CostumeManager::Instance()) costumes->SetServerData(std::move(answer.map));
  } else {
    engine::Log::Warning("[" + rootKey + "] " + entryKey + " not saved: " + answer.error);
  }
  if (onComplete) onComplete(saved);
}

// ---- the attendance card ------------------------------------------------------------------------------------

namespace {
// Fixed width with the year first, so comparing two such texts as strings also compares their
// dates; the reset check depends on this.
constexpr const char* kDateForm = "yyyy-MM-dd";
constexpr const char* kNetworkErrorKo = "네트워크 오류가 발생했습니다. 잠시 후 다시 시도해주세요.";
constexpr const char* kNetworkErrorEn = "A network error occurred. Please try again later.";
}  // namespace

engine::Routine PlayFabUtil::IeSaveDailyRewardData(std::string key, DataUpdateMode mode, int32_t amount,
                                                   std::function<void(bool)> onComplete) {
  // Only the day is written, without the time, because the card counts days and the reset check
  // reads the text back in this same form.
  RootEntryAnswer answer = co_await IeUpdateRootEntry(key, key, mode, amount, engine::FormatDateTime(GameNow(), kDateForm));
  if (answer.result != ServerSaveResult::Success) {
    engine::Log::Warning("[" + key + "] daily reward data not saved: " + answer.error);
    // A text that did not read is a failed load (nothing was written); the rest a failed write.
    if (answer.result == ServerSaveResult::JsonParseFail) InfoPopup::Show(IsEnglish() ? kNetworkErrorEn : kNetworkErrorKo);
    else
      InfoPopup::Show(IsEnglish() ? "An error occurred while saving daily reward data. Please try again later."
                                  : "일일보상 데이터 저장 중 오류가 발생했습니다. 잠시 후 다시 시도해주세요.");
    if (onComplete) onComplete(false);
    co_return;
  }
  // The working copy now holds the map the server wrote, including any change made by another save
  // in between.
  NewServerData = std::move(answer.map);
  if (onComplete) onComplete(true);
}

engine::Routine PlayFabUtil::IeResetDailyRewardIfPassed(
    std::string key, std::function<void(const std::optional<ServerDataMap>&)> onComplete) {
  // Read once, so today and yesterday come from the same instant even if midnight passes while the
  // load is under way.
  const engine::DateTime now = GameNow();
  const std::string today = engine::FormatDateTime(now, kDateForm);
  auto answer = Send(&PlayFabClientAPI::GetUserData, GetUserDataRequest{{key}, PlayerId()});
  co_await WaitFor(answer);
  // None until a readable map arrives. A failed request and an unreadable text both leave it so,
  // and both reach the completion as none.
  std::optional<ServerDataMap> map;
  if (!answer->result) engine::Log::Warning("[" + key + "] server data not loaded: " + answer->error.GenerateErrorReport());
  else if (!(map = MapOf(*answer->result, key))) engine::Log::Error("[" + key + "] server data does not read");
  // Without a map the iterator is only a placeholder; the next condition tests the map first and
  // so never compares it.
  auto entry = map ? map->find(key) : ServerDataMap::iterator();
  // A card is finished from value 7 on. Value 6 is returned as loaded; value 7 last claimed today
  // also stays, so the full card remains visible until the game day changes; value 7 from an
  // earlier day is started again.
  if (map && entry != map->end() && entry->second.value > 6) {
    auto last = engine::ParseDateTime(entry->second.lastTime.value_or(""), kDateForm);
    if (!last) {
      engine::Log::Error("[" + key + "] lastTime does not read as a date");
      // A finished card whose date cannot be read has no known age, so the caller gets none
      // instead of a card that might be due for a reset.
      map.reset();
    } else if (engine::FormatDateTime(*last, kDateForm) < today) {
      // Dated yesterday, so the new card's first day is claimable at once.
      const engine::DateTime yesterday{now.ticks - engine::DateTime::kTicksPerDay, now.zone, now.offsetMinutes};
      // Overwrite sets the counter to 0 whatever the server holds by now. Stepping back by one
      // day's ticks keeps the zone and offset of now, so the date is formatted in the same clock
      // as today.
      RootEntryAnswer reset =
          co_await IeUpdateRootEntry(key, key, DataUpdateMode::Overwrite, 0, engine::FormatDateTime(yesterday, kDateForm));
      // When the reset fails, the map stays as loaded with its value of 7 or more, so the next
      // call finds the same finished card and tries again. The assignment ends the life of the
      // entry iterator, which is not used after this point.
      if (reset.result == ServerSaveResult::Success) map = std::move(reset.map);
      else engine::Log::Warning("[" + key + "] finished card not started again: " + reset.error);
    }
  }
  // Only a readable map replaces the working copy; after a failure it keeps its earlier content,
  // whereas IeLoadServerData empties it.
  if (map) NewServerData = *map;
  if (onComplete) onComplete(map);
}

// ---- plain keys ---------------------------------------------------------------------------------------------

void PlayFabUtil::SetUserData(std::map<std::string, std::string> data) {
  if (!PlayFabClientAPI::IsClientLoggedIn()) return;
  UpdateUserDataRequest request;
  request.Data = std::move(data);
  request.Permission = UserDataPermission::Private;
  // The callbacks capture nothing and this is a static method, so no PlayFabUtil has to stay alive
  // for the answer. The caller is not told the outcome; a failure shows only in the log.
  PlayFabClientAPI::UpdateUserData(
      request,
      [](const UpdateUserDataResult&) {
        // Looked up when the answer arrives, since the inventory may have come or gone since the
        // request.
        if (auto* inventory = PlayFabInventory::Instance()) inventory->ReGetUserInventory();
      },
      [](const PlayFabError& e) { engine::Log::Warning("user data not written: " + e.GenerateErrorReport()); });
}

// ---- grants -------------------------------------------------------------------------------------------------

namespace {
// The common end of both grants. The parameters are taken by value because they must live in the
// routine's frame across the wait.
engine::Routine IeGrant(std::string functionName, nlohmann::json parameter,
                        std::function<void(PlayFabUtil::GrantAnswer)> onComplete) {
  ExecuteCloudScriptRequest request;
  request.FunctionName = functionName;
  request.FunctionParameter = std::move(parameter);
  request.GeneratePlayStreamEvent = true;
  auto answer = Send(&PlayFabClientAPI::ExecuteCloudScript, request);
  co_await WaitFor(answer);
  bool granted = answer->result.has_value();
  if (granted) AlarmPopup::Show("아이템이 지급되었습니다.", AlarmPopupType::Temporary, 2.0f);
  else engine::Log::Warning(functionName + " failed: " + answer->error.GenerateErrorReport());
  // AnswerOf is asked only on failure, when the error has been filled.
  const PlayFabUtil::GrantAnswer result = granted ? PlayFabUtil::GrantAnswer::Granted : PlayFabUtil::AnswerOf(answer->error);
  // Stored before the completion runs, so a completion that receives Refused can read the message
  // at once. The text is shared by all grants: the next refusal overwrites it, and Granted or
  // Unreachable leaves the old one standing, so it means something only right after a refusal.
  if (result == PlayFabUtil::GrantAnswer::Refused) PlayFabUtil::lastRefusal = answer->error.ErrorMessage;
  if (onComplete) onComplete(result);
}

// Adapts a yes/no completion to IeGrant; Refused and Unreachable both become false.
std::function<void(PlayFabUtil::GrantAnswer)> AsBool(std::function<void(bool)> onComplete) {
  // An empty completion must stay empty. Wrapped in a lambda it would pass IeGrant's check and
  // then throw when called.
  if (!onComplete) return {};
  return [onComplete](PlayFabUtil::GrantAnswer a) { onComplete(a == PlayFabUtil::GrantAnswer::Granted); };
}
}  // namespace

engine::Routine PlayFabUtil::GrantItemsToUser(std::vector<std::string> itemIds, std::function<void(bool)> onComplete) {
  co_await GrantItemsToUserAnswer(std::move(itemIds), AsBool(std::move(onComplete)));
}

engine::Routine PlayFabUtil::GrantItemsToUserAnswer(std::vector<std::string> itemIds,
                                                    std::function<void(GrantAnswer)> onComplete) {
  // The nested braces make a JSON object, because each inner pair begins with a text. The item ids
  // are sent as given, repeats included.
  nlohmann::json parameter = {{"PlayFabId", PlayerId()},
                              {"ItemIds", itemIds},
                              {"CatalogVersion", kCatalogVersion},
                              {"Annotation", "Daily Reward Batch"}};
  co_await IeGrant("grantItemsToUser", std::move(parameter), std::move(onComplete));
}

engine::Routine PlayFabUtil::GrantItemsToUserWithCustomData(std::vector<std::string> itemIds, CustomDatas customData,
                                                            std::function<void(bool)> onComplete,
                                                            std::string grantId) {
  co_await GrantItemsToUserWithCustomDataAnswer(std::move(itemIds), std::move(customData), AsBool(std::move(onComplete)),
                                                std::move(grantId));
}

// Code 403 gives Refused, where repeating the same request is not expected to help; 429, 503 or a
// code of 0 gives Unreachable, where a later try may succeed.
PlayFabUtil::GrantAnswer PlayFabUtil::AnswerOf(const PlayFab::PlayFabError& error) {
  // A 4xx other than "too many" is the server's own no; everything else may pass on a later try.
  const bool refused = error.HttpCode >= 400 && error.HttpCode < 500 && error.HttpCode != 429;
  return refused ? GrantAnswer::Refused : GrantAnswer::Unreachable;
}

engine::Routine PlayFabUtil::GrantItemsToUserWithCustomDataAnswer(std::vector<std::string> itemIds,
                                                                  CustomDatas customData,
                                                                  std::function<void(GrantAnswer)> onComplete,
                                                                  std::string grantId) {
  // Begins as an empty object, so when everything is dropped the server receives {} and not null.
  nlohmann::json datas = nlohmann::json::object();
  for (const auto& [entryKey, pairs] : customData) {
    // Only the custom data of this entry is left out; the item ids are not touched, so the item is
    // still requested.
    if (!pairs) {
      engine::Log::Warning("[" + entryKey + "] custom data is null; skipped");
      continue;
    }
    nlohmann::json kept = nlohmann::json::object();
    // Filtered pair by pair: {"a": "1", "b": ""} is sent as {"a": "1"}, and an entry whose pairs
    // are all dropped disappears from the request.
    for (const auto& [k, v] : *pairs) {
      if (k.empty() || v.empty()) {
        engine::Log::Warning("[" + entryKey + "] custom data pair '" + k + "' is empty; dropped");
        continue;
      }
      kept[k] = v;
    }
    if (!kept.empty()) datas[entryKey] = std::move(kept);
  }
  nlohmann::json parameter = {{"PlayFabId", PlayerId()},
                              {"ItemIds", itemIds},
                              {"CustomDatas", std::move(datas)},
                              {"CatalogVersion", kCatalogVersion},
                              {"Annotation", ""}};
  // A caller that repeats after Unreachable should pass the same id again, because the first
  // request may have been carried out and only its answer lost. Without an id the server gets no
  // GrantId and cannot recognise the repeat by it.
  if (!grantId.empty()) parameter["GrantId"] = grantId;
  co_await IeGrant("grantItemsToUserWithCustomData", std::move(parameter), std::move(onComplete));
}
