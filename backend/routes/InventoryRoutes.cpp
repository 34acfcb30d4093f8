// The catalogue, inventory, coupon and server-function operations, for the game and for an operator.
// Sections: client · operator

#include "backend/ApiError.h"
#include "backend/inventory/Catalog.h"
#include "backend/inventory/Inventory.h"
#include "backend/routes/RequestBody.h"
#include "backend/routes/Routes.h"
#include "backend/routes/SharedAnswers.h"

namespace backend {
namespace {
using nlohmann::json;

int64_t Now(const RouteContext& c) { return ToMillis(c.clock()); }

void CheckCatalogVersion(const RequestBody& body) {
  auto v = body.String("CatalogVersion");
  if (v && !v->empty() && *v != kCatalogVersion)
    throw ApiError(ErrorCode::CatalogItemNotFound, std::string("the only catalogue is ") + kCatalogVersion);
}

std::string PlainId(const RequestBody& body, const char* field) {
  std::string id = body.RequiredString(field);
  if (!IsPlainId(id)) throw ApiError(ErrorCode::InvalidParams, std::string(field) + " must be 1 to 64 printable bytes");
  return id;
}

int IntField(const json* j, const char* field, int fallback) {
  if (!j) return fallback;
  auto it = j->find(field);
  if (it == j->end() || it->is_null()) return fallback;
  if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 1'000'000'000)
    throw ApiError(ErrorCode::InvalidParams, std::string(field) + " must be a whole number from 0");
  return it->get<int>();
}

// The developers' check that a server function reads its caller's own user data, by the caller's session.
json RunTestReadKey(Storage& storage, const std::string& playerId) {
  const size_t keys = storage.GetUserData(playerId, {}).size();
  return {{"status", "SUCCESS"}, {"message", "read " + std::to_string(keys) + " user-data keys of the caller"}};
}
}  // namespace

// ---- client -------------------------------------------------------------------------------------------------

void AddInventoryClientRoutes(Router& router, RouteContext& context) {
  RouteContext* c = &context;
  auto ticketOf = [](const HttpRequest& r) { return r.header("X-Session-Ticket"); };

  router.Post("/Client/GetCatalogItems", [c, ticketOf](const HttpRequest& r) {
    c->sessions.Authenticate(ticketOf(r));
    RequestBody body(r.body);
    CheckCatalogVersion(body);
    return Ok(CatalogJson(c->catalog.Get(c->storage)->items(), false));
  });

  router.Post("/Client/GetUserInventory", [c, ticketOf](const HttpRequest& r) {
    auto session = c->sessions.Authenticate(ticketOf(r));
    RequestBody body(r.body);
    return Ok({{"Inventory", InventoryJson(c->storage.GetInventory(session.playerId, Now(*c)))},
               {"VirtualCurrency", json::object()}});
  });

  router.Post("/Client/ConsumeItem", [c, ticketOf](const HttpRequest& r) {
    auto session = c->sessions.Authenticate(ticketOf(r));
    RequestBody body(r.body);
    std::string id = PlainId(body, "ItemInstanceId");
    const json* count = body.Value("ConsumeCount");
    if (!count || !count->is_number_integer() || count->get<int64_t>() != 1)
      throw ApiError(ErrorCode::InvalidParams, "ConsumeCount must be 1");
    ConsumeOne(c->storage, session.playerId, id, Now(*c));
    return Ok({{"ItemInstanceId", id}, {"RemainingUses", 0}});
  });

  router.Post("/Client/RedeemCoupon", [c, ticketOf](const HttpRequest& r) {
    auto session = c->sessions.Authenticate(ticketOf(r));
    RequestBody body(r.body);
    CheckCatalogVersion(body);
    std::string code = body.RequiredString("CouponCode");
    if (code.empty() || code.size() > kMaxIdBytes)
      throw ApiError(ErrorCode::InvalidParams, "CouponCode must hold 1 to 64 bytes");
    return Ok(RedeemCouponFor(c->storage, *c->catalog.Get(c->storage), c->settings, session.playerId, code, Now(*c)));
  });

  router.Post("/Client/ExecuteCloudScript", [c, ticketOf](const HttpRequest& r) {
    auto session = c->sessions.Authenticate(ticketOf(r));
    RequestBody body(r.body);
    std::string name = body.RequiredString("FunctionName");
    body.Bool("GeneratePlayStreamEvent", false);
    const json* parameter = body.Object("FunctionParameter");
    const json empty = json::object();
    const json& p = parameter ? *parameter : empty;
    json result;
    if (name == "grantItemsToUser" || name == "grantItemsToUserWithCustomData")
      result = RunGrantFunction(c->storage, *c->catalog.Get(c->storage), c->tables, name, session.playerId, p, Now(*c));
    else if (name == "updateRootEntry")
      result = RunUpdateRootEntry(c->storage, c->settings, session.playerId, p, Now(*c), c->catalog.Get(c->storage).get());
    else if (name == "testReadKey")
      result = RunTestReadKey(c->storage, session.playerId);
    else
      throw ApiError(ErrorCode::FunctionNotFound, "no server function " + name.substr(0, 64));
    return Ok({{"FunctionName", name}, {"FunctionResult", result}});
  });
}

// ---- operator -----------------------------------------------------------------------------------------------

void AddInventoryOperatorRoutes(Router& router, RouteContext& context) {
  RouteContext* c = &context;
  auto route = [&router, c](const char* path, std::function<json(const RequestBody&)> handle) {
    router.Post(path, [c, handle](const HttpRequest& r) {
      CheckOperatorKey(*c, r);
      RequestBody body(r.body);
      return Ok(handle(body));
    });
  };
  route("/Server/GetCatalogItems", [c](const RequestBody&) { return CatalogJson(c->storage.GetCatalog(), true); });
  route("/Server/GrantItemsToUser", [c](const RequestBody& body) {
    std::string player = ExistingPlayerOf(*c, body);
    const json* datas = body.Object("CustomDatas");
    return OperatorGrant(c->storage, player, body.StringList("ItemIds"), datas ? *datas : json(), Now(*c));
  });
  route("/Server/GetUserInventory", [c](const RequestBody& body) {
    return json{{"Inventory", InventoryJson(c->storage.GetInventory(ExistingPlayerOf(*c, body), Now(*c)))}};
  });
  route("/Server/RevokeInventoryItem", [c](const RequestBody& body) {
    std::string player = ExistingPlayerOf(*c, body);
    if (!c->storage.RevokeItem(player, PlainId(body, "ItemInstanceId")))
      throw ApiError(ErrorCode::ItemNotFound, "no such item in the inventory");
    return json::object();
  });
  route("/Server/CreateCoupons", [c](const RequestBody& body) {
    const json* limits = body.Object("Limits");
    auto starts = body.String("StartTime");
    auto ends = body.String("EndTime");
    auto codes = CreateCoupons(c->storage, body.StringList("ItemIds"), IntField(limits, "Count", 1),
                               IntField(limits, "Uses", 1), starts ? ParseUtcMillis(*starts) : 0,
                               ends ? ParseUtcMillis(*ends) : 0);
    return json{{"Codes", codes}};
  });
  route("/Server/WipeUserData", [c](const RequestBody& body) {
    c->storage.WipeUserData(ExistingPlayerOf(*c, body));
    return json::object();
  });
  route("/Server/DeleteAccount", [c](const RequestBody& body) {
    MarkAccountDeleted(c->storage, c->settings, ExistingPlayerOf(*c, body), Now(*c));
    return json::object();
  });
  route("/Server/RestoreAccount", [c](const RequestBody& body) {
    RestoreAccount(c->storage, c->settings, ExistingPlayerOf(*c, body), Now(*c));
    return json::object();
  });
  route("/Server/PurgeAccount", [c](const RequestBody& body) {
    PurgeDeletedAccount(c->storage, c->settings, ExistingPlayerOf(*c, body), Now(*c));
    return json::object();
  });
  route("/Server/PurgeDeletedAccounts",
        [c](const RequestBody&) { return json{{"Purged", PurgeDueAccounts(c->storage, c->settings, Now(*c))}}; });
}

}  // namespace backend
