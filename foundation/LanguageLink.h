#pragma once
// What foundation code that shows a player text needs of the localization store (interface shell): whether
// the current language is English, and a key's text in it. The store's own code fills both as the program
// starts; without it every text is Korean and a key reads as itself.

#include <string>
#include <string_view>

class LanguageLink {
 public:
  static inline bool (*isEnglish)() = nullptr;
  static inline std::string (*text)(std::string_view key) = nullptr;

  static bool IsEnglish() { return isEnglish && isEnglish(); }
  static std::string Text(std::string_view key) { return text ? text(key) : std::string(key); }
};
