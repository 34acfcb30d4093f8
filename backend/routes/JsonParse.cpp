#include "backend/routes/JsonParse.h"

#include "engine/base/JsonReader.h"

namespace backend {

std::optional<nlohmann::json> ParseJson(std::string_view text, int maxDepth) { return engine::ReadJson(text, maxDepth); }

std::optional<nlohmann::json> ParseStoredJson(std::string_view text) { return ParseJson(text, kMaxJsonDepth); }

}  // namespace backend
