#pragma once
// Which text column the rows' language properties give. The localization store is the source of the
// current language; until one is set every row reads Korean, the store's starting language.

#include <functional>
#include <string>

namespace TableLanguage {
bool IsEnglish();                                     // the current language is not Korean
void SetSource(std::function<bool()> isEnglish);      // asked at every read, so a switch shows at once
const std::string& Pick(const std::string& ko, const std::string& en);  // en when English, else ko
}  // namespace TableLanguage
