// The game's operator notices through our server to the webhooks: the platform label appended, each type to
// its own address, and a notice the server refuses dropped by the game.

#include <gtest/gtest.h>

#include "server/MessageSender.h"
#include "server/StartupManager.h"
#include "tests/backend/WebhookReceiver.h"
#include "tests/server/EmbeddedServerFixture.h"

namespace {

// Operator notices go out through MessageSender, pass the in-process server and are read back from
// a local webhook receiver. Configure runs inside the base SetUp and gives the two notice types
// different paths on one receiver, so the path shows how a notice was routed. The tests set the
// static platform name, send, then tick frames so the requests can travel before the receiver is
// read.
class MessageSenderTest : public EmbeddedServerFixture {
 protected:
  void Configure(backend::Settings& s) override {
    s.purchaseWebhookUrl = receiver_.Address("/purchase");
    s.toDevWebhookUrl = receiver_.Address("/dev");
  }
  void TearDown() override {
    // The name is static and outlives the fixture; RefusedNoticesAreDropped sets none and expects
    // the Linux label.
    StartupManager::platform = "Linux";
    EmbeddedServerFixture::TearDown();
  }
  // Built with the fixture object, so its addresses exist when SetUp reaches Configure.
  testing_backend::WebhookReceiver receiver_;
};

TEST_F(MessageSenderTest, NoticesCarryThePlatformLabelToTheirTypesWebhook) {
  StartupManager::platform = "Android";
  MessageSender::SendMsg("냥이/costume_weapon_2 구매", WebHookType::Purchase);
  StartupManager::platform = "IPhonePlayer";
  MessageSender::SendMsg("냥이/버그 있어요", WebHookType::ToDev);
  Frames(5);
  EXPECT_EQ(receiver_.Contents("/purchase", 1), std::vector<std::string>{"냥이/costume_weapon_2 구매Google Android"});
  EXPECT_EQ(receiver_.Contents("/dev", 1), std::vector<std::string>{"냥이/버그 있어요Apple iOS"});
}

TEST_F(MessageSenderTest, RefusedNoticesAreDropped) {
  MessageSender::SendMsg(std::string(MessageSender::kMaxCharacters, 'x'), WebHookType::ToDev);  // the label tips it over
  MessageSender::SendMsg("kept", WebHookType::ToDev);
  Frames(5);
  EXPECT_EQ(receiver_.Contents("/dev", 1), std::vector<std::string>{"keptLinux"});
  // The total also rules out the long notice landing on another path.
  EXPECT_EQ(receiver_.arrived(), 1u);
}

TEST(MessageSenderLabel, NamesThePlatform) {
  std::pair<const char*, const char*> cases[] = {{"Android", "Google Android"}, {"IPhonePlayer", "Apple iOS"},
                                                 {"OSXEditor", "OSXEditor"},    {"WindowsEditor", "Editor"},
                                                 {"LinuxEditor", "Editor"},     {"Linux", "Linux"}};
  for (auto [platform, label] : cases) EXPECT_EQ(MessageSender::PlatformLabel(platform), label) << platform;
}

}  // namespace
