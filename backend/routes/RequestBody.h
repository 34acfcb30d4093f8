#pragma once
// The JSON body of an operation, with typed field reads that answer InvalidParams instead of throwing deep
// inside a handler.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/http/HttpServer.h"

namespace backend {

class RequestBody {
 public:
  explicit RequestBody(std::string_view body);  // an empty body reads as {}; anything but an object: MalformedJson

  std::optional<std::string> String(const char* field) const;  // absent or null: nullopt
  std::string RequiredString(const char* field) const;
  bool Bool(const char* field, bool fallback) const;
  std::vector<std::string> StringList(const char* field) const;             // absent or null: empty
  std::vector<std::pair<std::string, std::string>> StringMap(const char* field) const;  // absent or null: empty
  const nlohmann::json* Object(const char* field) const;                   // absent or null: nullptr
  bool Has(const char* field) const;
  const nlohmann::json* Value(const char* field) const;  // any type; absent or null: nullptr

 private:
  nlohmann::json json_;
};

// A success answer: {"status": 200, "data": data}.
HttpResponse Ok(const nlohmann::json& data);

}  // namespace backend
