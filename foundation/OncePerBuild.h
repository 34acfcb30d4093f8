#pragma once
// Things shown once per application version (the update news): a save key made of a base key and the
// version text.

#include <string>
#include <string_view>

class OncePerBuild {
 public:
  // True the first time for this version (and remembers it through the save layer), false afterwards.
  static bool ShouldRun(std::string_view baseKey);
  // Forgets it for this version, straight in the store (the key registry keeps its entry).
  static void Reset(std::string_view baseKey);

 private:
  static std::string KeyOf(std::string_view baseKey);
};
