#pragma once
// Answers that the client and the operator operations build alike; they differ in whose player and which rules.

#include <nlohmann/json.hpp>
#include <string>

#include "backend/http/HttpServer.h"
#include "backend/routes/RequestBody.h"
#include "backend/routes/Routes.h"
#include "backend/routes/UserDataRules.h"

namespace backend {

HttpResponse UpdateUserDataFor(RouteContext& c, const std::string& playerId, const RequestBody& body, Writer writer);
nlohmann::json UserDataAnswer(RouteContext& c, const std::string& playerId, const RequestBody& body);  // {"Data": …}
nlohmann::json TitleDataAnswer(RouteContext& c, const RequestBody& body);                            // {"Data": …}
// ---- logins and accounts (the custom-id and the outside-identity logins share them)
bool WantsAccountInfo(const RequestBody& body);  // InfoRequestParameters.GetUserAccountInfo, checked
nlohmann::json LoginAnswer(const IssuedLogin& login, bool wantInfo);  // {PlayFabId, SessionTicket, …}
nlohmann::json AccountInfo(const AccountRecord& account);          // {PlayFabId, Created, TitleInfo}
nlohmann::json AccountInfoByDisplayName(RouteContext& c, const std::string& name);  // AccountNotFound when none
void AddLinkedIdentities(RouteContext& c, const std::string& playerId, nlohmann::json& accountInfo);

std::vector<std::string> CheckedKeys(const RequestBody& body, const UserDataLimits& limits);  // "Keys", bounded

// ---- catalogue, inventory, coupons, deletion
void CheckOperatorKey(const RouteContext& c, const HttpRequest& r);  // throws NotAuthorized
std::string ExistingPlayerOf(RouteContext& c, const RequestBody& body);  // "PlayFabId" of an account, or AccountNotFound

}  // namespace backend
