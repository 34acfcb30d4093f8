// Operator notices: the game's notice is checked, queued and answered at once, then posted as the form field
// "content" to its type's webhook; a hanging receiver holds up no request, a full queue drops and counts, a
// player sends at most 10 a minute, and no log line shows a webhook address (it carries the secret token).

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "backend/ApiError.h"
#include "backend/notices/OperatorNotices.h"
#include "engine/base/Log.h"
#include "tests/backend/TestServer.h"
#include "tests/backend/WebhookReceiver.h"

using nlohmann::json;
using namespace testing_backend;
using namespace std::chrono_literals;

namespace {
constexpr const char* kRoute = "/Client/PostOperatorNotice";

// The fixture runs a server on SQLite whose two webhook addresses point at a local receiver, with
// one player logged in. Start is called by each test rather than by SetUp, so a test can prepare
// the receiver first, as the hanging one does with Hold.
class OperatorNoticesTest : public ::testing::Test {
 protected:
  // The addresses go into the settings before the server starts. They differ in path, which is how
  // a test tells the two notice types apart at one receiver, and both contain "secret-token".
  void Start() {
    server_.settings.purchaseWebhookUrl = receiver_.Address("/hooks/purchase-secret-token");
    server_.settings.toDevWebhookUrl = receiver_.Address("/hooks/dev-secret-token");
    ASSERT_TRUE(server_.Start());
    client_ = std::make_unique<TestClient>(server_.port());
    ticket_ = server_.NewPlayer(*client_, "notice-player").second;
  }
  // Posts with the fixture player's ticket, so calls through here count against that one player's
  // limit. Tests that need a second player post with a ticket of their own.
  Reply Notice(const std::string& type, const std::string& content) {
    return client_->Post(kRoute, json{{"Type", type}, {"Content", content}}, ticket_);
  }
  // Declared before the server, so it is destroyed after it: the server never outlives the
  // receiver it posts to.
  WebhookReceiver receiver_;
  TestServer server_{"sqlite"};
  std::unique_ptr<TestClient> client_;
  std::string ticket_;
};

TEST_F(OperatorNoticesTest, EachTypeReachesItsOwnWebhookAsTheContentField) {
  Start();
  EXPECT_EQ(Notice("Purchase", "냥이/costume_weapon_3 구매Google Android").status, 200);
  // The text holds characters that mean something in a form body. Sent unescaped, the "&" would
  // end the field after "hello " and the rest would read as a second field named " good".
  EXPECT_EQ(Notice("ToDev", "냥이/hello & good=bye%Apple iOS").status, 200);
  EXPECT_EQ(receiver_.Contents("/hooks/purchase-secret-token", 1),
            std::vector<std::string>{"냥이/costume_weapon_3 구매Google Android"});
  EXPECT_EQ(receiver_.Contents("/hooks/dev-secret-token", 1), std::vector<std::string>{"냥이/hello & good=bye%Apple iOS"});
}

TEST_F(OperatorNoticesTest, BadNoticesAreRefusedAndNeverPosted) {
  Start();
  std::string longest;
  for (int i = 0; i < 2000; ++i) longest += "냥";  // 2,000 characters, 6,000 bytes
  // The rows cover an unknown type, a missing type, empty or missing content, content one
  // character too long and a type that is no string. The last row is accepted at 6,000 bytes while
  // 2,001 characters are refused, so the length is counted in characters, not bytes.
  struct Case {
    json body;
    int status;
  } cases[] = {
      {{{"Type", "Other"}, {"Content", "x"}}, 400},     {{{"Content", "x"}}, 400},
      {{{"Type", "ToDev"}, {"Content", ""}}, 400},      {{{"Type", "ToDev"}}, 400},
      {{{"Type", "ToDev"}, {"Content", longest + "a"}}, 400}, {{{"Type", 1}, {"Content", "x"}}, 400},
      {{{"Type", "ToDev"}, {"Content", longest}}, 200},
  };
  for (const auto& c : cases) {
    auto reply = client_->Post(kRoute, c.body, ticket_);
    EXPECT_EQ(reply.status, c.status) << c.body.dump();
    if (c.status == 400) {
      EXPECT_EQ(reply.errorCode(), static_cast<int>(backend::ErrorCode::InvalidParams)) << c.body.dump();
    }
  }
  EXPECT_EQ(client_->Post(kRoute, json{{"Type", "ToDev"}, {"Content", "x"}}, "").status, 401);
  EXPECT_EQ(receiver_.Contents("/hooks/dev-secret-token", 1), std::vector<std::string>{longest});
  // Posting happens after the reply, so a notice queued by mistake could still be on its way. The
  // pause gives it time to show up in the count below.
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(receiver_.arrived(), 1u);
}

TEST_F(OperatorNoticesTest, APlayerSendsTenAMinute) {
  Start();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Notice("ToDev", "m" + std::to_string(i)).status, 200);
  auto refused = Notice("ToDev", "eleventh");
  EXPECT_EQ(refused.status, 429);
  EXPECT_EQ(refused.errorCode(), static_cast<int>(backend::ErrorCode::TooManyNotices));
  EXPECT_FALSE(refused.retryAfter.empty());
  auto other = server_.NewPlayer(*client_, "another-player").second;  // the limit is each player's own
  EXPECT_EQ(client_->Post(kRoute, json{{"Type", "ToDev"}, {"Content", "mine"}}, other).status, 200);
  // The test clock moves only when told to, so the eleven notices above fall in the same instant
  // and a full minute later the player may send again.
  server_.Advance(60s);
  EXPECT_EQ(Notice("ToDev", "next minute").status, 200);
  // Twelve is the ten accepted first, the other player's one and the one of the next minute. The
  // refused eleventh is not among them.
  EXPECT_EQ(receiver_.Contents("/hooks/dev-secret-token", 12).size(), 12u);
}

TEST_F(OperatorNoticesTest, AHangingReceiverHoldsUpNoRequest) {
  receiver_.Hold();
  Start();
  // Three players are needed because one may send only ten a minute: together they make 30
  // requests while the receiver answers none.
  for (int player = 0; player < 3; ++player) {
    auto ticket = server_.NewPlayer(*client_, "hanging-" + std::to_string(player)).second;
    for (int i = 0; i < 10; ++i) {
      // The clock starts after the login, so what is measured is the round trip of the notice
      // request alone.
      auto began = std::chrono::steady_clock::now();
      EXPECT_EQ(client_->Post(kRoute, json{{"Type", "Purchase"}, {"Content", "p"}}, ticket).status, 200);
      EXPECT_LT(std::chrono::steady_clock::now() - began, 50ms);
    }
  }
  EXPECT_EQ(receiver_.Contents("/hooks/purchase-secret-token", 1).size(), 1u);  // one post at a time
  server_.server->Stop();  // cancels the post under way rather than waiting for the receiver
}

// The queue itself, on a receiver held at its first notice so that what is queued stays put.
TEST(OperatorNoticeQueue, AFullQueueDropsAndCounts) {
  WebhookReceiver receiver;
  receiver.Hold();
  backend::NoticeSettings settings;
  settings.purchaseWebhookUrl = receiver.Address("/p");
  settings.queueCapacity = 2;
  backend::OperatorNotices notices(settings);
  notices.Start();
  ASSERT_TRUE(notices.Offer(backend::WebHookType::Purchase, "first"));
  // Waiting here matters: until the first notice has left the queue it takes one of the two
  // places, and "third" would be refused instead of "fourth".
  ASSERT_EQ(receiver.Contents("/p", 1).size(), 1u);  // in flight, out of the queue
  EXPECT_TRUE(notices.Offer(backend::WebHookType::Purchase, "second"));
  EXPECT_TRUE(notices.Offer(backend::WebHookType::Purchase, "third"));
  EXPECT_FALSE(notices.Offer(backend::WebHookType::Purchase, "fourth"));
  EXPECT_FALSE(notices.Offer(backend::WebHookType::ToDev, "no address"));  // dropped, but not by the queue
  EXPECT_EQ(notices.dropped(), 1u);
  receiver.Release();
  EXPECT_EQ(receiver.Contents("/p", 3), (std::vector<std::string>{"first", "second", "third"}));
  // The receiver can have a notice before the sender has counted it as sent, so the counter is
  // polled, for about five seconds at most.
  for (int i = 0; i < 500 && notices.sent() < 3; ++i) std::this_thread::sleep_for(10ms);
  EXPECT_EQ(notices.sent(), 3u);
}

TEST(OperatorNoticeQueue, FailedPostsAreDroppedAndTheAddressIsNeverLogged) {
  WebhookReceiver receiver;
  receiver.AnswerWith(500);
  // The capture begins before the notices object exists, so lines written from its start on are
  // seen.
  engine::LogCapture log;
  backend::NoticeSettings settings;
  settings.purchaseWebhookUrl = receiver.Address("/p/secret-token");
  // The two notices fail in different ways, one answered with status 500 and one that gets no
  // connection, and both must count as failed.
  settings.toDevWebhookUrl = "http://127.0.0.1:1/dead/secret-token";  // nothing listens there
  backend::OperatorNotices notices(settings);
  notices.Start();
  notices.Offer(backend::WebHookType::Purchase, "bought");
  notices.Offer(backend::WebHookType::ToDev, "hello");
  for (int i = 0; i < 500 && notices.failed() < 2; ++i) std::this_thread::sleep_for(10ms);
  EXPECT_EQ(notices.failed(), 2u);
  EXPECT_EQ(notices.sent(), 0u);
  // Stopped before the lines are read, so that the posting is over when the log is examined.
  notices.Stop();
  // Without this check the loop below would also pass on an empty log.
  EXPECT_TRUE(log.Contains("operator notice"));
  for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("secret-token"), std::string::npos) << line.text;
}

TEST(OperatorNoticeQueue, WebhookSettingsMustBeWebAddresses) {
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {{"https://hooks.example/api/webhooks/1/token", true}, {"http://127.0.0.1:8080/x", true},
               {"ftp://hooks.example/x", false}, {"hooks.example/x", false}, {"https://", false},
               {"https:///path", false}, {"https://hooks.example/a b", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(backend::IsWebAddress(c.text), c.ok) << c.text;
}

}  // namespace
