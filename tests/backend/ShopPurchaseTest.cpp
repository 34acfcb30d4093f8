// Shop purchases as the server counts them, over HTTP on both databases: each buy type's limit by the server's
// clock and Korean day, the times it writes, plain writes of the counted keys refused, and a product's goods
// granted only against a purchase it counted.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "backend/ApiError.h"
#include "backend/inventory/Catalog.h"
#include "tests/backend/TestServer.h"

using nlohmann::json;
using testing_backend::Reply;
using testing_backend::TestClient;
using testing_backend::TestServer;

namespace {
// Runs a real server on a small catalogue with one product for each buy type, and buys through the
// same HTTP script call a game client uses. SetUp writes the catalogue to a temporary file, starts
// the server on it and logs in a new player, whose ticket goes with the later calls. Buy counts a
// purchase and Grant hands out its goods, so a grant depends on a purchase made before it. Time
// moves through the server's Advance, which lets day limits and expiry be checked to the
// millisecond. The last test needs no server: it compares the shipped catalogue with the shipped
// shop table in both directions.
const char* kCatalog = R"({"CatalogVersion": "GameCatalog", "Items": [
  {"ItemId": "once_001", "grant": {"functions": ["grantItemsToUser"]},
   "store": {"payType": "Gem", "buyType": "once"}},
  {"ItemId": "day_001", "grant": {"functions": ["grantItemsToUser"]},
   "store": {"payType": "Gem", "buyType": "dayCount", "limit": 2}},
  {"ItemId": "all_001", "grant": {"functions": ["grantItemsToUser"]},
   "store": {"payType": "Ads", "buyType": "allCount", "limit": 2}},
  {"ItemId": "timed_001", "grant": {"functions": ["grantItemsToUser"]},
   "store": {"payType": "Gem", "buyType": "expire", "limit": 1, "hours": 24}},
  {"ItemId": "free_001", "grant": {"functions": ["grantItemsToUser"]},
   "store": {"payType": "Gem", "buyType": "none"}},
  {"ItemId": "paid_001", "grant": {"functions": ["grantItemsToUser"]},
   "store": {"payType": "Price", "buyType": "once"}},
  {"ItemId": "Plain", "grant": {"functions": ["grantItemsToUser"]}}
]})";

// The parameter names the database, so each TEST_P runs once on either one. client_ is declared
// after server_ and is therefore destroyed first, while the server it talks to still exists.
class ShopPurchaseTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    // The process id and a random suffix keep test processes running side by side from overwriting
    // each other's catalogue.
    catalogFile_ = std::filesystem::temp_directory_path() /
                   ("idlecats-shop-" + std::to_string(getpid()) + "-" + engine::RandomHex(4) + ".json");
    std::ofstream(catalogFile_) << kCatalog;
    // The settings have to be filled in before Start, which brings the server up with them.
    server_.settings.catalogFile = catalogFile_.string();
    server_.settings.threads = 4;
    // A skip in SetUp leaves the function at once and the test body does not run, so client_ may
    // stay null. TearDown still runs and removes the catalogue file.
    if (!server_.Start()) GTEST_SKIP() << "IDLECATS_TEST_PG is not set";
    client_ = std::make_unique<TestClient>(server_.port());
    std::tie(player_, ticket_) = server_.NewPlayer(*client_, "player-" + engine::RandomHex(4));
  }
  void TearDown() override { std::filesystem::remove(catalogFile_); }

  // LastTime carries text that is no time at all; the timed product's test shows that the server's
  // own time is stored instead.
  static json Change(const std::string& product, const char* mode = "Add", int amount = 1) {
    return {{"RootKey", "Shop"}, {"EntryKey", product}, {"Mode", mode}, {"Amount", amount}, {"LastTime", "client"}};
  }
  Reply Script(const std::string& function, const json& parameter) {
    return client_->Post("/Client/ExecuteCloudScript", json{{"FunctionName", function}, {"FunctionParameter", parameter}},
                         ticket_);
  }
  Reply Buy(const std::string& product) { return Script("updateRootEntry", Change(product)); }
  Reply Grant(const std::string& product) {
    return Script("grantItemsToUser", {{"PlayFabId", player_}, {"ItemIds", {product}}, {"CatalogVersion", "GameCatalog"}});
  }
  static void ExpectRefused(const Reply& r, backend::ErrorCode code) {
    EXPECT_EQ(r.errorCode(), static_cast<int>(code)) << r.body;
  }
  // Buys until the server refuses (at most `tries`); the purchases it took.
  int BuyAll(const std::string& product, int tries = 5) {
    // The number of sales before the first refusal is the result. With day_001 and its limit of 2,
    // n = 0 and n = 1 sell, n = 2 is refused, and 2 is returned. An unlimited product runs through
    // all tries and returns 5. A refusal with another code fails the test but still ends the loop.
    for (int n = 0; n < tries; ++n) {
      Reply r = Buy(product);
      if (r.status != 200) {
        ExpectRefused(r, backend::ErrorCode::PurchaseLimitExceeded);
        return n;
      }
    }
    return tries;
  }

  std::filesystem::path catalogFile_;
  TestServer server_{GetParam()};
  std::unique_ptr<TestClient> client_;
  std::string player_, ticket_;
};

// The test clock starts 2026-01-01 00:00 UTC, 09:00 in Korea; the server day turns at 15:00 UTC.
TEST_P(ShopPurchaseTest, EachBuyTypeSellsUpToItsLimit) {
  EXPECT_EQ(BuyAll("once_001"), 1);
  EXPECT_EQ(BuyAll("all_001"), 2);
  EXPECT_EQ(BuyAll("free_001"), 5);
  EXPECT_EQ(BuyAll("day_001"), 2);
  server_.Advance(std::chrono::hours(14) + std::chrono::minutes(59));  // 14:59 UTC: the same Korean day
  EXPECT_EQ(BuyAll("day_001"), 0);
  server_.Advance(std::chrono::minutes(1));  // Korean midnight
  EXPECT_EQ(BuyAll("day_001"), 2);
  EXPECT_EQ(BuyAll("once_001"), 0) << "the next day does not lift a one-time limit";
}

TEST_P(ShopPurchaseTest, ATimedProductRunsItsHoursFromTheServersClockAndSellsAgainWhenLapsed) {
  // Moving off the whole second shows that the fraction is kept and written with seven digits.
  server_.Advance(std::chrono::milliseconds(1500));
  Reply first = Buy("timed_001");
  ASSERT_EQ(first.status, 200) << first.body;
  const json entry = first.data()["FunctionResult"]["timed_001"];
  EXPECT_EQ(entry["value"], 1);
  EXPECT_EQ(entry["lastTime"], "2026-01-01T00:00:01.5000000Z") << "the server's time, not the client's";
  EXPECT_EQ(entry["expireTime"], "2026-01-02T00:00:01.5000000Z");
  // One millisecond before the 24 hours are over the product is still refused; at the exact expiry
  // moment it sells again. The new expiry counts from the second purchase, 24 hours after
  // 2026-01-02.
  server_.Advance(std::chrono::hours(24) - std::chrono::milliseconds(1));
  ExpectRefused(Buy("timed_001"), backend::ErrorCode::PurchaseLimitExceeded);
  server_.Advance(std::chrono::milliseconds(1));
  Reply again = Buy("timed_001");
  ASSERT_EQ(again.status, 200) << again.body;
  EXPECT_EQ(again.data()["FunctionResult"]["timed_001"]["expireTime"], "2026-01-03T00:00:01.5000000Z");
}

TEST_P(ShopPurchaseTest, RefusesWhatTheShopDoesNotSellThisWayAndPlainWritesOfCountedKeys) {
  struct Case {
    const char* name;
    json change;
    backend::ErrorCode code;
  };
  // A year of 365 days has 8760 hours, so 8761 is the first value past it.
  json withHours = Change("timed_001");
  withHours["ExpireHours"] = 8761;
  // 48 hours is within a year but differs from the 24 in the catalogue, so the client cannot
  // choose a longer run for the product.
  json otherHours = Change("timed_001");
  otherHours["ExpireHours"] = 48;
  const Case cases[] = {
      {"a store product: receipts only", Change("paid_001"), backend::ErrorCode::ProductNotSold},
      {"an item the shop does not sell", Change("Plain"), backend::ErrorCode::ProductNotSold},
      {"an unknown id", Change("nothing"), backend::ErrorCode::ProductNotSold},
      {"two at once", Change("free_001", "Add", 2), backend::ErrorCode::InvalidParams},
      {"a count overwritten", Change("day_001", "Overwrite", 5), backend::ErrorCode::InvalidParams},
      {"a one-time product reset", Change("once_001", "Overwrite", 0), backend::ErrorCode::InvalidParams},
      {"hours past a year", withHours, backend::ErrorCode::InvalidParams},
      {"hours not the product's", otherHours, backend::ErrorCode::InvalidParams},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefused(Script("updateRootEntry", c.change), c.code);
  }
  // These keys are refused for both writing and removal, each with its own code. Removing the key
  // would otherwise wipe the stored counts.
  for (const char* key : {"Shop", "Costume"}) {
    SCOPED_TRACE(key);
    ExpectRefused(client_->Post("/Client/UpdateUserData", json{{"Data", {{key, "{}"}}}}, ticket_),
                  backend::ErrorCode::KeyNotWritable);
    ExpectRefused(client_->Post("/Client/UpdateUserData", json{{"KeysToRemove", {key}}}, ticket_),
                  backend::ErrorCode::KeyNotRemovable);
  }
  // The player is new and no purchase succeeded in this test, so the key must not exist at all,
  // not even as an empty object.
  auto stored = client_->Post("/Client/GetUserData", json{{"Keys", {"Shop"}}}, ticket_);
  EXPECT_FALSE(stored.data()["Data"].contains("Shop")) << "a refusal wrote nothing";
}

TEST_P(ShopPurchaseTest, ADayResetKeepsTheServersCount) {
  ASSERT_EQ(BuyAll("day_001"), 2);
  // Overwriting with 0 is accepted for a dayCount product, though 5 is refused here and 0 is
  // refused for a one-time product. The entry the game sees drops to 0 while the count that limits
  // sales stays at 2.
  Reply reset = Script("updateRootEntry", Change("day_001", "Overwrite", 0));
  ASSERT_EQ(reset.status, 200) << reset.body;
  EXPECT_EQ(reset.data()["FunctionResult"]["day_001"]["value"], 0);
  EXPECT_EQ(BuyAll("day_001"), 0) << "the game's own reset does not reopen the day";
}

TEST_P(ShopPurchaseTest, AProductsGoodsAreGrantedOnceAPurchase) {
  // Each purchase pays for one grant: none before the first purchase, one after it, and none again
  // until the next purchase.
  ExpectRefused(Grant("free_001"), backend::ErrorCode::GrantRefused);
  ASSERT_EQ(Buy("free_001").status, 200);
  EXPECT_EQ(Grant("free_001").status, 200);
  ExpectRefused(Grant("free_001"), backend::ErrorCode::GrantRefused);
  ASSERT_EQ(Buy("free_001").status, 200);
  EXPECT_EQ(Grant("free_001").status, 200);
  // Plain has no store block in the catalogue, so no purchase is needed.
  EXPECT_EQ(Grant("Plain").status, 200) << "an item the shop does not sell grants as its policy says";
}

TEST_P(ShopPurchaseTest, ManyPurchasesAtOnceSellNoMoreThanTheLimit) {
  std::vector<std::thread> threads;
  // The threads only count outcomes, and the checks run after the join. A reply of another kind
  // goes into neither counter, so 2 sold and 62 limited also proves that all 64 requests got an
  // expected answer.
  std::atomic<int> sold{0}, limited{0};
  for (int i = 0; i < 64; ++i)
    threads.emplace_back([&] {
      // Each thread has its own client, while the ticket is shared, so all 64 requests compete for
      // one player's limit of 2.
      TestClient client(server_.port());
      Reply r = client.Post("/Client/ExecuteCloudScript",
                            json{{"FunctionName", "updateRootEntry"}, {"FunctionParameter", Change("all_001")}}, ticket_);
      if (r.status == 200) ++sold;
      else if (r.errorCode() == static_cast<int>(backend::ErrorCode::PurchaseLimitExceeded)) ++limited;
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(sold.load(), 2);
  EXPECT_EQ(limited.load(), 62);
}

// The shipped shop: every package row is a catalogue product sold on the row's terms, and every product has
// its row, so what the shop shows is what the server sells.
TEST(ShippedShop, EveryPackageRowIsSoldByTheCatalogueOnItsTerms) {
  const std::string dir = std::string(IDLECATS_SOURCE_DIR) + "/content/";
  std::vector<std::string> problems;
  backend::CatalogSnapshot catalog(backend::ReadCatalogFile(dir + "server/GameCatalog.json", problems));
  ASSERT_TRUE(problems.empty()) << problems.front();
  std::ifstream in(dir + "tables/Entity_ShopPackage.json");
  const json table = json::parse(in);
  // The set collapses repeated ids, so the size check below counts distinct products. It also
  // fails if the table yields no rows, where the loop alone would pass without checking anything.
  // Adding or removing a package means changing that number.
  std::set<std::string> rows;
  for (const json& sheet : table["sheets"])
    for (const json& row : sheet["list"]) {
      const std::string id = row["productId"];
      SCOPED_TRACE(id);
      rows.insert(id);
      const backend::StoreTerms* terms = catalog.Store(id);
      ASSERT_NE(terms, nullptr) << "the catalogue does not sell it";
      // The table stores plain integers, so the numeric values of the enums are part of the data
      // format; renumbering an enumerator breaks this match.
      EXPECT_EQ(static_cast<int>(terms->payType), row["payType"].get<int>());
      EXPECT_EQ(static_cast<int>(terms->buyType), row["buyType"].get<int>());
      // The limit is compared only for the two counted types and the hours only for Expire.
      if (terms->buyType == backend::StoreLimit::DayCount || terms->buyType == backend::StoreLimit::AllCount) {
        EXPECT_EQ(terms->limit, row["buyTypeCount"].get<int>());
      }
      if (terms->buyType == backend::StoreLimit::Expire) {
        EXPECT_EQ(terms->hours, row["expireTime"].get<int>());
      }
    }
  EXPECT_EQ(rows.size(), 30u);
  // The other direction: a product stored under the Shop root key must have a row. Items without
  // store terms, or with another root key, are passed over.
  for (const auto& item : catalog.items())
    if (const backend::StoreTerms* terms = catalog.Store(item.itemId); terms && terms->rootKey == "Shop") {
      EXPECT_TRUE(rows.count(item.itemId)) << item.itemId << " has no package row";
    }
}

INSTANTIATE_TEST_SUITE_P(Databases, ShopPurchaseTest, ::testing::Values("sqlite", "postgres"),
                         testing_backend::BackendName);

}  // namespace
