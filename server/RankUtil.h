#pragma once
// Rank texts.

#include <string>

class RankUtil {
 public:
  static std::string GetOrdinal(int n);  // 1st, 2nd, 3rd, 11th, 22nd; n <= 0 gives n alone
};
