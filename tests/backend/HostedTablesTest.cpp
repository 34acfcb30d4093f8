// The hosted tables follow their files: a table is read on first use and again when an operator replaces it,
// while rows already handed out stay readable; a broken replacement keeps the last good version.

#include "backend/content/HostedTables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Crypto.h"

namespace {

class HostedTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("idlecats-hosted-" + engine::RandomHex(6));
    std::filesystem::create_directories(folder_ / "tables");
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  void Write(const std::string& text) { std::ofstream(folder_ / "tables" / "T.json", std::ios::trunc) << text; }
  static std::string Sheet(const std::string& rows) { return R"({"sheets":[{"name":"A","list":[)" + rows + "]}]}"; }

  std::filesystem::path folder_;
};

TEST_F(HostedTablesTest, AChangedFileIsReadAgainAndEarlierRowsStayValid) {
  backend::HostedTables tables(folder_);
  EXPECT_EQ(tables.Rows("T", 0), nullptr) << "no file yet";
  Write(Sheet(R"({"v":1})"));
  const nlohmann::json* first = tables.Rows("T", 0);
  ASSERT_NE(first, nullptr) << "a file that appears is read";
  EXPECT_EQ((*first)[0]["v"], 1);
  EXPECT_EQ(tables.Rows("T", 0), first) << "unchanged: the same rows";
  EXPECT_EQ(tables.Rows("T", 1), nullptr) << "no second sheet";

  Write(Sheet(R"({"v":2},{"v":3})"));
  const nlohmann::json* second = tables.Rows("T", 0);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->size(), 2u);
  EXPECT_EQ((*first)[0]["v"], 1) << "the rows handed out before stay readable";

  Write("{ not json");
  ASSERT_EQ(tables.Rows("T", 0), second) << "a broken replacement keeps the last good version";
  Write(Sheet(R"({"v":4})"));
  ASSERT_NE(tables.Rows("T", 0), nullptr);
  EXPECT_EQ((*tables.Rows("T", 0))[0]["v"], 4) << "mended: read again";
}

}  // namespace
