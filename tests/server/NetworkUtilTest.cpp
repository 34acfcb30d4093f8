#include "server/NetworkUtil.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "platform/PlayFabClientAPI.h"
#include "tests/ui/PopupTestScene.h"
#include "ui/BlackoutPanel.h"
#include "ui/InfoPopup.h"

namespace {

// The client remembers the latest answer for the whole process: another test that talked to a server
// earlier must not make this one's game read as online.
class OfflineCheck : public PopupScene {
 protected:
  void SetUp() override {
    PopupScene::SetUp();
    PlayFab::PlayFabClientAPI::ForgetServerAnswer();
  }
};

// No server has answered, so the game reads as offline.
TEST_F(OfflineCheck, BlocksInputAndSaysSoWhenNoServerAnswered) {
  EXPECT_FALSE(NetworkUtil::IsConnected());
  BlackoutPanel* blocker = BlackoutPanel::_instance.get();
  ASSERT_NE(blocker, nullptr);
  EXPECT_TRUE(blocker->gameObject()->activeInHierarchy());
  InfoPopup* popup = InfoPopup::_instance.get();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->gameObject()->GetComponentInChildren<engine::Text>()->text(),
            "네트워크 연결이 끊겼습니다. 재접속하세요.");
  Seconds(5);
  EXPECT_TRUE(blocker->gameObject()->activeInHierarchy()) << "nothing here lifts the blocker";
}

}  // namespace
