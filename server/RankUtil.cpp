/*
 * Appends the English ordinal suffix; the last two digits are checked first, so 111 gives 111th
 * but 121 gives 121st.
 */
#include "server/RankUtil.h"

std::string RankUtil::GetOrdinal(int n) {
  if (n <= 0) return std::to_string(n);
  const char* suffix = "th";
  int lastTwo = n % 100;
  if (lastTwo < 11 || lastTwo > 13) {
    switch (n % 10) {
      case 1: suffix = "st"; break;
      case 2: suffix = "nd"; break;
      case 3: suffix = "rd"; break;
      default: break;
    }
  }
  return std::to_string(n) + suffix;
}
