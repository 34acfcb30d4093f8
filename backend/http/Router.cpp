#include "backend/http/Router.h"

#include <nlohmann/json.hpp>

#include "backend/ApiError.h"
#include "backend/storage/Storage.h"

namespace backend {

void Router::Post(const std::string& path, Route route) { exact_[path] = std::move(route); }
void Router::Prefix(const std::string& prefix, Route route) { prefixes_.emplace_back(prefix, std::move(route)); }

namespace {
HttpResponse Error(ErrorCode code, const std::string& message) { return {HttpStatusOf(code), ErrorBody(code, message)}; }
}  // namespace

HttpResponse Router::Dispatch(const HttpRequest& request) const {
  std::string_view path = request.target.substr(0, request.target.find('?'));
  try {
    if (auto it = exact_.find(std::string(path)); it != exact_.end()) {
      if (request.method != "POST") return Error(ErrorCode::MethodNotAllowed, "operations take POST");
      return it->second(request);
    }
    for (const auto& [prefix, route] : prefixes_)
      if (path.starts_with(prefix)) return route(request);
    return Error(ErrorCode::RouteNotFound, "no such operation");
  } catch (const ApiError& e) {
    return Error(e.code(), e.what());
  } catch (const AccountGone&) {
    return Error(ErrorCode::NotAuthenticated, "the account no longer exists; log in again");
  } catch (const StorageError& e) {
    failures_.Error("storage", e.what());
    return Error(ErrorCode::StorageUnavailable, "the database is not available; try again");
  } catch (const nlohmann::json::exception& e) {
    return Error(ErrorCode::InvalidParams, "a field has the wrong type");
  } catch (const std::exception& e) {
    failures_.Error("request failed", e.what());
    return Error(ErrorCode::InternalError, "the server failed to answer");
  }
}

}  // namespace backend
