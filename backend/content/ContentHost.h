#pragma once
// Hosts the game's content: the catalogue (catalog.json) of the content folder and the files it lists, at
//   /Content/[<platform folder>/]<app version>/catalog.json   and   /Content/[<platform folder>/]<app version>/<path>
// (the platform folder is "Android" or "iOS", or left out or empty on a desktop). One catalogue serves every
// platform folder and version. A request path is only ever looked up among the catalogue's paths, never
// joined into a file-system path, so nothing outside the listed files can be read. GET and HEAD only.

#include <filesystem>
#include <memory>
#include <string>

#include "backend/http/HttpServer.h"

namespace backend {

class ContentHost {
 public:
  static constexpr const char* kPrefix = "/Content/";  // where the router mounts it

  explicit ContentHost(std::filesystem::path folder);  // empty: nothing is hosted (every request is 404)
  ~ContentHost();
  ContentHost(const ContentHost&) = delete;
  ContentHost& operator=(const ContentHost&) = delete;

  HttpResponse Serve(const HttpRequest& request);  // any thread; throws ApiError for refused requests

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace backend
