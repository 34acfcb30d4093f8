// The mail box against the server in-process: mails an operator grants are listed, claimed one by one or all
// at once into one popup, bundles and revoked mails handled, failures keep what was not paid; coupons.

#include "rewards/PopUp_FullPost.h"

#include <gtest/gtest.h>

#include "backend/inventory/Inventory.h"
#include "engine/ui/UiSystem.h"
#include "foundation/ObjectCreator.h"
#include "foundation/LanguageLink.h"
#include "foundation/Pooling.h"
#include "rewards/Popup_Reward.h"
#include "rewards/Popup_full_Coupon.h"
#include "tests/rewards/RewardScene.h"
#include "tests/server/EmbeddedServerFixture.h"
#include "ui/AlarmPopup.h"

namespace {

using RT = Dev::RewardType;
using nlohmann::json;

// Drives the mail popup and the coupon popup through button clicks against a server in the test
// process, so a claim crosses both the client's request path and the server's storage. Grant puts
// mail straight into that storage, Open fetches it and builds the popup, a click starts a claim,
// and Frames lets the answer arrive. The outcome is then read from the client's cached list, the
// popup's slots, the wallet and the server's inventory, which have to agree. Answers come back
// over later frames, so a check made before Frames sees the state from before the answer.
class MailBox : public RewardScene<EmbeddedServerFixture> {
 protected:
  void SetUp() override {
    RewardScene<EmbeddedServerFixture>::SetUp();
    LoadCats();
    AlarmPopup::ClearLastShown();
    // A static hook: the lambda captures nothing and writes to the static chats, which is emptied
    // on the next line so lines from an earlier test don't count.
    MailClaim::postCatChat = [](int group, Dev::PetGradeType grade) { chats.emplace_back(group, grade); };
    chats.clear();
  }
  // Both hooks are static and outlive the fixture, so they are reset here; otherwise the English
  // setting of one test would change the texts the next one expects.
  void TearDown() override {
    MailClaim::postCatChat = nullptr;
    LanguageLink::isEnglish = nullptr;
    RewardScene<EmbeddedServerFixture>::TearDown();
  }
  // An operator's grant of `item`, each custom pair given as text.
  void Grant(const std::string& item, json custom = json::object(), int times = 1) {
    std::vector<std::string> ids(static_cast<size_t>(times), item);
    json datas = json::object();
    // Custom data is keyed by item id, so with times above 1 every copy carries the same pairs:
    // three grants of Gold 100 are three mails of 100. With no custom data the entry is left out,
    // and what the mail pays comes from the item itself.
    if (!custom.empty()) datas[item] = custom;
    backend::OperatorGrant(server_->storage(), playerId_, ids, datas, kStartMs);
  }
  static json Goods(const char* type, const char* value) { return {{"GoodsType", type}, {"GoodsValue", value}}; }
  // Fetches first and waits 20 frames so the client's list is filled before the popup is built.
  // The callback has to have run by the time the create call returns, because box is used right
  // after it. The inventory is assigned before Init, which reads it, and the second wait covers
  // the fetch that Init itself starts.
  PopUp_FullPost* Open() {
    inventory_->ReGetUserInventory();
    Frames(20);
    PopUp_FullPost* box = nullptr;
    ObjectCreator::CreateUiWithAction<PopUp_FullPost>(PopUp_FullPost::kTemplate, canvases->canvas.get(), engine::Vector3::zero(),
                                                      engine::Vector3::one(), [&](PopUp_FullPost* made) { box = made; });
    EXPECT_NE(box, nullptr);
    box->PlayfabInventory = inventory_;
    box->Init();
    Frames(20);
    return box;
  }
  // Reads the server's storage directly, so it shows what was really consumed, whatever the client
  // believes. A bundle is listed under its own id beside its parts.
  std::vector<std::string> ServerMails() {
    std::vector<std::string> ids;
    for (const auto& item : server_->storage().GetInventory(playerId_, kStartMs)) ids.push_back(item.itemId);
    return ids;
  }
  PostItemSlot* Slot(PopUp_FullPost* box, int i) {
    return box->PostItemSlotTran->GetChild(i)->gameObject()->GetComponent<PostItemSlot>();
  }
  // The reward rows of the popup now open, in display order; empty when no popup is open, so a
  // comparison fails cleanly without a null access.
  static std::vector<std::pair<RT, BigDouble>> Shown() {
    std::vector<std::pair<RT, BigDouble>> rows;
    if (const Popup_Reward* popup = Popup_Reward::Instance.get())
      for (const auto& entry : popup->itemResultData) rows.emplace_back(entry->rewardType, entry->rewardValue);
    return rows;
  }
  static inline std::vector<std::pair<int, Dev::PetGradeType>> chats;
};

// Three grants make five mails: 3 of gold, 1 of 5 gems and the welcome gems. One of them
// disappears from the server behind the client's back, and the claim has to pay the other four.
TEST_F(MailBox, ClaimAllPaysEveryMailLeftInOnePopupAndEmptiesTheBox) {
  Grant("DailyDungeonReward", Goods("Gold", "100"), 3);
  Grant("ChaterRewardReward", Goods("Gem", "5"));
  Grant("WelcomeGem");
  PopUp_FullPost* box = Open();
  ASSERT_EQ(box->SlotCount(), 5);
  ASSERT_EQ(inventory_->MyInvenData.size(), 5u);
  // The welcome gems are taken back on the server before the claim: a revoked mail.
  for (const auto& item : server_->storage().GetInventory(playerId_, kStartMs))
    if (item.itemId == "WelcomeGem") {
      // Changes the server alone. The client's list still holds five mails, so the claim has to
      // find out for itself that this one is gone.
      ASSERT_TRUE(server_->storage().RevokeItem(playerId_, item.instanceId));
    }

  engine::EventSystem::Click(*box->getAllBtn);
  Frames(30);
  // The three mails of 100 gold are merged into one row of 300, and the revoked gems have no row
  // at all.
  EXPECT_EQ(Shown(), (std::vector<std::pair<RT, BigDouble>>{{RT::Gold, 300}, {RT::Gem, 5}}));
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(300));
  EXPECT_EQ(Wallet(RT::Gem), BigDouble(5)) << "the revoked mail paid nothing";
  // The revoked mail leaves the client's list together with the four paid ones, though it is not
  // in the claimed count below.
  EXPECT_TRUE(inventory_->MyInvenData.empty());
  EXPECT_EQ(box->SlotCount(), 0);
  EXPECT_TRUE(ServerMails().empty());
  EXPECT_EQ(inventory_->mailClaimed, 4) << "the four mails consumed";
  EXPECT_TRUE(chats.empty()) << "a claim-all posts no chat line";

  // Closes the first popup, so that a null Instance after the next click can only mean that no new
  // one was opened.
  Popup_Reward::Instance->Pooling();
  engine::EventSystem::Click(*box->getAllBtn);
  Frames(20);
  EXPECT_EQ(Popup_Reward::Instance.get(), nullptr) << "an empty box opens no popup";
}

// The server holds three items for one bundle: the bundle and its two parts. Claiming the first
// part leaves 2 of the 3, and claiming the second removes both the part and the bundle, leaving 0.
TEST_F(MailBox, OneClaimPaysThatMailAndABundleGoesWithItsLastPart) {
  Grant("WelcomeBundle");
  PopUp_FullPost* box = Open();
  ASSERT_EQ(box->SlotCount(), 2) << "the bundle's parts, not the bundle";
  EXPECT_EQ(ServerMails().size(), 3u);
  PostItemSlot* first = Slot(box, 0);
  // Copied before the click, since the claim takes the slot out of the list. Comparing with this
  // value also keeps the test free of any assumption about which part is listed first.
  const RT firstType = first->MyInvenData.GoodsType;
  engine::EventSystem::Click(*first->thisBtn);
  Frames(20);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].first, firstType);
  EXPECT_EQ(ServerMails().size(), 2u) << "the bundle stays while a part is left";
  EXPECT_EQ(box->SlotCount(), 1);
  engine::EventSystem::Click(*Slot(box, 0)->thisBtn);
  Frames(20);
  EXPECT_TRUE(ServerMails().empty()) << "the last part takes the bundle with it";
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(10000));
  EXPECT_EQ(Wallet(RT::Gem), BigDouble(300));
  // Two parts were claimed; the bundle that went along with the last one is not counted.
  EXPECT_EQ(inventory_->mailClaimed, 2);
}

// The item fixes the grade but not which cat is drawn, so the test takes the cat from the popup
// and checks the owned copies and the chat line against that same group.
TEST_F(MailBox, ASingleSRCatClaimGrantsTheCatAndPostsAChatLine) {
  Grant("Cat_SR_Random");
  PopUp_FullPost* box = Open();
  ASSERT_EQ(box->SlotCount(), 1);
  engine::LogCapture quiet;
  engine::EventSystem::Click(*Slot(box, 0)->thisBtn);
  Frames(20);
  ASSERT_EQ(Popup_Reward::Instance->itemResultData.size(), 1u);
  const auto cat = Popup_Reward::Instance->itemResultData[0]->PetSlotData;
  ASSERT_TRUE(cat);
  EXPECT_EQ(cat->petGradeType, Dev::PetGradeType::SR);
  EXPECT_EQ(Copies(cat->petGroupIdx, Dev::PetGradeType::SR), 1);
  // Exactly one line, for the drawn cat. The claim-all test is the counterpart, where the list
  // stays empty.
  EXPECT_EQ(chats, (std::vector<std::pair<int, Dev::PetGradeType>>{{cat->petGroupIdx, Dev::PetGradeType::SR}}));
}

// The first part checks the text builder alone, without a popup: no expiry gives a single line,
// and an expiry adds a second one, with the label in the language asked for. The last part checks
// a real row.
TEST_F(MailBox, MailRowsShowTheTextAndTheExpiryInThePlayersLanguage) {
  MyInvenData mail;
  mail.GoodsType = RT::Gold;
  mail.GoodsDesc = "환영 골드";
  mail.GoodsDescEn = "Welcome gold";
  EXPECT_EQ(PostItemSlot::Line(mail, false), "<sprite name=Gold> 환영 골드");
  mail.Expiration = engine::DateTime::FromParts(2026, 1, 31, 14, 59, 0, 0, engine::DateTimeZone::Utc);
  // The expiry is stored in UTC but shown in the device's local time. The expected minute is
  // converted the same way here, so the test holds in any time zone; at nine hours ahead, 14:59
  // would read 23:59.
  const std::time_t when = std::chrono::system_clock::to_time_t(mail.Expiration->ToSysTime());
  std::tm local{};
  localtime_r(&when, &local);
  char minute[32];
  std::strftime(minute, sizeof minute, "%Y-%m-%d %H:%M", &local);
  EXPECT_EQ(PostItemSlot::Line(mail, true),
            std::string("<sprite name=Gold> Welcome gold\n<color=red><size=60%>(Expiration Period:") + minute + ")");
  EXPECT_EQ(PostItemSlot::Line(mail, false),
            std::string("<sprite name=Gold> 환영 골드\n<color=red><size=60%>(만료기간:") + minute + ")");
  // No language hook is set at this point, so the row is expected in Korean.
  Grant("WelcomeGold");
  PopUp_FullPost* box = Open();
  ASSERT_EQ(box->SlotCount(), 1);
  EXPECT_NE(Slot(box, 0)->thisTmp->text().find("(만료기간:"), std::string::npos) << "the catalogue's items expire";
}

// Points the client at an address where the request fails, first for a single claim, then for
// claim-all, then once more in English. After each of the first two the mail must still be in the
// client's list, in the popup and on the server, with nothing paid. The final claim, with the
// address restored, proves that the mail stayed usable.
TEST_F(MailBox, AFailedCheckOrConsumeKeepsTheMailAndPaysNothing) {
  Grant("ChaterRewardReward", Goods("Gem", "5"));
  PopUp_FullPost* box = Open();
  ASSERT_EQ(box->SlotCount(), 1);
  PostItemSlot* slot = Slot(box, 0);
  for (const char* stage : {"check", "claim-all check"}) {
    SCOPED_TRACE(stage);
    // The address is a static setting shared by every request, so the working one is kept to be
    // put back.
    const std::string url = PlayFab::PlayFabSettings::serverUrl;
    PlayFab::PlayFabSettings::serverUrl = "http://127.0.0.1:1";  // nobody answers there
    engine::LogCapture quiet;
    if (std::string(stage) == "check") engine::EventSystem::Click(*slot->thisBtn);
    else engine::EventSystem::Click(*box->getAllBtn);
    Frames(30);
    // Restored before the assertions: a failed ASSERT leaves the test at once and would otherwise
    // hand the dead address to the tests that follow.
    PlayFab::PlayFabSettings::serverUrl = url;
    ASSERT_TRUE(AlarmPopup::LastShown());
    EXPECT_EQ(AlarmPopup::LastShown()->text, PopUp_FullPost::kNetworkErrorKo);
    // Cleared so that the next round can't pass on this round's message.
    AlarmPopup::ClearLastShown();
    EXPECT_EQ(inventory_->MyInvenData.size(), 1u) << "not knowing is not revoked";
    EXPECT_EQ(box->SlotCount(), 1) << "the mail is shown again";
    EXPECT_EQ(Wallet(RT::Gem), BigDouble::Zero());
    EXPECT_EQ(ServerMails().size(), 1u);
  }
  // From here on the message is expected in English; TearDown removes the hook.
  LanguageLink::isEnglish = [] { return true; };
  const std::string url = PlayFab::PlayFabSettings::serverUrl;
  PlayFab::PlayFabSettings::serverUrl = "http://127.0.0.1:1";
  engine::LogCapture quiet;
  engine::EventSystem::Click(*Slot(box, 0)->thisBtn);
  Frames(30);
  PlayFab::PlayFabSettings::serverUrl = url;
  ASSERT_TRUE(AlarmPopup::LastShown());
  EXPECT_EQ(AlarmPopup::LastShown()->text, PopUp_FullPost::kNetworkErrorEn);
  // The slot is looked up again, as the list is shown anew after a failure. This click reaches the
  // server, and the 5 gems are paid once despite the three failed tries before it.
  engine::EventSystem::Click(*Slot(box, 0)->thisBtn);
  Frames(20);
  EXPECT_EQ(Wallet(RT::Gem), BigDouble(5)) << "claimed once the server answers again";
}

// Init works in two steps: it draws the cached list immediately, then asks the server and redraws
// when the answer arrives.
TEST_F(MailBox, OpeningFetchesSoANewGrantShowsBesideWaitingMail) {
  Grant("ChaterRewardReward", Goods("Gem", "5"));
  PopUp_FullPost* box = Open();
  ASSERT_EQ(box->SlotCount(), 1);
  // Puts the popup away so that the second grant happens while it is closed, with no fetch in
  // between.
  box->GetComponent<Pooling>()->SetPooling();
  Grant("DailyDungeonReward", Goods("Gold", "7"));
  ObjectCreator::CreateUiWithAction<PopUp_FullPost>(PopUp_FullPost::kTemplate, canvases->canvas.get(), engine::Vector3::zero(),
                                                    engine::Vector3::one(), [&](PopUp_FullPost* made) { box = made; });
  box->Init();
  // No frame has run since Init, so this is the cached mail alone; the gold mail shows after the
  // wait below.
  EXPECT_EQ(box->SlotCount(), 1) << "the cache at once";
  Frames(20);
  EXPECT_EQ(box->SlotCount(), 2) << "then the answer";
}

// Counts answers at moments around the period. With N as kRefreshSeconds, the checks fall at N-1
// (none yet), N+1 (one) and 2N+1 (two). The list is empty at the first fetch and holds a mail at
// the second, so waiting mail must not stop the loop.
TEST_F(MailBox, TheListIsFetchedEvery300GameSecondsWithMailWaitingOrNot) {
  inventory_->ReGetUserInventory();
  Frames(20);
  inventory_->StartRefreshLoop();
  // The baseline is taken after the loop starts. As the count is unchanged at N-1, the loop waits
  // a full period before its first request.
  const int first = inventory_->InventoryAnswers();
  rt_->TickFor(PlayFabInventory::kRefreshSeconds - 1);
  EXPECT_EQ(inventory_->InventoryAnswers(), first);
  Grant("ChaterRewardReward", Goods("Gem", "5"));
  rt_->TickFor(2);
  EXPECT_EQ(inventory_->InventoryAnswers(), first + 1) << "asked while the list was empty";
  EXPECT_EQ(inventory_->MyInvenData.size(), 1u);
  Grant("DailyDungeonReward", Goods("Gold", "7"));
  rt_->TickFor(PlayFabInventory::kRefreshSeconds);
  EXPECT_EQ(inventory_->InventoryAnswers(), first + 2) << "and asked with a mail waiting";
  EXPECT_EQ(inventory_->MyInvenData.size(), 2u);
}

// Follows one coupon from codes refused on the client, through a redemption with a double tap, to
// refusals by the server. The server's inventory stays at one item to the end.
TEST_F(MailBox, CouponsAreRedeemedOnceAndRefusalsSaySo) {
  backend::CouponRecord coupon{"WELCOME-1", {"WelcomeGold"}, 1, 0, 0, 0};
  ASSERT_TRUE(server_->storage().CreateCoupon(coupon));
  Popup_full_Coupon* popup = nullptr;
  ObjectCreator::CreateUiWithAction<Popup_full_Coupon>(Popup_full_Coupon::kTemplate, canvases->canvas.get(),
                                                       engine::Vector3::zero(), engine::Vector3::one(),
                                                       [&](Popup_full_Coupon* made) { popup = made; });
  ASSERT_NE(popup, nullptr);
  engine::LogCapture quiet;
  struct Bad {
    std::string code;
    bool toast;
  };
  // These are turned down before any request: the empty code silently, the 65-character code and
  // the one with a line break with a toast. No frame runs between the call and the Busy check, so
  // a request just sent would still be pending.
  for (const Bad& bad : {Bad{"", false}, Bad{std::string(65, 'A'), true}, Bad{"AB\nC", true}}) {
    popup->RedeemCoupon(bad.code);
    EXPECT_FALSE(popup->Busy()) << "nothing sent for '" << bad.code << "'";
    EXPECT_EQ(AlarmPopup::LastShown().has_value(), bad.toast);
    AlarmPopup::ClearLastShown();
  }
  // Goes through the text field and the button this time, unlike the direct calls above.
  popup->input->SetText("WELCOME-1");
  engine::EventSystem::Click(*popup->getBtn);
  EXPECT_TRUE(popup->Busy());
  engine::EventSystem::Click(*popup->getBtn);  // a second tap while the answer is out sends nothing
  Frames(20);
  ASSERT_TRUE(AlarmPopup::LastShown());
  EXPECT_EQ(AlarmPopup::LastShown()->text, "쿠폰 사용이 성공하였습니다!");
  EXPECT_FALSE(popup->gameObject()->activeSelf()) << "closed on success";
  EXPECT_EQ(ServerMails(), (std::vector<std::string>{"WelcomeGold"})) << "one redemption";
  // The success also triggers a mail fetch, which needs its own frames to come back; the test asks
  // for none itself.
  Frames(20);
  EXPECT_EQ(inventory_->MyInvenData.size(), 1u) << "the mail box fetched the coupon's item";

  // The first code has just been used and the second does not exist. Both get the same refusal
  // text, so the message doesn't tell a player which case it was.
  for (const char* code : {"WELCOME-1", "NO-SUCH-CODE"}) {
    SCOPED_TRACE(code);
    AlarmPopup::ClearLastShown();
    // Success closed the earlier popup, so a fresh one is made for each code.
    ObjectCreator::CreateUiWithAction<Popup_full_Coupon>(Popup_full_Coupon::kTemplate, canvases->canvas.get(),
                                                         engine::Vector3::zero(), engine::Vector3::one(),
                                                         [&](Popup_full_Coupon* made) { popup = made; });
    popup->RedeemCoupon(code);
    Frames(20);
    ASSERT_TRUE(AlarmPopup::LastShown());
    EXPECT_EQ(AlarmPopup::LastShown()->text, "사용할 수 없는 쿠폰입니다.");
    EXPECT_TRUE(popup->gameObject()->activeSelf()) << "a refusal keeps it open";
    EXPECT_FALSE(popup->Busy());
  }
  EXPECT_EQ(ServerMails().size(), 1u);
}

}  // namespace
