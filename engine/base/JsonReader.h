#pragma once
// The reader of JSON text that comes from outside (request bodies, stored player text): strict JSON in valid
// UTF-8, a leading byte-order mark skipped, nothing but whitespace after the value (a NUL byte is refused, where
// nlohmann::json::parse stops reading at it) and nesting at most `maxDepth` deep. It builds the value
// nlohmann::json::parse builds for the same text (integers that fit kept as integers, unsigned when not
// negative, anything else a finite double). The text is scanned by simdjson, several times faster than a
// parser that reads a byte at a time.

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace engine {

// nullopt when the text is not one valid JSON value (whitespace around it allowed) or nests deeper than
// `maxDepth` (at most 1024).
std::optional<nlohmann::json> ReadJson(std::string_view text, int maxDepth);

}  // namespace engine
