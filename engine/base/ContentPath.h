#pragma once
// Paths of content files as catalogues list them: plain names joined by '/'. The catalogue writer, the game's
// reader and the server's content host all refuse anything else, so no listed path can reach outside the
// content folder once it is joined to it.

#include <string_view>

namespace engine {

// No "..", ".", empty part, leading or trailing '/', backslash, colon or control character.
bool IsSafeContentPath(std::string_view path);

}  // namespace engine
