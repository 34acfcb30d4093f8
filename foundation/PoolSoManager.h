#pragma once
// The game's pool holder, built into the application at "Data/PoolSO". Each game folder's registration adds
// the names of the templates it registers to its lists; the bootstrap loads it and calls Initialization.

#include <string_view>

#include "foundation/PoolSO.h"

class PoolSoManager : public PoolSO {
 public:
  static constexpr std::string_view kPath = "Data/PoolSO";
  static PoolSoManager* Load(std::string_view path);  // the holder at that path; none for any other path
};
