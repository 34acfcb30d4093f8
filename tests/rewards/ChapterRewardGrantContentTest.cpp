// The server's bounds on the chapter-reward grant against the rows it pays: chapter and level rows once each
// and an attendance day once a day, each row's goods named as the game names them, goods caps equal to the
// largest row that pays them and a daily count no higher than every row in one day.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "foundation/Dev.h"

namespace {

nlohmann::json Read(const std::string& path) {
  std::ifstream in(std::string(IDLECATS_SOURCE_DIR) + "/" + path);
  return nlohmann::json::parse(in);
}

TEST(ChapterRewardGrantContent, TheCapsAreWhatTheChapterLevelAndAttendanceRowsPay) {
  const nlohmann::json catalog = Read("content/server/GameCatalog.json");
  const nlohmann::json* grant = nullptr;
  for (const auto& item : catalog["Items"])
    if (item["ItemId"] == "ChaterRewardReward") grant = &item["grant"];
  ASSERT_NE(grant, nullptr);
  EXPECT_EQ((*grant)["rows"], nlohmann::json({"chapter", "level", "attendance"}));

  std::map<std::string, double> largest;  // goods -> the largest row paying it
  size_t onceRows = 0;
  auto pays = [&](const nlohmann::json& reward, const std::string& where) {
    const auto type = static_cast<Dev::RewardType>(reward["type"].get<int>());
    // Costumes, swords and cats go another way; every other reward arrives through this grant.
    if (type == Dev::RewardType::SwordItem || type == Dev::RewardType::CostumeItem || type == Dev::RewardType::CatItem)
      return;
    const std::string number = std::to_string(reward["type"].get<int>());
    ASSERT_TRUE((*grant)["rowGoods"].contains(number)) << where << ": no goods for reward type " << number;
    EXPECT_EQ((*grant)["rowGoods"][number], Dev::ToString(type)) << where;
    double& most = largest[Dev::ToString(type)];
    most = std::max(most, reward["count"].get<double>());
  };
  const nlohmann::json chapters = Read("content/tables/Entity_chapterReward.json");
  for (size_t sheet : {0u, 1u})
    for (const auto& row : chapters["sheets"][sheet]["list"]) {
      pays(row["chaterReward"], "chapter sheet " + std::to_string(sheet) + " row " + std::to_string(row["index"].get<int>()));
      ++onceRows;
    }
  const nlohmann::json attendance = Read("content/tables/Entity_Attendance.json");
  for (const auto& row : attendance["sheets"][0]["list"]) pays(row["dailyReward"], "attendance");

  std::map<std::string, double> caps = (*grant)["goodsTypes"].get<std::map<std::string, double>>();
  EXPECT_EQ(caps, largest) << "a goods cap above the largest row lets a forged client take more than the game pays";
  // Every chapter and level row in one day, and that day's attendance.
  EXPECT_EQ((*grant)["perDay"].get<size_t>(), onceRows + 1);
}

}  // namespace
