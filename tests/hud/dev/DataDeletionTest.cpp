// The developer wipe of the account's user data against the server in-process: every key goes, one at a
// time; a key the public removal cannot take is tried privately and counts once; a key the server keeps from
// clients ("Lock") is refused both ways and the run still ends; no data and no login end at once. The button
// is clickable again at every end.

#include <gtest/gtest.h>

#include <set>

#include "engine/base/Log.h"
#include "hud/dev/DataDeletion.h"
#include "tests/server/EmbeddedServerFixture.h"

namespace {

using PlayFab::UserDataPermission;

class DataDeletionTest : public EmbeddedServerFixture {
 protected:
  void TearDown() override {
    DataDeletion::updateUserData = nullptr;
    EmbeddedServerFixture::TearDown();
  }
  std::set<std::string> ServerKeys() {
    std::set<std::string> keys;
    for (const auto& record : server_->storage().GetUserData(playerId_, {})) keys.insert(record.key);
    return keys;
  }
};

TEST_F(DataDeletionTest, EveryRunEndsWithTheButtonClickableAndCountsWhatWasRemoved) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;       // on the server before the run
    std::set<std::string> publicRefused;  // the stand-in refuses their public removal
    bool loggedIn;
    const char* endLine;
    std::set<std::string> left;  // on the server after the run
    size_t privateRemovals;      // "키 삭제 성공 (Private 권한)" lines
    size_t refusals;             // "키 삭제 실패 (Private 권한)" lines
  };
  const Case cases[] = {
      {"no data", {}, {}, true, "삭제할 데이터가 없습니다.", {}, 0, 0},
      {"not logged in", {"Gold"}, {}, false, "PlayFab에 로그인되어 있지 않습니다.", {"Gold"}, 0, 0},
      {"every key removed publicly", {"Gold", "Stage", "Pets"}, {}, true, "성공적으로 삭제된 키: 3", {}, 0, 0},
      {"public refused, private removes it: counted once", {"Gold", "Pets"}, {"Pets"}, true,
       "성공적으로 삭제된 키: 2", {}, 1, 0},
      {"Lock refused both ways, the run still ends", {"Gold", "Lock", "Stage"}, {}, true, "성공적으로 삭제된 키: 2",
       {"Lock"}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_->storage().WipeUserData(playerId_);
    DropOnServer("Lock");
    for (const std::string& key : c.keys) PutOnServer(key, "1");
    if (!c.loggedIn) PlayFab::PlayFabClientAPI::ForgetAllCredentials();
    std::set<std::string> refused = c.publicRefused;
    DataDeletion::updateUserData = [refused](const PlayFab::UpdateUserDataRequest& request,
                                             PlayFab::ResultCallback<PlayFab::UpdateUserDataResult> ok,
                                             PlayFab::ErrorCallback failed) {
      if (request.Permission == UserDataPermission::Public && refused.count(request.KeysToRemove.at(0))) {
        PlayFab::PlayFabError e;
        e.ErrorName = "InvalidPermission";
        e.ErrorMessage = "kept under the private permission";
        failed(e);
        return;
      }
      PlayFab::PlayFabClientAPI::UpdateUserData(request, std::move(ok), std::move(failed));
    };

    engine::GameObject* go = engine::GameObject::Create("Btn_DeleteAllData");
    auto* button = go->AddComponent<engine::Button>();
    auto* wipe = go->AddComponent<DataDeletion>();
    engine::LogCapture log;
    button->onClick.Invoke();
    if (c.loggedIn) {
      EXPECT_FALSE(button->interactable()) << "no second run while one goes";
    }
    for (int i = 0; i < 300 && !log.Contains(c.endLine); ++i) rt_->Tick();
    EXPECT_TRUE(log.Contains(c.endLine));
    EXPECT_TRUE(button->interactable());
    EXPECT_EQ(ServerKeys(), c.left);
    EXPECT_EQ(log.Count("키 삭제 성공 (Private 권한)"), c.privateRemovals);
    EXPECT_EQ(log.Count("키 삭제 실패 (Private 권한)"), c.refusals);
    EXPECT_EQ(wipe->keysToRemove.size(), c.loggedIn ? c.keys.size() : 0u);
    engine::GameObject::Destroy(go);
    if (!c.loggedIn) {  // the next case needs the session back
      bool done = false;
      PlayFab::PlayFabClientAPI::LoginWithCustomID({"util-device", false, std::nullopt},
                                                   [&done](const PlayFab::LoginResult&) { done = true; },
                                                   [&done](const PlayFab::PlayFabError&) { done = true; });
      for (int i = 0; i < 50 && !done; ++i) rt_->Tick();
      ASSERT_TRUE(PlayFab::PlayFabClientAPI::IsClientLoggedIn());
    }
    rt_->Tick();
  }
}

}  // namespace
