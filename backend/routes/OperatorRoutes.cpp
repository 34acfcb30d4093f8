#include "backend/ApiError.h"
#include "engine/base/Crypto.h"
#include "backend/routes/RequestBody.h"
#include "backend/routes/Routes.h"
#include "backend/routes/SharedAnswers.h"
#include "backend/routes/UserDataRules.h"

namespace backend {

namespace {
void CheckOperator(const RouteContext& c, const HttpRequest& r) {
  std::string_view key = r.header("X-Operator-Key");
  if (key.empty() || !engine::ConstantTimeEquals(key, c.settings.operatorKey))
    throw ApiError(ErrorCode::NotAuthorized, "the operator key is missing or wrong");
}

std::string ExistingPlayer(RouteContext& c, const RequestBody& body) {
  std::string id = body.RequiredString("PlayFabId");
  if (!c.storage.GetAccount(id)) throw ApiError(ErrorCode::AccountNotFound, "no such player");
  return id;
}
}  // namespace

// ---- catalogue, inventory, coupons, deletion: the same checks for their operator routes
void CheckOperatorKey(const RouteContext& c, const HttpRequest& r) { CheckOperator(c, r); }
std::string ExistingPlayerOf(RouteContext& c, const RequestBody& body) { return ExistingPlayer(c, body); }

void AddOperatorRoutes(Router& router, RouteContext& context) {
  if (context.settings.operatorKey.empty()) return;
  RouteContext* c = &context;
  router.Post("/Server/GetUserData", [c](const HttpRequest& r) {
    CheckOperator(*c, r);
    RequestBody body(r.body);
    return Ok(UserDataAnswer(*c, ExistingPlayer(*c, body), body));
  });
  router.Post("/Server/UpdateUserData", [c](const HttpRequest& r) {
    CheckOperator(*c, r);
    RequestBody body(r.body);
    return UpdateUserDataFor(*c, ExistingPlayer(*c, body), body, Writer::Operator);
  });
  router.Post("/Server/GetTitleData", [c](const HttpRequest& r) {
    CheckOperator(*c, r);
    RequestBody body(r.body);
    return Ok(TitleDataAnswer(*c, body));
  });
  router.Post("/Server/SetTitleData", [c](const HttpRequest& r) {
    CheckOperator(*c, r);
    RequestBody body(r.body);
    std::string key = body.RequiredString("Key");
    CheckKeyName(key, c->settings.limits);
    auto value = body.String("Value");
    if (value && value->size() > c->settings.limits.maxValueBytes)
      throw ApiError(ErrorCode::ValueTooLarge, "the value is too long");
    c->storage.SetTitleData(key, value);
    return Ok(nlohmann::json::object());
  });

  // ---- catalogue, inventory, coupons, deletion
  AddInventoryOperatorRoutes(router, context);
}

}  // namespace backend
