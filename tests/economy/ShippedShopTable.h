#pragma once
// The shipped package table, read into a test's table manager as the game reads it.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "foundation/tables/Table.h"
#include "foundation/tables/TableManager.h"

inline void LoadShippedShopTable(TableManager& tables) {
  tables.entityShop = std::make_shared<Entity_ShopPackage>();
  std::ifstream in(std::string(IDLECATS_SOURCE_DIR) + "/content/tables/Entity_ShopPackage.json");
  std::ostringstream all;
  all << in.rdbuf();
  std::string error;
  ASSERT_TRUE(ParseTable(all.str(), "Entity_ShopPackage.json", *tables.entityShop, error)) << error;
}
