#pragma once
// Maps a request path to its operation. Operations are POST with a JSON body; a prefix route serves a whole
// folder of paths (the content files). Every failure leaves as a JSON error body.

#include <string>
#include <unordered_map>
#include <vector>

#include "backend/http/HttpServer.h"
#include "backend/http/RateLimitedLog.h"

namespace backend {

class Router {
 public:
  using Route = std::function<HttpResponse(const HttpRequest&)>;

  void Post(const std::string& path, Route route);      // one operation at an exact path
  void Prefix(const std::string& prefix, Route route);  // every path under the prefix, any method
  HttpResponse Dispatch(const HttpRequest& request) const;  // never throws

 private:
  std::unordered_map<std::string, Route> exact_;
  std::vector<std::pair<std::string, Route>> prefixes_;
  mutable RateLimitedLog failures_;  // the failures Dispatch answers with 500 or 503
};

}  // namespace backend
