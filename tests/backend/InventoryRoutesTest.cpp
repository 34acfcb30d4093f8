// Catalogue, inventory, consume, coupons, policed grants, root-key entries and deleted accounts over HTTP, on
// SQLite and on PostgreSQL.
// Sections: fixture · grants · inventory and consume · coupons · root entries · deletion · operator · catalogue

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "backend/ApiError.h"
#include "backend/inventory/Catalog.h"
#include "backend/inventory/Inventory.h"
#include "backend/ranking/Leaderboards.h"
#include "tests/backend/TestServer.h"

using nlohmann::json;
using testing_backend::kOperatorKey;
using testing_backend::Reply;
using testing_backend::TestClient;
using testing_backend::TestServer;

namespace {
// A catalogue made for these tests: one item per kind of rule.
const char* kCatalog = R"({"CatalogVersion": "GameCatalog", "Items": [
  {"ItemId": "Reward", "CustomData": {"GoodsType": "None", "GoodsValue": "0", "GoodsDesc": "보상"},
   "grant": {"functions": ["grantItemsToUserWithCustomData"], "customKeys": ["GoodsType", "GoodsValue", "GoodsDesc"],
             "goodsTypes": {"Gold": 1000, "Gem": 50}, "perDay": 3, "total": 5}},
  {"ItemId": "Daily", "CustomData": {"GoodsType": "Gem", "GoodsValue": "100"},
   "grant": {"functions": ["grantItemsToUser"], "perDay": 1}},
  {"ItemId": "Shop", "CustomData": {"GoodsType": "Gem", "GoodsValue": "900"}},
  {"ItemId": "PartA", "CustomData": {"GoodsType": "Gold", "GoodsValue": "10"}},
  {"ItemId": "PartB", "CustomData": {"GoodsType": "Gem", "GoodsValue": "0"}},
  {"ItemId": "Bundle", "Bundle": ["PartA", "PartB"], "grant": {"functions": ["grantItemsToUser"]}},
  {"ItemId": "Timed", "UsagePeriodSeconds": 3600, "grant": {"functions": ["grantItemsToUser"]}}
]})";

constexpr int64_t kHourMs = 3600 * 1000;
}  // namespace

// ---- fixture ------------------------------------------------------------------------------------------------

class InventoryRoutesTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    catalogFile_ = std::filesystem::temp_directory_path() /
                   ("idlecats-catalog-" + std::to_string(getpid()) + "-" + engine::RandomHex(4) + ".json");
    std::ofstream(catalogFile_) << kCatalog;
    server_.settings.catalogFile = catalogFile_.string();
    server_.settings.threads = 4;
    if (!server_.Start()) GTEST_SKIP() << "IDLECATS_TEST_PG is not set";
    client_ = std::make_unique<TestClient>(server_.port());
    std::tie(player_, ticket_) = server_.NewPlayer(*client_, "player-" + engine::RandomHex(4));
  }
  void TearDown() override { std::filesystem::remove(catalogFile_); }

  Reply Script(const std::string& function, const json& parameter, const std::string& ticket = "") {
    return client_->Post("/Client/ExecuteCloudScript",
                         json{{"FunctionName", function}, {"FunctionParameter", parameter}, {"GeneratePlayStreamEvent", true}},
                         ticket.empty() ? ticket_ : ticket);
  }
  json GrantParams(std::vector<std::string> ids, json customDatas = nullptr) {
    json p = {{"PlayFabId", player_}, {"ItemIds", ids}, {"CatalogVersion", "GameCatalog"}, {"Annotation", ""}};
    if (!customDatas.is_null()) p["CustomDatas"] = customDatas;
    return p;
  }
  json Inventory(const std::string& ticket = "") {
    auto r = client_->Post("/Client/GetUserInventory", json::object(), ticket.empty() ? ticket_ : ticket);
    EXPECT_EQ(r.status, 200) << r.body;
    return r.data()["Inventory"];
  }
  Reply Operator(const std::string& path, const json& body) {
    return client_->Post(path, body.dump(), "", {{"X-Operator-Key", kOperatorKey}});
  }
  static void ExpectRefused(const Reply& r, backend::ErrorCode code, const std::string& inMessage = "") {
    EXPECT_EQ(r.errorCode(), static_cast<int>(code)) << r.body;
    EXPECT_EQ(r.error(), backend::NameOf(code)) << r.body;
    EXPECT_FALSE(r.json.contains("data")) << r.body;
    if (!inMessage.empty()) {
      EXPECT_NE(r.json.value("errorMessage", "").find(inMessage), std::string::npos) << r.body;
    }
  }

  std::filesystem::path catalogFile_;
  TestServer server_{GetParam()};
  std::unique_ptr<TestClient> client_;
  std::string player_, ticket_;
};

// ---- grants -------------------------------------------------------------------------------------------------

TEST_P(InventoryRoutesTest, TheItemPolicyDecidesAndARefusalGrantsNothing) {
  using backend::ErrorCode;
  json gold = {{"Reward", {{"GoodsType", "Gold"}, {"GoodsValue", "1000"}, {"GoodsDesc", "1챕터보상 x 1000"}}}};
  struct Case {
    const char* name;
    std::string function;
    json parameter;
    ErrorCode refusal;  // InvalidParams stands for none when `granted`
    const char* rule;
    bool granted = false;
  };
  auto with = [&](json p, const char* field, json v) {
    p[field] = std::move(v);
    return p;
  };
  const Case cases[] = {
      {"allowed", "grantItemsToUserWithCustomData", GrantParams({"Reward"}, gold), ErrorCode::InvalidParams, "", true},
      {"wrong function", "grantItemsToUser", GrantParams({"Reward"}), ErrorCode::GrantRefused, "function:"},
      {"unknown goods type", "grantItemsToUserWithCustomData",
       GrantParams({"Reward"}, {{"Reward", {{"GoodsType", "Candy"}, {"GoodsValue", "1"}}}}), ErrorCode::GrantRefused,
       "goodsType:"},
      {"over the cap", "grantItemsToUserWithCustomData",
       GrantParams({"Reward"}, {{"Reward", {{"GoodsType", "Gem"}, {"GoodsValue", "50.5"}}}}), ErrorCode::GrantRefused,
       "goodsValue:"},
      {"amount not a number", "grantItemsToUserWithCustomData",
       GrantParams({"Reward"}, {{"Reward", {{"GoodsType", "Gold"}, {"GoodsValue", "-1"}}}}), ErrorCode::GrantRefused,
       "goodsValue:"},
      {"custom key not allowed", "grantItemsToUserWithCustomData",
       GrantParams({"Reward"}, {{"Reward", {{"GoodsDescEn", "x"}}}}), ErrorCode::GrantRefused, "customKey:"},
      {"item without a client policy", "grantItemsToUser", GrantParams({"Shop"}), ErrorCode::GrantRefused, "policy:"},
      {"another player's id", "grantItemsToUserWithCustomData", with(GrantParams({"Reward"}, gold), "PlayFabId", "0000"),
       ErrorCode::NotAuthorized, ""},
      {"one bad id among good ones", "grantItemsToUser", GrantParams({"Daily", "Nope", "Timed"}),
       ErrorCode::CatalogItemNotFound, ""},
      {"more than 100 ids", "grantItemsToUser", GrantParams(std::vector<std::string>(101, "Timed")),
       ErrorCode::InvalidParams, ""},
      {"custom data for an item not granted", "grantItemsToUserWithCustomData",
       GrantParams({"Reward"}, {{"Daily", {{"GoodsType", "Gem"}}}}), ErrorCode::InvalidParams, ""},
      {"a custom value over 256 bytes", "grantItemsToUserWithCustomData",
       GrantParams({"Reward"}, {{"Reward", {{"GoodsDesc", std::string(257, 'x')}}}}), ErrorCode::InvalidParams, ""},
      {"an unknown function", "grantEverything", GrantParams({"Reward"}), ErrorCode::FunctionNotFound, ""},
  };
  size_t expected = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = Script(c.function, c.parameter);
    if (c.granted) {
      ASSERT_EQ(r.status, 200) << r.body;
      ++expected;
    } else {
      ExpectRefused(r, c.refusal, c.rule);
    }
    EXPECT_EQ(Inventory().size(), expected);
  }
  json items = Inventory();
  EXPECT_EQ(items[0]["ItemId"], "Reward");
  EXPECT_EQ(items[0]["CustomData"], gold["Reward"]) << "custom data is kept exactly as sent";
}

TEST_P(InventoryRoutesTest, TheReadKeyCheckCountsOnlyTheCallersOwnUserData) {
  auto write = [&](const std::string& ticket, json data) {
    ASSERT_EQ(client_->Post("/Client/UpdateUserData", json{{"Data", data}}, ticket).status, 200);
  };
  const std::string otherTicket = server_.NewPlayer(*client_, "other-" + engine::RandomHex(4)).second;
  write(ticket_, {{"Gold", "10"}, {"Stage", "3"}});
  write(otherTicket, {{"Gold", "99"}, {"Stage", "1"}, {"Pets", "[]"}, {"Gems", "5"}, {"Mail", "0"}, {"Level", "7"}});
  auto r = Script("testReadKey", json::object());
  ASSERT_EQ(r.status, 200) << r.body;
  EXPECT_EQ(r.data()["FunctionResult"]["status"], "SUCCESS");
  const size_t own = server_.server->storage().GetUserData(player_, {}).size();
  EXPECT_EQ(r.data()["FunctionResult"]["message"], "read " + std::to_string(own) + " user-data keys of the caller");
  EXPECT_LT(own, 6u) << "the other player's six keys are not counted";
  ExpectRefused(client_->Post("/Client/ExecuteCloudScript", json{{"FunctionName", "testReadKey"}}, "no-ticket"),
                backend::ErrorCode::NotAuthenticated);
}

TEST_P(InventoryRoutesTest, DailyAndOverallCountsHoldAcrossServerDays) {
  ASSERT_EQ(Script("grantItemsToUser", GrantParams({"Daily"})).status, 200);
  ExpectRefused(Script("grantItemsToUser", GrantParams({"Daily"})), backend::ErrorCode::GrantRefused, "perDay:");
  // 2026-01-01T00:00Z is 09:00 of the server day; the next one starts at 15:00Z.
  server_.Advance(std::chrono::hours(14) + std::chrono::minutes(59));
  ExpectRefused(Script("grantItemsToUser", GrantParams({"Daily"})), backend::ErrorCode::GrantRefused, "perDay:");
  server_.Advance(std::chrono::minutes(1));
  EXPECT_EQ(Script("grantItemsToUser", GrantParams({"Daily"})).status, 200);

  // Reward: three a day, five in all; a batch over the day's count is refused whole.
  auto reward = [&](int n) {
    return Script("grantItemsToUserWithCustomData", GrantParams(std::vector<std::string>(n, "Reward")));
  };
  ExpectRefused(reward(4), backend::ErrorCode::GrantRefused, "perDay:");
  EXPECT_EQ(reward(3).status, 200);
  ExpectRefused(reward(1), backend::ErrorCode::GrantRefused, "perDay:");
  server_.Advance(std::chrono::hours(24));
  EXPECT_EQ(reward(2).status, 200);
  ExpectRefused(reward(1), backend::ErrorCode::GrantRefused, "total:");
  EXPECT_EQ(Inventory().size(), 7u);
}

TEST_P(InventoryRoutesTest, ARepeatedGrantIdAnswersTheFirstResultWithoutGrantingAgain) {
  json p = GrantParams({"Timed"});
  p["GrantId"] = "dungeon-2026-01-01-candy";
  auto first = Script("grantItemsToUser", p);
  ASSERT_EQ(first.status, 200) << first.body;
  auto again = Script("grantItemsToUser", p);
  ASSERT_EQ(again.status, 200) << again.body;
  EXPECT_EQ(again.data()["FunctionResult"], first.data()["FunctionResult"]);
  EXPECT_EQ(Inventory().size(), 1u);
  p["GrantId"] = "another";
  EXPECT_EQ(Script("grantItemsToUser", p).status, 200);
  EXPECT_EQ(Inventory().size(), 2u);
}

// ---- inventory and consume ----------------------------------------------------------------------------------

TEST_P(InventoryRoutesTest, BundlesListTheirPartsInGrantOrderAndExpiredItemsVanish) {
  ASSERT_EQ(Script("grantItemsToUser", GrantParams({"Timed", "Bundle", "Daily"})).status, 200);
  json items = Inventory();
  ASSERT_EQ(items.size(), 5u);
  std::vector<std::string> order;
  for (const auto& i : items) order.push_back(i["ItemId"]);
  EXPECT_EQ(order, (std::vector<std::string>{"Timed", "Bundle", "PartA", "PartB", "Daily"}));
  EXPECT_EQ(items[1]["BundleContents"], json({"PartA", "PartB"}));
  EXPECT_EQ(items[2]["BundleParent"], items[1]["ItemInstanceId"]);
  EXPECT_EQ(items[3]["BundleParent"], items[1]["ItemInstanceId"]);
  EXPECT_FALSE(items[4].contains("BundleParent"));
  EXPECT_EQ(items[0]["Expiration"], backend::FormatUtc(testing_backend::kStartMs + kHourMs));

  server_.Advance(std::chrono::hours(1));
  json later = Inventory();
  EXPECT_EQ(later.size(), 4u) << "the expired item is no longer listed";
  auto consume = client_->Post("/Client/ConsumeItem", json{{"ItemInstanceId", items[0]["ItemInstanceId"]}, {"ConsumeCount", 1}},
                               ticket_);
  ExpectRefused(consume, backend::ErrorCode::ItemNotFound);
}

TEST_P(InventoryRoutesTest, AnItemIsConsumedOnceEvenWhenManyTryAtOnce) {
  ASSERT_EQ(Script("grantItemsToUser", GrantParams({"Timed", "Daily"})).status, 200);
  json items = Inventory();
  std::string first = items[0]["ItemInstanceId"], second = items[1]["ItemInstanceId"];
  auto consume = [&](TestClient& client, const std::string& id, json count, const std::string& ticket) {
    return client.Post("/Client/ConsumeItem", json{{"ItemInstanceId", id}, {"ConsumeCount", count}}, ticket);
  };
  ExpectRefused(consume(*client_, first, 2, ticket_), backend::ErrorCode::InvalidParams);
  auto [otherId, otherTicket] = server_.NewPlayer(*client_, "other");
  ExpectRefused(consume(*client_, first, 1, otherTicket), backend::ErrorCode::ItemNotFound);
  ExpectRefused(consume(*client_, "no-such-instance", 1, ticket_), backend::ErrorCode::ItemNotFound);
  auto ok = consume(*client_, first, 1, ticket_);
  ASSERT_EQ(ok.status, 200) << ok.body;
  EXPECT_EQ(ok.data()["ItemInstanceId"], first);
  ExpectRefused(consume(*client_, first, 1, ticket_), backend::ErrorCode::ItemNotFound);

  std::atomic<int> consumed{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 16; ++i)
    threads.emplace_back([&] {
      TestClient client(server_.port());
      if (consume(client, second, 1, ticket_).status == 200) ++consumed;
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(consumed.load(), 1);
  EXPECT_TRUE(Inventory().empty());
}

// ---- coupons ------------------------------------------------------------------------------------------------

TEST_P(InventoryRoutesTest, CouponsAreRedeemedOncePerPlayerWithinTheirWindowAndUses) {
  auto create = [&](json body) {
    auto r = Operator("/Server/CreateCoupons", body);
    EXPECT_EQ(r.status, 200) << r.body;
    return r.data()["Codes"][0].get<std::string>();
  };
  auto redeem = [&](const std::string& code, const std::string& ticket) {
    return client_->Post("/Client/RedeemCoupon", json{{"CouponCode", code}}, ticket);
  };
  std::string twice = create({{"ItemIds", {"Bundle"}}, {"Limits", {{"Uses", 2}}}});
  auto ok = redeem(twice, ticket_);
  ASSERT_EQ(ok.status, 200) << ok.body;
  EXPECT_EQ(ok.data()["GrantedItems"].size(), 3u);
  EXPECT_EQ(Inventory().size(), 3u);
  ExpectRefused(redeem(twice, ticket_), backend::ErrorCode::CouponAlreadyRedeemed);
  auto [b, bTicket] = server_.NewPlayer(*client_, "b");
  auto [c, cTicket] = server_.NewPlayer(*client_, "c");
  EXPECT_EQ(redeem(twice, bTicket).status, 200);
  ExpectRefused(redeem(twice, cTicket), backend::ErrorCode::CouponUsedUp);

  std::string later = create({{"ItemIds", {"Daily"}}, {"StartTime", "2026-01-02T00:00:00Z"}, {"EndTime", "2026-01-03T00:00:00Z"}});
  ExpectRefused(redeem(later, cTicket), backend::ErrorCode::CouponNotActive);
  server_.Advance(std::chrono::hours(24));
  EXPECT_EQ(redeem(later, cTicket).status, 200);
  server_.Advance(std::chrono::hours(24));
  auto [d, dTicket] = server_.NewPlayer(*client_, "d");
  ExpectRefused(redeem(later, dTicket), backend::ErrorCode::CouponNotActive);
  EXPECT_EQ(Inventory(dTicket).size(), 0u);
}

TEST_P(InventoryRoutesTest, GuessingCouponCodesIsLimitedPerMinute) {
  auto code = Operator("/Server/CreateCoupons", {{"ItemIds", {"Daily"}}}).data()["Codes"][0].get<std::string>();
  for (int i = 0; i < server_.settings.couponTriesPerMinute; ++i)
    ExpectRefused(client_->Post("/Client/RedeemCoupon", json{{"CouponCode", "GUESS" + std::to_string(i)}}, ticket_),
                  backend::ErrorCode::CouponNotFound);
  ExpectRefused(client_->Post("/Client/RedeemCoupon", json{{"CouponCode", code}}, ticket_),
                backend::ErrorCode::TooManyCouponAttempts);
  server_.Advance(std::chrono::minutes(1));
  EXPECT_EQ(client_->Post("/Client/RedeemCoupon", json{{"CouponCode", code}}, ticket_).status, 200);
}

TEST_P(InventoryRoutesTest, SixtyFourPlayersAtOnceTakeExactlyTheTenUsesOfACode) {
  auto code = Operator("/Server/CreateCoupons", {{"ItemIds", {"Daily"}}, {"Limits", {{"Uses", 10}}}})
                  .data()["Codes"][0].get<std::string>();
  std::vector<std::string> tickets;
  for (int i = 0; i < 64; ++i) tickets.push_back(server_.NewPlayer(*client_, "crowd-" + std::to_string(i)).second);
  std::atomic<int> redeemed{0}, usedUp{0};
  std::vector<std::thread> threads;
  for (const auto& t : tickets)
    threads.emplace_back([&, t] {
      TestClient client(server_.port());
      auto r = client.Post("/Client/RedeemCoupon", json{{"CouponCode", code}}, t);
      if (r.status == 200) ++redeemed;
      else if (r.error() == "CouponUsedUp") ++usedUp;
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(redeemed.load(), 10);
  EXPECT_EQ(usedUp.load(), 54);
}

// ---- root entries -------------------------------------------------------------------------------------------

TEST(RootEntry, OneEntryChangesInItsStoredForm) {
  using backend::RootEntryMode;
  struct Case {
    const char* name;
    std::optional<std::string> stored;
    const char* entry;
    RootEntryMode mode;
    int32_t amount;
    std::string written;
  };
  const Case cases[] = {
      {"Add to a missing key", std::nullopt, "cos_1", RootEntryMode::Add, 1,
       R"({"cos_1":{"value":1,"lastTime":"T","expireTime":null}})"},
      {"Overwrite of a missing entry", R"({"Gold":{"value":3,"lastTime":"x","expireTime":null}})", "Candy",
       RootEntryMode::Overwrite, 15,
       R"({"Gold":{"value":3,"lastTime":"x","expireTime":null},"Candy":{"value":15,"lastTime":"T","expireTime":null}})"},
      {"a null text", "null", "Attendance", RootEntryMode::Add, 1,
       R"({"Attendance":{"value":1,"lastTime":"T","expireTime":null}})"},
      {"an entry keeps its expiry", R"({"pkg":{"value":2,"lastTime":null,"expireTime":"2026-01-04T00:00:00.0000000Z"}})",
       "pkg", RootEntryMode::Add, 1, R"({"pkg":{"value":3,"lastTime":"T","expireTime":"2026-01-04T00:00:00.0000000Z"}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(backend::ChangeRootEntry(c.stored, "Root", c.entry, c.mode, c.amount, "T"), c.written);
  }
  for (const char* unreadable : {"", "[1]", "{\"a\":3}", "{\"a\":{\"value\":\"many\"}}", "{oops"}) {
    SCOPED_TRACE(unreadable);
    try {
      backend::ChangeRootEntry(std::string(unreadable), "Root", "a", RootEntryMode::Add, 1, "T");
      ADD_FAILURE() << "read as a map";
    } catch (const backend::ApiError& e) {
      EXPECT_EQ(e.code(), backend::ErrorCode::RootEntryUnreadable);
    }
  }
  try {
    backend::ChangeRootEntry(R"({"a":{"value":2147483647}})", "Root", "a", RootEntryMode::Add, 1, "T");
    ADD_FAILURE() << "overflowed";
  } catch (const backend::ApiError& e) {
    EXPECT_EQ(e.code(), backend::ErrorCode::AmountOutOfRange);
  }
}

TEST(RootEntry, TheAttendanceCardCountsOneDayAServerDayAndRestartsOnlyWhenFinished) {
  using backend::RootEntryMode;
  const int64_t now = 1'767'322'800'000;  // 2026-01-02T03:00:00Z: 12:00 of 2026-01-02 on the server's Korean day
  auto entry = [](int value, const char* last) {
    return std::string(R"({"Attendance":{"value":)") + std::to_string(value) + R"(,"lastTime":)" +
           (last ? std::string("\"") + last + "\"" : std::string("null")) + R"(,"expireTime":null}})";
  };
  struct Case {
    const char* name;
    std::optional<std::string> stored;
    RootEntryMode mode;
    int32_t amount;
    const char* lastTime;
    bool allowed;
  };
  const Case cases[] = {
      {"the first day ever", std::nullopt, RootEntryMode::Add, 1, "2026-01-02", true},
      {"the next day", entry(3, "2026-01-01"), RootEntryMode::Add, 1, "2026-01-02", true},
      {"after missed days", entry(3, "2025-12-20"), RootEntryMode::Add, 1, "2026-01-02", true},
      {"a second day today", entry(3, "2026-01-02"), RootEntryMode::Add, 1, "2026-01-02", false},
      {"a stale card claiming again", entry(4, "2026-01-02"), RootEntryMode::Add, 1, "2026-01-01", false},
      {"a day dated ahead of the server", entry(4, "2026-01-03"), RootEntryMode::Add, 1, "2026-01-03", false},
      {"two days at once", entry(3, "2026-01-01"), RootEntryMode::Add, 2, "2026-01-02", false},
      {"an eighth day", entry(7, "2026-01-01"), RootEntryMode::Add, 1, "2026-01-02", false},
      {"a finished card starts again", entry(7, "2026-01-01"), RootEntryMode::Overwrite, 0, "2026-01-01", true},
      {"a card finished today", entry(7, "2026-01-02"), RootEntryMode::Overwrite, 0, "2026-01-01", false},
      {"a card not finished", entry(6, "2025-12-30"), RootEntryMode::Overwrite, 0, "2026-01-01", false},
      {"a restart dated today", entry(7, "2025-12-30"), RootEntryMode::Overwrite, 0, "2026-01-02", false},
      {"an overwrite to a day", entry(7, "2025-12-30"), RootEntryMode::Overwrite, 5, "2026-01-01", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      std::string written =
          backend::ChangeRootEntry(c.stored, "Attendance", "Attendance", c.mode, c.amount, c.lastTime,
                                   backend::AttendanceStep(now, c.mode, c.amount, c.lastTime));
      EXPECT_TRUE(c.allowed) << written;
    } catch (const backend::ApiError& e) {
      EXPECT_FALSE(c.allowed) << e.what();
      EXPECT_EQ(e.code(), backend::ErrorCode::AttendanceRefused);
    }
  }
}

TEST_P(InventoryRoutesTest, RootEntriesChangeAtomicallyAndUnreadableTextWritesNothing) {
  json add = {{"RootKey", "Costume"}, {"EntryKey", "cos_1"}, {"Mode", "Add"}, {"Amount", 1}, {"LastTime", "t"}};
  std::vector<std::thread> threads;
  std::atomic<int> failures{0};
  for (int i = 0; i < 64; ++i)
    threads.emplace_back([&] {
      TestClient client(server_.port());
      if (client.Post("/Client/ExecuteCloudScript", json{{"FunctionName", "updateRootEntry"}, {"FunctionParameter", add}},
                      ticket_)
              .status != 200)
        ++failures;
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(failures.load(), 0);
  auto last = Script("updateRootEntry", add);
  ASSERT_EQ(last.status, 200) << last.body;
  EXPECT_EQ(last.data()["FunctionResult"]["cos_1"]["value"], 65);
  auto stored = client_->Post("/Client/GetUserData", json{{"Keys", {"Costume"}}}, ticket_);
  EXPECT_EQ(stored.data()["Data"]["Costume"]["Value"], R"({"cos_1":{"value":65,"lastTime":"t","expireTime":null}})");

  ASSERT_EQ(client_->Post("/Client/UpdateUserData", json{{"Data", {{"Dungeon", "not json"}}}}, ticket_).status, 200);
  json overwrite = {{"RootKey", "Dungeon"}, {"EntryKey", "Gold"}, {"Mode", "Overwrite"}, {"Amount", 15}, {"LastTime", "t"}};
  ExpectRefused(Script("updateRootEntry", overwrite), backend::ErrorCode::RootEntryUnreadable);
  EXPECT_EQ(client_->Post("/Client/GetUserData", json{{"Keys", {"Dungeon"}}}, ticket_).data()["Data"]["Dungeon"]["Value"],
            "not json");
  for (auto [field, value, code] : {std::tuple{"Mode", json("Twice"), backend::ErrorCode::InvalidParams},
                                    std::tuple{"Amount", json(1.5), backend::ErrorCode::AmountOutOfRange},
                                    std::tuple{"Amount", json(int64_t{1} << 31), backend::ErrorCode::AmountOutOfRange},
                                    std::tuple{"RootKey", json("Lock"), backend::ErrorCode::KeyNotWritable}}) {
    json p = add;
    p[field] = value;
    ExpectRefused(Script("updateRootEntry", p), code);
  }
}

// ---- deletion -----------------------------------------------------------------------------------------------

TEST_P(InventoryRoutesTest, ADeletedAccountLogsInButIsRefusedUntilThePurgeRemovesIt) {
  ASSERT_EQ(Script("grantItemsToUser", GrantParams({"Daily"})).status, 200);
  std::string instance = Inventory()[0]["ItemInstanceId"];
  std::string code = Operator("/Server/CreateCoupons", {{"ItemIds", {"Timed"}}}).data()["Codes"][0];
  json mark = {{"RootKey", "DeletedPlayerData"}, {"EntryKey", "DeletedPlayerData"}, {"Mode", "Add"}, {"Amount", 1},
               {"LastTime", "2026-01-01 09:00:00"}};
  ASSERT_EQ(Script("updateRootEntry", mark).status, 200);

  server_.Advance(std::chrono::hours(24));
  ExpectRefused(Script("grantItemsToUser", GrantParams({"Daily"})), backend::ErrorCode::AccountDeleted);
  ExpectRefused(client_->Post("/Client/ConsumeItem", json{{"ItemInstanceId", instance}, {"ConsumeCount", 1}}, ticket_),
                backend::ErrorCode::AccountDeleted);
  ExpectRefused(client_->Post("/Client/RedeemCoupon", json{{"CouponCode", code}}, ticket_),
                backend::ErrorCode::AccountDeleted);
  ExpectRefused(client_->Post("/Client/UpdateUserData", json{{"KeysToRemove", {"DeletedPlayerData"}}}, ticket_),
                backend::ErrorCode::KeyNotRemovable);
  auto relogin = client_->Post("/Client/GetUserData", json{{"Keys", {"DeletedPlayerData"}}}, ticket_);
  EXPECT_TRUE(relogin.data()["Data"].contains("DeletedPlayerData")) << "the start-up still finds the mark";

  ExpectRefused(Operator("/Server/PurgeAccount", {{"PlayFabId", player_}}), backend::ErrorCode::GracePeriodNotOver);
  server_.Advance(std::chrono::hours(24 * 13));
  auto purged = Operator("/Server/PurgeDeletedAccounts", json::object());
  ASSERT_EQ(purged.status, 200) << purged.body;
  EXPECT_EQ(purged.data()["Purged"], json::array({player_}));
  ExpectRefused(Operator("/Server/GetUserInventory", {{"PlayFabId", player_}}), backend::ErrorCode::AccountNotFound);
  EXPECT_EQ(client_->Post("/Client/GetUserInventory", json::object(), ticket_).status, 401) << "its sessions are gone";
}

// Purges racing writers that still hold the accounts' tickets: a write either lands before the purge and goes
// with it, or is refused after it. No user-data or statistics row, and no board entry (running, or rebuilt as a
// restart would) is left, for a purge by name and for the purge of every due account. Repeated to meet the race.
TEST_P(InventoryRoutesTest, APurgeRacingWritersLeavesNothingOfTheAccounts) {
  constexpr int kAccounts = 10, kWriters = 24, kRounds = 4;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    std::vector<std::pair<std::string, std::string>> doomed;
    for (int i = 0; i < kAccounts; ++i) {
      doomed.push_back(server_.NewPlayer(*client_, "doomed-" + std::to_string(round) + "-" + std::to_string(i)));
      ASSERT_EQ(Operator("/Server/DeleteAccount", {{"PlayFabId", doomed.back().first}}).status, 200);
    }
    server_.Advance(std::chrono::hours(24 * 15));
    std::atomic<bool> stop{false};
    std::atomic<int> unexpected{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
      writers.emplace_back([&, w] {
        TestClient client(server_.port());
        for (int n = w; !stop; ++n) {
          const std::string& ticket = doomed[static_cast<size_t>(n % kAccounts)].second;
          Reply r;
          switch (n % 3) {
            case 0: r = client.Post("/Client/UpdateUserData", json{{"Data", {{"k" + std::to_string(n % 5), "v"}}}}, ticket); break;
            case 1:
              r = client.Post("/Client/UpdatePlayerStatistics",
                              json{{"Statistics", {{{"StatisticName", "StageRank"}, {"Value", n % 4000}}}}}, ticket);
              break;
            default:
              r = client.Post("/Client/ExecuteCloudScript",
                              json{{"FunctionName", "updateRootEntry"},
                                   {"FunctionParameter", {{"RootKey", "Dungeon"}, {"EntryKey", "Gold"}, {"Mode", "Add"},
                                                          {"Amount", 1}, {"LastTime", "t"}}}},
                              ticket);
          }
          if (r.status != 200 && r.error() != "NotAuthenticated") ++unexpected;
        }
      });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the writers are busy
    for (int i = 0; i < kAccounts / 2; ++i)
      EXPECT_EQ(Operator("/Server/PurgeAccount", {{"PlayFabId", doomed[static_cast<size_t>(i)].first}}).status, 200);
    auto due = Operator("/Server/PurgeDeletedAccounts", json::object());
    EXPECT_EQ(due.status, 200) << due.body;
    EXPECT_EQ(due.data()["Purged"].size(), static_cast<size_t>(kAccounts / 2));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // writes after the purge, all refused
    stop = true;
    for (auto& t : writers) t.join();
    EXPECT_EQ(unexpected.load(), 0);

    auto& storage = server_.server->storage();
    backend::Leaderboards rebuilt(storage, server_.settings.ranking.statistics);
    rebuilt.Start(0);
    auto listed = [](const backend::Leaderboards& boards, const std::string& id) {
      for (const auto& e : boards.Board("StageRank")->All())
        if (e.playerId == id) return true;
      return false;
    };
    for (const auto& [id, ticket] : doomed) {
      EXPECT_TRUE(storage.GetUserData(id, {}).empty()) << id;
      EXPECT_FALSE(storage.QueryStatisticPosition("StageRank", id)) << id;
      EXPECT_FALSE(listed(rebuilt, id)) << id;
      bool gone = false;
      for (int i = 0; i < 200 && !(gone = !listed(server_.server->leaderboards(), id)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      EXPECT_TRUE(gone) << id << " stayed on the running board";
    }
  }
}

TEST_P(InventoryRoutesTest, AnOperatorDeletesAndRestoresAnAccount) {
  auto [other, otherTicket] = server_.NewPlayer(*client_, "kept");
  ASSERT_EQ(Operator("/Server/DeleteAccount", {{"PlayFabId", player_}}).status, 200);
  ExpectRefused(Script("grantItemsToUser", GrantParams({"Daily"})), backend::ErrorCode::AccountDeleted);
  ASSERT_EQ(Operator("/Server/RestoreAccount", {{"PlayFabId", player_}}).status, 200);
  EXPECT_EQ(Script("grantItemsToUser", GrantParams({"Daily"})).status, 200);
  ExpectRefused(Operator("/Server/RestoreAccount", {{"PlayFabId", player_}}), backend::ErrorCode::AccountNotDeleted);
  server_.Advance(std::chrono::hours(24 * 20));
  EXPECT_EQ(Operator("/Server/PurgeDeletedAccounts", json::object()).data()["Purged"], json::array());
  EXPECT_EQ(Inventory().size(), 1u);
}

// ---- operator -----------------------------------------------------------------------------------------------

TEST_P(InventoryRoutesTest, AnOperatorGrantsListsAndRevokesAndSeesThePolicies) {
  auto grant = Operator("/Server/GrantItemsToUser",
                        {{"PlayFabId", player_}, {"ItemIds", {"Shop"}}, {"CustomDatas", {{"Shop", {{"GoodsValue", "5"}}}}}});
  ASSERT_EQ(grant.status, 200) << grant.body;
  auto listed = Operator("/Server/GetUserInventory", {{"PlayFabId", player_}});
  ASSERT_EQ(listed.data()["Inventory"].size(), 1u);
  EXPECT_EQ(listed.data()["Inventory"][0]["CustomData"]["GoodsValue"], "5");
  std::string id = listed.data()["Inventory"][0]["ItemInstanceId"];
  EXPECT_EQ(Operator("/Server/RevokeInventoryItem", {{"PlayFabId", player_}, {"ItemInstanceId", id}}).status, 200);
  ExpectRefused(Operator("/Server/RevokeInventoryItem", {{"PlayFabId", player_}, {"ItemInstanceId", id}}),
                backend::ErrorCode::ItemNotFound);
  EXPECT_TRUE(Inventory().empty());

  auto seen = Operator("/Server/GetCatalogItems", json::object()).data()["Catalog"];
  auto client = client_->Post("/Client/GetCatalogItems", json{{"CatalogVersion", "GameCatalog"}}, ticket_).data()["Catalog"];
  ASSERT_EQ(client.size(), 7u);
  EXPECT_TRUE(seen[0].contains("grant"));
  for (const auto& item : client) EXPECT_FALSE(item.contains("grant")) << "the policy stays on the server";
  EXPECT_EQ(client[0]["CustomData"], R"({"GoodsType":"None","GoodsValue":"0","GoodsDesc":"보상"})");
  EXPECT_EQ(client[5]["Bundle"]["BundledItems"], json({"PartA", "PartB"}));

  ASSERT_EQ(client_->Post("/Client/UpdateUserData", json{{"Data", {{"GameData", "{}"}}}}, ticket_).status, 200);
  EXPECT_EQ(Operator("/Server/WipeUserData", {{"PlayFabId", player_}}).status, 200);
  EXPECT_TRUE(client_->Post("/Client/GetUserData", json::object(), ticket_).data()["Data"].empty());
}

TEST_P(InventoryRoutesTest, AnotherProcesssCatalogueImportReachesTheNextGrant) {
  // The server keeps the catalogue it read; the operator's command imports on its own connection.
  ExpectRefused(Script("grantItemsToUser", GrantParams({"Shop"})), backend::ErrorCode::GrantRefused, "policy:");
  ASSERT_EQ(Script("grantItemsToUser", GrantParams({"Daily"})).status, 200);

  std::vector<std::string> problems;
  auto items = backend::ReadCatalog(R"({"CatalogVersion": "GameCatalog", "Items": [
    {"ItemId": "Shop", "grant": {"functions": ["grantItemsToUser"]}}, {"ItemId": "Daily"}]})",
                                    problems);
  ASSERT_TRUE(problems.empty());
  backend::OpenStorage(server_.db.address(), 1)->ImportCatalog(items);

  EXPECT_EQ(Script("grantItemsToUser", GrantParams({"Shop"})).status, 200);
  server_.Advance(std::chrono::hours(24));  // past the old daily cap: only the policy refuses now
  ExpectRefused(Script("grantItemsToUser", GrantParams({"Daily"})), backend::ErrorCode::GrantRefused, "policy:");
  ExpectRefused(Script("grantItemsToUser", GrantParams({"Reward"})), backend::ErrorCode::CatalogItemNotFound);
  auto listed = client_->Post("/Client/GetCatalogItems", json::object(), ticket_).data()["Catalog"];
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0]["ItemId"], "Shop");
}

INSTANTIATE_TEST_SUITE_P(Backends, InventoryRoutesTest, ::testing::Values("sqlite", "postgres"),
                         testing_backend::BackendName);

// ---- catalogue ----------------------------------------------------------------------------------------------

TEST(GameCatalog, TheShippedCatalogueReadsClean) {
  std::vector<std::string> problems;
  auto items = backend::ReadCatalogFile(std::string(IDLECATS_SOURCE_DIR) + "/content/server/GameCatalog.json", problems);
  for (const auto& p : problems) ADD_FAILURE() << p;
  std::set<std::string> ids;
  for (const auto& i : items) ids.insert(i.itemId);
  for (const char* id : {"DailyDungeonReward", "ChaterRewardReward", "DailyReward", "Cat_SR_Random"})
    EXPECT_TRUE(ids.count(id)) << id;
}

TEST(GameCatalog, EveryFaultOfACatalogueIsNamed) {
  struct Case {
    const char* items;
    const char* fault;
  };
  const Case cases[] = {
      {R"([{"ItemId": "A"}, {"ItemId": "A"}])", "appears twice"},
      {R"([{"ItemId": "has space"}])", "ItemId must be"},
      {R"([{"ItemId": "A", "Bundle": ["B"]}])", "does not hold"},
      {R"([{"ItemId": "A", "Bundle": ["B"]}, {"ItemId": "B", "Bundle": ["A"]}])", "itself a bundle"},
      {R"([{"ItemId": "A", "CustomData": {"GoodsValue": 5}}])", "CustomData must be"},
      {R"([{"ItemId": "A", "UsagePeriodSeconds": 0}])", "UsagePeriodSeconds"},
      {R"([{"ItemId": "A", "Price": 5}])", "unknown field"},
      {R"([{"ItemId": "A", "grant": {"functions": ["grantAll"]}}])", "not a known name"},
      {R"([{"ItemId": "A", "grant": {"functions": ["grantItemsToUser"], "customKeys": ["GoodsDesc"]}}])",
       "need the function"},
      {R"([{"ItemId": "A", "grant": {"functions": ["grantItemsToUserWithCustomData"], "customKeys": ["GoodsType"]}}])",
       "go together"},
      {R"([{"ItemId": "A", "grant": {"functions": ["grantItemsToUser"], "perDay": -1}}])", "perDay"},
      {R"([{"ItemId": "A", "store": {"payType": "Gem", "buyType": "once"}}])", "needs a grant policy"},
      {R"([{"ItemId": "A", "grant": {"functions": ["grantItemsToUser"]}, "store": {"payType": "Coins", "buyType": "once"}}])",
       "payType"},
      {R"([{"ItemId": "A", "grant": {"functions": ["grantItemsToUser"]}, "store": {"payType": "Gem", "buyType": "dayCount"}}])",
       "need a limit"},
      {R"([{"ItemId": "A", "grant": {"functions": ["grantItemsToUser"]},
            "store": {"payType": "Gem", "buyType": "expire", "hours": 9000}}])", "8760"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.items);
    std::vector<std::string> problems;
    auto items = backend::ReadCatalog(std::string(R"({"CatalogVersion": "GameCatalog", "Items": )") + c.items + "}", problems);
    EXPECT_TRUE(items.empty());
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems[0].find(c.fault), std::string::npos) << problems[0];
  }
}
