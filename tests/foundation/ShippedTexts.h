#pragma once
// The shipped texts as the live localization store for a test's lifetime, in Korean as a game without a saved
// choice starts (whatever the test machine's language); no store afterwards, so tests pass in any order.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "foundation/tables/ConfigTables.h"
#include "foundation/tables/Table.h"
#include "ui/LocalizationManager.h"

class ShippedTexts {
 public:
  ShippedTexts() {
    std::ifstream in(std::filesystem::path(IDLECATS_SOURCE_DIR) / "content/tables/Entity_Localization.json");
    std::stringstream text;
    text << in.rdbuf();
    Entity_Localization table;
    std::string error;
    EXPECT_TRUE(ParseTable(text.str(), "Entity_Localization.json", table, error)) << error;
    auto store = std::make_shared<LocalizationManager>();
    for (const auto& sheet : table.sheets)
      for (const auto& row : sheet.list) store->AddEntry(row.key, row.ko, row.en);
    LocalizationManager::SetCurrent(std::move(store));
  }
  ~ShippedTexts() { LocalizationManager::SetCurrent(nullptr); }
  ShippedTexts(const ShippedTexts&) = delete;
  ShippedTexts& operator=(const ShippedTexts&) = delete;
};
