#include "server/GameDataSyncManager.h"

#include "engine/base/Log.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/ObscuredPrefsRestorer.h"
#include "platform/PlayFabClientAPI.h"
#include "server/PlayFabLogin.h"
#include "server/ServerAnswer.h"

using namespace PlayFab;

void GameDataSyncManager::Awake() {
  Singleton<GameDataSyncManager>::Awake();
  engine::GameObject::DontDestroyOnLoad(gameObject());
}

void GameDataSyncManager::Load() {
  // Raised here, not on the routine's first frame, so a waiter started in the same frame sees it.
  GameDataSync::IsGameDataSync = true;
  StartCoroutine(IeLoad(), "IeLoad");
}

engine::Routine GameDataSyncManager::IeLoad() {
  GameDataSync::IsGameDataSync = true;
  co_await engine::WaitUntil(+[] {
    const PlayFabLogin* login = PlayFabLogin::Instance();
    return login && login->IsLoggedIn();
  });
  CoroutineRunner::Instance()->RunCoroutine(ObscuredPrefsRestorer::DownloadAndRestoreObscuredPrefs());
  co_await engine::WaitWhile(&ObscuredPrefsRestorer::IsRestorer);
  co_await engine::WaitForSeconds(2.0f);
  GameDataSync::IsGameDataSync = false;
}

engine::Routine GameDataSyncManager::CheckAndProcessAdminPatch() { return LoadIfFlagged(kAdminPatchKey); }
engine::Routine GameDataSyncManager::CheckLoad() { return LoadIfFlagged(kAdminLoadKey); }

engine::Routine GameDataSyncManager::LoadIfFlagged(std::string key) {
  auto answer = ServerAnswer<GetUserDataResult>::Make();
  GetUserDataRequest request;
  request.Keys = {key};
  PlayFabClientAPI::GetUserData(request, answer->OnSuccess(), answer->OnError());
  auto wait = answer->Wait();
  co_await wait;
  if (!answer->ok()) {
    engine::Log::Error(answer->error.GenerateErrorReport());
    co_return;
  }
  if (answer->result->Data.contains(key)) Load();
}
