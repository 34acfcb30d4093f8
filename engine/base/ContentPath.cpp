/*
 * Walks the path part by part and rejects it at the first part that breaks a rule.
 */
#include "engine/base/ContentPath.h"

namespace engine {

bool IsSafeContentPath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    // An empty part means a doubled slash: in "a//b" the second part starts and ends at 2.
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part)
      if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace engine
