/*
 * Turns an operation's body into one JSON object in the constructor, so the field reads can look
 * names up without checking its kind again. The reads share one convention: an absent field and an
 * explicit null count as the same, and a typed read that meets another type ends in WrongType,
 * which names the field. Has and Value check no type and leave that to the caller. Ok builds the
 * success answer for the other direction.
 */
#include "backend/routes/RequestBody.h"

#include "backend/ApiError.h"
#include "backend/routes/JsonParse.h"

namespace backend {

RequestBody::RequestBody(std::string_view body) {
  if (body.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    json_ = nlohmann::json::object();
    return;
  }
  auto parsed = ParseJson(body);
  if (!parsed) throw ApiError(ErrorCode::MalformedJson, "the body is not valid JSON");
  json_ = std::move(*parsed);
  if (!json_.is_object()) throw ApiError(ErrorCode::MalformedJson, "the body must be a JSON object");
}

namespace {
[[noreturn]] void WrongType(const char* field, const char* want) {
  throw ApiError(ErrorCode::InvalidParams, std::string(field) + " must be " + want);
}
}  // namespace

bool RequestBody::Has(const char* field) const {
  auto it = json_.find(field);
  return it != json_.end() && !it->is_null();
}

// The pointer aims into json_, so it must not be kept longer than this RequestBody; the one from
// Object is bound the same way.
const nlohmann::json* RequestBody::Value(const char* field) const {
  auto it = json_.find(field);
  return it == json_.end() || it->is_null() ? nullptr : &*it;
}

std::optional<std::string> RequestBody::String(const char* field) const {
  auto it = json_.find(field);
  if (it == json_.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) WrongType(field, "a string");
  return it->get<std::string>();
}

// Refuses only absent and null: {"Key": ""} passes and returns an empty string.
std::string RequestBody::RequiredString(const char* field) const {
  auto v = String(field);
  if (!v) throw ApiError(ErrorCode::InvalidParams, std::string(field) + " is required");
  return *v;
}

bool RequestBody::Bool(const char* field, bool fallback) const {
  auto it = json_.find(field);
  if (it == json_.end() || it->is_null()) return fallback;
  if (!it->is_boolean()) WrongType(field, "true or false");
  return it->get<bool>();
}

std::vector<std::string> RequestBody::StringList(const char* field) const {
  std::vector<std::string> out;
  auto it = json_.find(field);
  if (it == json_.end() || it->is_null()) return out;
  if (!it->is_array()) WrongType(field, "a list of strings");
  for (const auto& v : *it) {
    // One element of another type, null included, refuses the whole list; nothing is skipped or
    // converted.
    if (!v.is_string()) WrongType(field, "a list of strings");
    out.push_back(v.get<std::string>());
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> RequestBody::StringMap(const char* field) const {
  std::vector<std::pair<std::string, std::string>> out;
  auto it = json_.find(field);
  if (it == json_.end() || it->is_null()) return out;
  if (!it->is_object()) WrongType(field, "an object of strings");
  // nlohmann::json keeps an object's members sorted by key, so {"b":"1","a":"2"} yields a before
  // b, not the order sent.
  for (auto e = it->begin(); e != it->end(); ++e) {
    if (!e.value().is_string()) WrongType(field, "an object of strings");
    out.emplace_back(e.key(), e.value().get<std::string>());
  }
  return out;
}

const nlohmann::json* RequestBody::Object(const char* field) const {
  auto it = json_.find(field);
  if (it == json_.end() || it->is_null()) return nullptr;
  if (!it->is_object()) WrongType(field, "an object");
  return &*it;
}

HttpResponse Ok(const nlohmann::json& data) {
  // A braced list whose elements are all pairs starting with a string becomes a JSON object, not
  // an array.
  nlohmann::json j = {{"status", 200}, {"data", data}};
  // Stored text is ours, not the caller's: bytes that are not UTF-8 (written before the operator commands
  // refused them) are answered as replacement characters, never as an error to every reader.
  return {200, j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
}

}  // namespace backend
