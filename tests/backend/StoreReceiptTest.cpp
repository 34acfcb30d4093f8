// Purchases paid with money, as the server honours them, over HTTP on both databases: the stand-in store's
// receipts, their check (signature, product, player), a receipt counted once, the product's limits, the root
// key a costume is counted in, and the goods granted only against a counted purchase.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "backend/ApiError.h"
#include "backend/identity/IdentityIssuer.h"
#include "backend/inventory/Catalog.h"
#include "backend/store/StoreIssuer.h"
#include "engine/base/Crypto.h"
#include "tests/backend/TestServer.h"

using nlohmann::json;
using testing_backend::Reply;
using testing_backend::TestClient;
using testing_backend::TestServer;
using Code = backend::ErrorCode;

namespace {
// Shared by the server's settings and SignedText, so receipts the tests sign themselves pass the
// signature check and are refused for their contents alone.
constexpr const char* kStoreKey = "store-test-key-7a10";

// The products differ only in their store terms, so a different answer comes from those terms.
// "Plain" has no store block at all, and only "cha_costume_9" names a root.
const char* kCatalog = R"({"CatalogVersion": "GameCatalog", "Items": [
  {"ItemId": "paid_once", "grant": {"functions": ["grantItemsToUser"]},
   "store": {"payType": "Price", "buyType": "once"}},
  {"ItemId": "paid_many", "grant": {"functions": ["grantItemsToUser"]},
   "store": {"payType": "Price", "buyType": "none"}},
  {"ItemId": "paid_all", "grant": {"functions": ["grantItemsToUser"]},
   "store": {"payType": "Price", "buyType": "allCount", "limit": 2}},
  {"ItemId": "paid_day", "grant": {"functions": ["grantItemsToUser"]},
   "store": {"payType": "Price", "buyType": "dayCount", "limit": 1}},
  {"ItemId": "paid_timed", "grant": {"functions": ["grantItemsToUser"]},
   "store": {"payType": "Price", "buyType": "expire", "limit": 1, "hours": 720}},
  {"ItemId": "gem_product", "grant": {"functions": ["grantItemsToUser"]},
   "store": {"payType": "Gem", "buyType": "none"}},
  {"ItemId": "cha_costume_9", "grant": {"functions": ["grantItemsToUser"]},
   "store": {"payType": "Price", "buyType": "once", "root": "Costume"}},
  {"ItemId": "Plain", "grant": {"functions": ["grantItemsToUser"]}}
]})";

std::string Secret() { return std::string(64, 'c'); }

class StoreReceiptTest : public ::testing::TestWithParam<std::string> {
 protected:
  // The settings and the catalogue file must be complete before Start. The skip returns from SetUp
  // at once, leaving client_ null, and gtest then leaves out the test body but still runs
  // TearDown.
  void SetUp() override {
    catalogFile_ = std::filesystem::temp_directory_path() /
                   ("idlecats-store-" + std::to_string(getpid()) + "-" + engine::RandomHex(4) + ".json");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the server reads it.
    std::ofstream(catalogFile_) << kCatalog;
    server_.settings.catalogFile = catalogFile_.string();
    server_.settings.storeKey = kStoreKey;
    server_.settings.threads = 4;
    if (!server_.Start()) GTEST_SKIP() << "IDLECATS_TEST_PG is not set";
    client_ = std::make_unique<TestClient>(server_.port());
    // A random custom id gives each test a fresh player, so purchase counts from an earlier test
    // or run cannot use up a limit here.
    std::tie(player_, ticket_) = server_.NewPlayer(*client_, "buyer-" + engine::RandomHex(4));
  }
  void TearDown() override { std::filesystem::remove(catalogFile_); }

  // Sends no ticket: the buyer is whatever id the body names, which lets a test obtain a properly
  // signed receipt for somebody else.
  Reply StorePurchase(const std::string& product, const std::string& player, const char* outcome = "approve") {
    return client_->Post("/Store/Purchase", json{{"AccountSecret", Secret()}, {"ProductId", product},
                                                 {"PlayerId", player}, {"Outcome", outcome}});
  }
  // A receipt of the store for this player's purchase of `product`.
  json Receipt(const std::string& product) {
    // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and so
    // compile only in void functions.
    Reply r = StorePurchase(product, player_);
    EXPECT_EQ(r.status, 200) << r.body;
    return {{"ReceiptJson", r.data()["ReceiptJson"]}, {"Signature", r.data()["Signature"]}};
  }
  // An empty ticket stands for the fixture's own player, so this helper cannot send a request
  // without a ticket.
  Reply Validate(const json& receipt, const std::string& ticket = "") {
    return client_->Post("/Client/ValidateStorePurchase", receipt, ticket.empty() ? ticket_ : ticket);
  }
  // Makes a new purchase on each call. To replay a purchase, keep the result of Receipt and pass
  // it to Validate again.
  Reply Buy(const std::string& product) { return Validate(Receipt(product)); }
  Reply Grant(const std::string& product) {
    return client_->Post("/Client/ExecuteCloudScript",
                         json{{"FunctionName", "grantItemsToUser"},
                              {"FunctionParameter", {{"PlayFabId", player_}, {"ItemIds", {product}}}}},
                         ticket_);
  }
  // Buys with fresh receipts until the server refuses (at most `tries`); the purchases it took.
  int BuyAll(const std::string& product, int tries = 4) {
    // With "paid_all" (limit 2) the calls at n = 0 and 1 succeed and the one at n = 2 is refused,
    // so 2 is returned. A product without a limit returns `tries`, which then says only that no
    // refusal came.
    for (int n = 0; n < tries; ++n) {
      Reply r = Buy(product);
      if (r.status != 200) {
        EXPECT_EQ(r.errorCode(), static_cast<int>(Code::PurchaseLimitExceeded)) << r.body;
        return n;
      }
    }
    return tries;
  }
  // A receipt text signed with the server's key.
  static json SignedText(const std::string& receipt) {
    // The signature covers the exact text, so whatever is malformed in it must be put there before
    // signing.
    return {{"ReceiptJson", receipt}, {"Signature", backend::StoreIssuer(kStoreKey).Sign(receipt)}};
  }
  // A signed receipt around a payload text, under the order id `order`.
  static json Signed(const std::string& payloadText, const std::string& order = "SO.x") {
    // The payload travels as base64url text inside the outer JSON. It is taken as raw text, not as
    // json, so that a test can wrap something that does not parse.
    return SignedText(json{{"Store", backend::StoreIssuer::kStoreName}, {"TransactionID", order},
                           {"Payload", backend::Base64Url(payloadText)}}
                          .dump());
  }
  // A signed receipt of a purchase the store never made.
  static json Forged(const std::string& product, const std::string& player) {
    // The same random order id goes into the envelope and the payload, so the two agree and
    // separate forgeries do not share an order.
    const std::string order = "SO." + engine::RandomHex(8);
    return Signed(json{{"orderId", order}, {"productId", product}, {"playerId", player}, {"purchaseTimeMs", 1}}.dump(),
                  order);
  }
  static void ExpectRefused(const Reply& r, Code code) { EXPECT_EQ(r.errorCode(), static_cast<int>(code)) << r.body; }

  std::filesystem::path catalogFile_;
  TestServer server_{GetParam()};
  // Declared after server_, so it is destroyed first and the connection closes while the server
  // still exists.
  std::unique_ptr<TestClient> client_;
  std::string player_, ticket_;
};

// The test clock starts 2026-01-01 00:00 UTC.
TEST_P(StoreReceiptTest, AValidReceiptCountsThePurchaseByTheServersClockOnceAndLetsItsGoodsBeGrantedOnce) {
  // The odd half second makes the fraction visible in the times checked below, so a time cut to
  // whole seconds would fail.
  server_.Advance(std::chrono::milliseconds(2500));
  const json receipt = Receipt("paid_timed");
  // The store has already issued the receipt, but the server has not counted it yet, so there is
  // nothing to grant against.
  ExpectRefused(Grant("paid_timed"), Code::GrantRefused);
  Reply first = Validate(receipt);
  ASSERT_EQ(first.status, 200) << first.body;
  EXPECT_EQ(first.data()["RootKey"], "Shop");
  EXPECT_EQ(first.data()["ProductId"], "paid_timed");
  const json entry = first.data()["Data"]["paid_timed"];
  EXPECT_EQ(entry["value"], 1);
  EXPECT_EQ(entry["lastTime"], "2026-01-01T00:00:02.5000000Z");
  // 720 hours are 30 days, so January 1 becomes January 31 with the same time of day.
  EXPECT_EQ(entry["expireTime"], "2026-01-31T00:00:02.5000000Z") << "720 hours on";

  // With the clock moved on, an answer worked out afresh would carry a later lastTime. Equality
  // therefore shows that the first result was kept.
  server_.Advance(std::chrono::minutes(5));
  Reply replayed = Validate(receipt);
  ASSERT_EQ(replayed.status, 200) << replayed.body;
  EXPECT_EQ(replayed.data(), first.data()) << "a repeated receipt answers its first result";
  auto stored = client_->Post("/Client/GetUserData", json{{"Keys", {"Shop"}}}, ticket_);
  // The stored value is JSON held as text inside the JSON reply, hence the second parse.
  EXPECT_EQ(json::parse(stored.data()["Data"]["Shop"]["Value"].get<std::string>())["paid_timed"]["value"], 1)
      << "and counts nothing again";

  // One counted purchase covers one grant: the first uses it up and the next is refused.
  EXPECT_EQ(Grant("paid_timed").status, 200);
  ExpectRefused(Grant("paid_timed"), Code::GrantRefused);
}

TEST_P(StoreReceiptTest, RefusesReceiptsThatAreForgedMalformedAnotherPlayersOrForProductsNotSoldForMoney) {
  const json good = Receipt("paid_many");
  json tampered = good;
  std::string text = tampered["ReceiptJson"];
  // The searched text is 11 characters long, so adding 14 lands on the fourth character of the
  // payload. Swapping it for another base64 letter keeps the envelope valid JSON, so only the
  // signature can give the change away.
  const size_t inPayload = text.find("\"Payload\":\"") + 14;
  text[inPayload] = text[inPayload] == 'A' ? 'B' : 'A';
  tampered["ReceiptJson"] = text;
  json badlySigned = good;
  badlySigned["Signature"] = backend::StoreIssuer("another-key").Sign(good["ReceiptJson"]);
  Reply others = StorePurchase("paid_many", "another-player");
  ASSERT_EQ(others.status, 200) << others.body;
  const json another = {{"ReceiptJson", others.data()["ReceiptJson"]}, {"Signature", others.data()["Signature"]}};
  // Right player, right product and a fresh signature. Trailing spaces are legal JSON, so the
  // size, over 4096 bytes, is the only thing left to refuse.
  json oversized = Forged("paid_many", player_);
  oversized = SignedText(oversized["ReceiptJson"].get<std::string>() + std::string(4100, ' '));

  struct Case {
    const char* name;
    json receipt;
    Code code;
  };
  const Case cases[] = {
      {"tampered", tampered, Code::ReceiptInvalid},
      {"signed with another key", badlySigned, Code::ReceiptInvalid},
      {"no signature", {{"ReceiptJson", good["ReceiptJson"]}, {"Signature", ""}}, Code::ReceiptInvalid},
      {"over 4 KB", oversized, Code::ReceiptInvalid},
      {"not JSON", SignedText("receipt"), Code::ReceiptInvalid},
      {"a payload that is not base64",
       SignedText(R"({"Store":"IdleCatsStandIn","TransactionID":"SO.x","Payload":"***"})"), Code::ReceiptInvalid},
      {"a payload that is not JSON", Signed("{not json"), Code::ReceiptInvalid},
      {"a payload without its player", Signed(R"({"orderId":"SO.x","productId":"paid_many","purchaseTimeMs":1})"),
       Code::ReceiptInvalid},
      {"another player's purchase", another, Code::ReceiptNotYours},
      {"an unknown product", Forged("nothing", player_), Code::ProductNotSold},
      {"a product sold for gems", Forged("gem_product", player_), Code::ProductNotSold},
      {"an item the shop does not sell", Forged("Plain", player_), Code::ProductNotSold},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefused(Validate(c.receipt), c.code);
  }
  auto stored = client_->Post("/Client/GetUserData", json{{"Keys", {"Shop"}}}, ticket_);
  EXPECT_FALSE(stored.data()["Data"].contains("Shop")) << "a refusal wrote nothing";
  // Several refused cases carried this receipt's text or order. Its success shows that a refusal
  // does not use the order up.
  EXPECT_EQ(Validate(good).status, 200) << "the untouched receipt still counts";
}

TEST_P(StoreReceiptTest, EachBuyTypeSellsUpToItsLimitThroughReceipts) {
  EXPECT_EQ(BuyAll("paid_once"), 1);
  EXPECT_EQ(BuyAll("paid_all"), 2);
  // Buy type "none" has no limit; the 4 is the default number of tries.
  EXPECT_EQ(BuyAll("paid_many"), 4);
  EXPECT_EQ(BuyAll("paid_day"), 1);
  EXPECT_EQ(BuyAll("paid_timed"), 1);
  // Korea is nine hours ahead of UTC: the first purchase was at 09:00 there, and this step leads
  // to 23:59 of the same day.
  server_.Advance(std::chrono::hours(14) + std::chrono::minutes(59));  // 14:59 UTC: the same Korean day
  EXPECT_EQ(BuyAll("paid_day"), 0);
  server_.Advance(std::chrono::minutes(1));  // Korean midnight
  EXPECT_EQ(BuyAll("paid_day"), 1);
  // 15 hours have passed since "paid_timed" was bought, so this stops one millisecond short of its
  // 720 hours. The next step lands exactly on the expiry time, which already counts as lapsed.
  server_.Advance(std::chrono::hours(720) - std::chrono::hours(15) - std::chrono::milliseconds(1));
  EXPECT_EQ(BuyAll("paid_timed"), 0) << "still running";
  server_.Advance(std::chrono::milliseconds(1));
  EXPECT_EQ(BuyAll("paid_timed"), 1) << "lapsed";
  EXPECT_EQ(BuyAll("paid_once"), 0);
}

TEST_P(StoreReceiptTest, ACostumeSoldForMoneyIsCountedInItsCostumeEntryAndOnlyThroughAReceipt) {
  // Tried before any purchase, so the refusal cannot come from the limit: a client may not add a
  // costume sold for money to its own entry.
  ExpectRefused(client_->Post("/Client/ExecuteCloudScript",
                              json{{"FunctionName", "updateRootEntry"},
                                   {"FunctionParameter", {{"RootKey", "Costume"}, {"EntryKey", "cha_costume_9"},
                                                          {"Mode", "Add"}, {"Amount", 1}, {"LastTime", "x"}}}},
                              ticket_),
                Code::ProductNotSold);
  Reply bought = Buy("cha_costume_9");
  ASSERT_EQ(bought.status, 200) << bought.body;
  EXPECT_EQ(bought.data()["RootKey"], "Costume");
  EXPECT_EQ(bought.data()["Data"]["cha_costume_9"]["value"], 1);
  ExpectRefused(Buy("cha_costume_9"), Code::PurchaseLimitExceeded);
  ExpectRefused(Grant("cha_costume_9"), Code::GrantRefused);  // owning it is its entry: it is no mail item
  // Replacing the whole "Costume" map is the other way a client could give itself one, and it is
  // refused too.
  ExpectRefused(client_->Post("/Client/UpdateUserData", json{{"Data", {{"Costume", "{}"}}}}, ticket_), Code::KeyNotWritable);
}

TEST_P(StoreReceiptTest, TheStandInStorePlaysTheAskedOutcomeAndChecksItsAccount) {
  struct Case {
    const char* outcome;
    const char* answer;
    bool receipt;
  };
  // All four outcomes answer HTTP 200. A pending purchase carries a receipt as an approved one
  // does, so callers must look at Outcome and not only at whether a receipt is there.
  for (const Case& c : {Case{"approve", "Success", true}, Case{"pending", "Pending", true},
                        Case{"cancel", "Cancelled", false}, Case{"fail", "Failed", false}}) {
    SCOPED_TRACE(c.outcome);
    Reply r = StorePurchase("paid_many", player_, c.outcome);
    ASSERT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(r.data()["Outcome"], c.answer);
    EXPECT_EQ(r.data().contains("ReceiptJson"), c.receipt);
  }
  ExpectRefused(StorePurchase("paid_many", player_, "maybe"), Code::InvalidParams);
  ExpectRefused(client_->Post("/Store/Purchase", json{{"AccountSecret", "short"}, {"ProductId", "paid_many"},
                                                       {"PlayerId", player_}}),
                Code::InvalidStandInAccount);
}

TEST_P(StoreReceiptTest, ManyPlayersAtOnceEachHaveTheirReceiptCountedOnce) {
  struct Buyer {
    std::string ticket;
    json receipt;
  };
  // Players and receipts are prepared one after another, so the threads below contend only in the
  // validation.
  std::vector<Buyer> buyers(64);
  for (size_t i = 0; i < buyers.size(); ++i) {
    auto [player, ticket] = server_.NewPlayer(*client_, "crowd-" + std::to_string(i) + "-" + engine::RandomHex(3));
    Reply r = StorePurchase("paid_once", player);
    ASSERT_EQ(r.status, 200) << r.body;
    buyers[i] = {ticket, {{"ReceiptJson", r.data()["ReceiptJson"]}, {"Signature", r.data()["Signature"]}}};
  }
  std::atomic<int> counted{0};
  std::vector<std::thread> threads;
  for (const Buyer& b : buyers)
    threads.emplace_back([&, b] {
      // Each thread needs its own client, since a client holds a single stream and read buffer.
      // The buyer is captured by copy, the counter by reference, which is why it is atomic.
      TestClient client(server_.port());
      // Each sends its receipt twice at once: the second answers the first's result.
      for (int k = 0; k < 2; ++k) {
        Reply r = client.Post("/Client/ValidateStorePurchase", b.receipt, b.ticket);
        if (r.status == 200 && r.data()["Data"]["paid_once"]["value"] == 1) ++counted;
      }
    });
  for (auto& t : threads) t.join();
  // 64 buyers with two replies each. A refused replay or a value of 2 would leave the total short.
  EXPECT_EQ(counted.load(), 128);
}

INSTANTIATE_TEST_SUITE_P(Databases, StoreReceiptTest, ::testing::Values("sqlite", "postgres"),
                         testing_backend::BackendName);

// Every costume the costume table sells for money is a catalogue product counted in "Costume", and no other.
TEST(ShippedStore, EveryCostumeSoldForMoneyIsACostumeProductOfTheCatalogue) {
  const std::string dir = std::string(IDLECATS_SOURCE_DIR) + "/content/";
  std::vector<std::string> problems;
  backend::CatalogSnapshot catalog(backend::ReadCatalogFile(dir + "server/GameCatalog.json", problems));
  ASSERT_TRUE(problems.empty()) << problems.front();
  std::ifstream in(dir + "tables/Entity_Costumes.json");
  const json table = json::parse(in);
  const char* prefixes[] = {"cha_costume_", "cha_sword_"};
  std::set<std::string> sold;
  for (size_t sheet = 0; sheet < 2; ++sheet) {
    const json& rows = table["sheets"][sheet]["list"];
    // The first row of each sheet is the default, owned from the start.
    for (size_t i = 1; i < rows.size(); ++i)
      if (rows[i]["payType"] == 0) sold.insert(prefixes[sheet] + std::to_string(1000 + i));
  }
  // Guards against a table read wrongly: with nothing collected, the final check would pass
  // without proving anything.
  ASSERT_FALSE(sold.empty());
  for (const auto& item : catalog.items()) {
    const backend::StoreTerms* terms = catalog.Store(item.itemId);
    if (!terms || terms->rootKey != "Costume") continue;
    // erase returns 0 for an id not in the set, which catches a surplus product. What remains
    // after the loop are costumes without a product.
    EXPECT_TRUE(sold.erase(item.itemId)) << item.itemId << " is no costume sold for money";
    EXPECT_EQ(terms->payType, backend::StorePay::Price);
    EXPECT_EQ(terms->buyType, backend::StoreLimit::Once);
  }
  // The message is evaluated only on failure, so begin() is not dereferenced when the set is
  // empty.
  EXPECT_TRUE(sold.empty()) << *sold.begin() << " has no catalogue product";
}

}  // namespace
