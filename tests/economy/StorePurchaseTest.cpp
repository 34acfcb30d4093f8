// Purchases paid with money through the store stand-in against the server in-process on the shipped
// catalogue: each outcome the store plays, a pending payment that settles after the purchase gave up waiting,
// and an order left unfinished by a closed game that is delivered, once, at the next start. In a window the
// player plays the store's answer in its prompt.

#include "economy/StorePurchase.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "economy/ShopManager.h"
#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "foundation/tables/Table.h"
#include "foundation/tables/TableManager.h"
#include "growth/CostumeManager.h"
#include "platform/SignInStandIn.h"
#include "platform/StoreStandIn.h"
#include "tests/foundation/ShippedTable.h"
#include "tests/server/EmbeddedServerFixture.h"
#include "foundation/CoroutineRunner.h"
#include "ui/CanvasSystem.h"

namespace {
using Outcome = ShopPurchase::Outcome;

// Runs the shop and its store against a server in the same process. The order file lives in the
// test's own directory and survives Quit, so a test can close the game and start it again with the
// same orders.
class StorePurchaseTest : public EmbeddedServerFixture {
 protected:
  void SetUp() override {
    EmbeddedServerFixture::SetUp();
    LoadShipped("Entity_ShopPackage.json", AddTables()->entityShop);
    PlayFab::SignInStandIn::accountFile = dir_ / "signin-account";
    StoreStandIn::ordersFile = dir_ / "store-orders.json";
    StoreStandIn::settings = {};
    shop_ = engine::GameObject::Create("ShopManager")->AddComponent<ShopManager>();
    for (int i = 0; i < 200 && !shop_->isInit; ++i) rt_->Tick();
    ASSERT_TRUE(shop_->isInit);
  }
  // The file paths and settings are static, so they are cleared here before a later test could
  // pick them up.
  void TearDown() override {
    PlayFab::SignInStandIn::accountFile.clear();
    StoreStandIn::ordersFile.clear();
    StoreStandIn::settings = {};
    EmbeddedServerFixture::TearDown();
  }
  // The game's start: the listener and its store, ready.
  StorePurchase* Start() {
    auto* store = engine::GameObject::Create("StorePurchase")->AddComponent<StorePurchase>();
    // The store may not exist yet in the first frames, so the pointer is tested before its
    // readiness.
    for (int i = 0; i < 200 && !(store->store() && store->store()->IsReady()); ++i) rt_->Tick();
    EXPECT_TRUE(store->store() && store->store()->IsReady());
    Frames(20);  // what the store reports again at the start
    return store;
  }
  // Destroys the listener and leaves the order file alone, as closing the game would. The frames
  // let the destruction take effect.
  void Quit(StorePurchase* store) {
    engine::GameObject::Destroy(store->gameObject());
    Frames(2);
  }
  Outcome Buy(ShopProductType product) {
    // NoRow is the starting value, so a purchase whose callback does not come reads as NoRow. The
    // shared pointer keeps the result alive for as long as the callback holds it.
    auto outcome = std::make_shared<Outcome>(Outcome::NoRow);
    Run(ShopPurchase::IePurchase(product, [outcome](Outcome o) { *outcome = o; }));
    Frames(20);  // the grant's answer
    return *outcome;
  }
  // Reads the count from the server's stored Shop data and not from the game's copy. A missing or
  // unreadable record, or a product not in it, counts as 0.
  int Counted(const std::string& product) {
    auto map = PlayFabUtil::ParseServerData(Stored("Shop"));
    if (!map || !map->count(product)) return 0;
    return map->at(product).value;
  }
  // A purchase left running: the prompt waits for the player.
  std::shared_ptr<std::optional<Outcome>> StartBuying(ShopProductType product) {
    // Stays empty while the purchase is running, which tells a purchase still waiting apart from
    // every outcome.
    auto outcome = std::make_shared<std::optional<Outcome>>();
    CoroutineRunner::Instance()->RunCoroutine(ShopPurchase::IePurchase(product, [outcome](Outcome o) { *outcome = o; }));
    Frames(5);
    return outcome;
  }
  // The main canvas the prompt is drawn on, as the game screen has it.
  void AddCanvas() {
    engine::Screen::SetResolution(1920, 1080);
    auto* canvases = engine::GameObject::Create("Canvases")->AddComponent<CanvasSystem>();
    engine::GameObject* canvasObject = engine::GameObject::Create<engine::RectTransform>("Canvas");
    canvases->Canvas = canvasObject->AddComponent<engine::Canvas>();
    canvases->canvas = &canvasObject->transform();
  }
  static engine::GameObject* Prompt() { return engine::GameObject::Find("StorePrompt"); }
  static bool Press(const char* button) {
    engine::GameObject* prompt = Prompt();
    engine::Transform* found = prompt ? prompt->transform().Find(button) : nullptr;
    return found && engine::EventSystem::Click(*found->gameObject()->GetComponent<engine::Button>());
  }
  // Counts the product's items in the player's inventory on the server, to show what was really
  // granted, apart from the purchase count.
  int Mail(const std::string& itemId) {
    int n = 0;
    for (const auto& item : server_->storage().GetInventory(playerId_, *serverMs_)) n += item.itemId == itemId;
    return n;
  }

  ShopManager* shop_ = nullptr;
};

TEST_F(StorePurchaseTest, EachOutcomeOfTheStoreEndsThePurchaseAndOnlyAnApprovalDeliversAndFinishes) {
  StorePurchase* store = Start();
  struct Case {
    StoreOutcome played;
    Outcome outcome;
    int counted, mail;
  };
  // All three purchases are of the same product and the counts add up, so the approval comes last:
  // 0 and 0 after the refusals, then 1.
  const Case cases[] = {{StoreOutcome::Cancel, Outcome::Cancelled, 0, 0},
                        {StoreOutcome::Fail, Outcome::SaveFailed, 0, 0},
                        {StoreOutcome::Approve, Outcome::Bought, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(StoreStandIn::OutcomeName(c.played));
    StoreStandIn::settings.outcome = c.played;
    EXPECT_EQ(Buy(ShopProductType::gem_001), c.outcome);
    EXPECT_EQ(Counted("gem_001"), c.counted);
    EXPECT_EQ(Mail("gem_001"), c.mail);
    EXPECT_TRUE(static_cast<StoreStandIn*>(store->store())->orders().empty()) << "nothing left to report again";
  }
  // The game's own record must match the server's count as well, without a new start.
  EXPECT_EQ(shop_->ShopServerData.at("gem_001").value, 1) << "the shop's record follows the server's count";
  EXPECT_EQ(store->delivered, 1);
}

TEST_F(StorePurchaseTest, TheStoreShowsItsPricesOfWhatItSells) {
  StorePurchase* store = Start();
  EXPECT_EQ(store->PriceText("gem_001"), "₩1,200");
  EXPECT_EQ(store->PriceText("gem_003"), "₩11,000");
  EXPECT_EQ(store->PriceText("gem_product"), "error") << "not sold for money";
  // The hook is what gives the shop's cards their price, so it has to answer the same as the store
  // itself.
  ASSERT_TRUE(ShopPurchase::storePriceText) << "the shop's cards ask the store through the hook";
  EXPECT_EQ(ShopPurchase::storePriceText(ShopProductType::gem_001), "₩1,200");
}

TEST_F(StorePurchaseTest, APendingPaymentIsDeliveredWhenItSettlesThoughNoPurchaseWaitsAnyMore) {
  StorePurchase* store = Start();
  // The payment is held for 2 seconds. The purchase ends as Pending well before that, so the later
  // delivery must come from the listener and not from a waiting purchase.
  StoreStandIn::settings = {StoreOutcome::Pending, 2};
  EXPECT_EQ(Buy(ShopProductType::gem_002), Outcome::Pending);
  EXPECT_EQ(Counted("gem_002"), 0);
  Frames(2 * 60 + 60);  // past its two seconds of game time, and the answers
  EXPECT_EQ(Counted("gem_002"), 1);
  EXPECT_EQ(Mail("gem_002"), 1);
  EXPECT_EQ(store->delivered, 1);
  EXPECT_TRUE(static_cast<StoreStandIn*>(store->store())->orders().empty());
}

TEST_F(StorePurchaseTest, AnOrderLeftUnfinishedByAClosedGameIsDeliveredOnceAtTheNextStart) {
  StorePurchase* first = Start();
  // An hour is far more than the frames run here, so the payment cannot settle in this session and
  // is still open when the game closes.
  StoreStandIn::settings = {StoreOutcome::Pending, 3600};
  EXPECT_EQ(Buy(ShopProductType::package_ring_001), Outcome::Pending);
  Quit(first);  // closed before the payment settled
  ASSERT_EQ(Counted("package_ring_001"), 0);

  StorePurchase* second = Start();
  // No hour has passed in frames; an order still pending at the close counts as settled at the
  // next start.
  EXPECT_EQ(second->delivered, 1) << "settled while the game was closed";
  EXPECT_EQ(Counted("package_ring_001"), 1);
  Frames(20);
  EXPECT_EQ(Mail("package_ring_001"), 1);
  Quit(second);

  StorePurchase* third = Start();
  EXPECT_EQ(third->delivered, 0) << "a finished order never comes again";
  EXPECT_EQ(Counted("package_ring_001"), 1);
}

TEST_F(StorePurchaseTest, AReceiptThatComesAgainAfterItWasCountedDeliversNothingTwice) {
  // The store's kept order as it stood before its delivery, put back as a closed game may leave it.
  StorePurchase* first = Start();
  StoreStandIn::settings = {StoreOutcome::Pending, 2};
  EXPECT_EQ(Buy(ShopProductType::gem_003), Outcome::Pending);
  // The order file is read while the payment is still pending, so the text holds the order as not
  // yet delivered.
  std::ostringstream kept;
  kept << std::ifstream(StoreStandIn::ordersFile).rdbuf();
  Frames(3 * 60);
  ASSERT_EQ(first->delivered, 1);
  ASSERT_EQ(Mail("gem_003"), 1);
  Quit(first);
  // Written after the first store has gone and before the next one starts, so that the second
  // start reads the old order. The temporary stream closes at the end of the statement, which puts
  // the whole text on disk by then.
  std::ofstream(StoreStandIn::ordersFile) << kept.str();

  StorePurchase* second = Start();
  Frames(20);
  // The listener counts this repeated delivery, while the server's count and the inventory must
  // both stay at 1.
  EXPECT_EQ(second->delivered, 1) << "delivered again, as the server answered its first result";
  EXPECT_EQ(Counted("gem_003"), 1) << "counted once";
  EXPECT_EQ(Mail("gem_003"), 1) << "granted once";
  EXPECT_TRUE(static_cast<StoreStandIn*>(second->store())->orders().empty());
}

TEST_F(StorePurchaseTest, InAWindowThePlayerPlaysEachOutcomeInThePromptInsteadOfTheFlag) {
  AddCanvas();
  // The setting says Fail, so the other outcomes can come only from the button pressed in the
  // prompt.
  StoreStandIn::settings = {StoreOutcome::Fail, 2, /*interactive=*/true};
  StorePurchase* store = Start();
  struct Case {
    const char* button;
    Outcome outcome;
    int counted;
  };
  // The counts carry over between rows: the approval brings gem_001 to 1, and the pending purchase
  // leaves it at 1 until its 2 seconds have passed.
  const Case cases[] = {{"Btn_Cancel", Outcome::Cancelled, 0},
                        {"Btn_Fail", Outcome::SaveFailed, 0},
                        {"Btn_Approve", Outcome::Bought, 1},
                        {"Btn_Pending", Outcome::Pending, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    auto outcome = StartBuying(ShopProductType::gem_001);
    ASSERT_NE(Prompt(), nullptr);
    engine::Transform* line = Prompt()->transform().Find("Line");
    ASSERT_NE(line, nullptr);
    EXPECT_NE(line->GetComponentInChildren<engine::Text>()->text().find("gem_001  ₩1,200"), std::string::npos);
    // A full second without an answer must not end the purchase.
    Frames(60);
    EXPECT_FALSE(outcome->has_value()) << "the prompt waits for the player";
    ASSERT_TRUE(Press(c.button));
    Frames(30);
    EXPECT_EQ(*outcome, c.outcome);
    EXPECT_EQ(Prompt(), nullptr) << "the prompt goes once answered";
    EXPECT_EQ(Counted("gem_001"), c.counted);
  }
  Frames(3 * 60);
  EXPECT_EQ(Counted("gem_001"), 2) << "the pending payment settles as the flag's would";
  EXPECT_EQ(store->delivered, 2);
}

TEST_F(StorePurchaseTest, AStorePromptAsksOnePurchaseAtATimeAndOneTakenAwayUnansweredCancels) {
  AddCanvas();
  StoreStandIn::settings = {StoreOutcome::Approve, 2, /*interactive=*/true};
  StorePurchase* store = Start();
  // The prompt as drawn, its choice kept to be made again.
  std::function<void(StoreOutcome)> choice;
  // Wraps the function that draws the prompt: the old one is copied into the lambda before the
  // assignment replaces it, and the choice callback is kept so that the test can answer a second
  // time.
  StoreStandIn::prompt.open = [draw = StoreStandIn::prompt.open, &choice](const std::string& id, const std::string& price,
                                                                         std::function<void(StoreOutcome)> choose) {
    choice = choose;
    draw(id, price, choose);
  };
  // Both purchases start before any answer. The second is refused at once, and the prompt stays
  // with the first.
  auto first = StartBuying(ShopProductType::gem_001);
  auto second = StartBuying(ShopProductType::gem_002);
  EXPECT_EQ(*second, Outcome::SaveFailed) << "refused while the first is asked";
  EXPECT_FALSE(first->has_value());
  ASSERT_NE(Prompt(), nullptr);
  ASSERT_TRUE(Press("Btn_Approve"));
  // The button has already answered, so this repeat must neither count nor deliver the purchase
  // again.
  choice(StoreOutcome::Approve);  // the same answer again
  Frames(30);
  EXPECT_EQ(*first, Outcome::Bought);
  EXPECT_EQ(Counted("gem_001"), 1) << "answered once";
  EXPECT_EQ(store->delivered, 1);

  auto dropped = StartBuying(ShopProductType::gem_002);
  ASSERT_NE(Prompt(), nullptr);
  // Losing the prompt without an answer must still end the purchase, here as Cancelled; otherwise
  // it would wait for a button that no longer exists.
  engine::GameObject::Destroy(Prompt());  // as a scene change takes it along
  Frames(30);
  EXPECT_EQ(*dropped, Outcome::Cancelled);
  EXPECT_EQ(Counted("gem_002"), 0);

  auto quit = StartBuying(ShopProductType::gem_003);
  ASSERT_NE(Prompt(), nullptr);
  // Here the store itself goes while its prompt is open. The purchase then ends as SaveFailed, not
  // Cancelled, and nothing is counted.
  Quit(store);
  EXPECT_EQ(Prompt(), nullptr) << "a game that quits takes its store's prompt along";
  EXPECT_EQ(*quit, Outcome::SaveFailed);
  EXPECT_EQ(Counted("gem_003"), 0);
}

}  // namespace
