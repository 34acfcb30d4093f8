#pragma once
// One table as shipped (content/tables/FILE), parsed into its place in the table manager.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "foundation/tables/Table.h"

template <class Table>
void LoadShipped(const char* file, std::shared_ptr<Table>& into) {
  into = std::make_shared<Table>();
  std::ifstream in(std::filesystem::path(IDLECATS_SOURCE_DIR) / "content/tables" / file);
  std::ostringstream all;
  all << in.rdbuf();
  std::string error;
  ASSERT_TRUE(ParseTable(all.str(), file, *into, error)) << error;
}
