// The game's operator notices: checked and queued for the webhooks, answered at once.

#include "backend/ApiError.h"
#include "backend/http/PostLimits.h"
#include "backend/notices/OperatorNotices.h"
#include "backend/routes/RequestBody.h"
#include "backend/routes/Routes.h"

#include <memory>

namespace backend {
namespace {
constexpr size_t kMaxNoticeCharacters = 2000;

size_t Characters(std::string_view utf8) {
  size_t n = 0;
  for (unsigned char ch : utf8) n += (ch & 0xC0) != 0x80;
  return n;
}
}  // namespace

void AddNoticeRoutes(Router& router, RouteContext& context) {
  RouteContext* c = &context;
  const int perMinute = context.settings.operatorNoticesPerMinute;
  auto limits = std::make_shared<PostLimits>(0, perMinute);
  router.Post("/Client/PostOperatorNotice", [c, limits, perMinute](const HttpRequest& r) {
    auto session = c->sessions.Authenticate(r.header("X-Session-Ticket"));
    RequestBody body(r.body);
    auto type = WebHookTypeNamed(body.RequiredString("Type"));
    if (!type) throw ApiError(ErrorCode::InvalidParams, "Type must be \"Purchase\" or \"ToDev\"");
    std::string content = body.RequiredString("Content");
    if (content.empty() || Characters(content) > kMaxNoticeCharacters)
      throw ApiError(ErrorCode::InvalidParams, "Content must hold 1 to 2000 characters");
    if (auto wait = limits->Admit(session.playerId, ToMillis(c->clock()))) {
      HttpResponse refused(HttpStatusOf(ErrorCode::TooManyNotices),
                           ErrorBody(ErrorCode::TooManyNotices, "at most " + std::to_string(perMinute) + " notices a minute"));
      refused.headers.emplace_back("Retry-After", std::to_string(*wait));
      return refused;
    }
    c->notices->Offer(*type, std::move(content));
    return Ok(nlohmann::json::object());
  });
}

}  // namespace backend
