#pragma once
// Request bodies read by the shared reader of outside JSON (engine/base/JsonReader.h): strict JSON, UTF-8
// checked, a leading byte-order mark skipped, the same value nlohmann::json::parse builds, except that nesting
// deeper than `maxDepth` is refused rather than followed and that a NUL byte after the value is an error (the
// general parser stops reading there). A save of megabytes is one long string: the reader scans it at
// gigabytes a second where the general parser reads a byte at a time.

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace backend {

inline constexpr int kMaxJsonDepth = 512;

// nullopt when the text is not one valid JSON value (whitespace around it allowed).
std::optional<nlohmann::json> ParseJson(std::string_view text, int maxDepth = kMaxJsonDepth);

// Text a player stored (user data, root entries, saves, decks) read back by the server: the same parser and
// nesting limit as a request body, so no stored shape can exhaust the stack. nullopt: unreadable.
std::optional<nlohmann::json> ParseStoredJson(std::string_view text);

}  // namespace backend
