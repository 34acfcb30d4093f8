#include "backend/routes/JsonParse.h"

#include "engine/base/JsonReader.h"

namespace backend {

std::optional<nlohmann::json> ParseJson(std::string_view text, int maxDepth) { return engine::ReadJson(text, maxDepth); }

}  // namespace backend
