/*
 * Runs the periodic save and serves saves asked for through GameSave::GameSaves. Both go through
 * IeGameSave, which turns a request down while an account link, another save or a restore is
 * running. An accepted save prepares the state once, then starts three uploads and waits until the
 * sync manager reports the run over.
 */
#include "server/SaveManager.h"

#include "engine/base/Log.h"
#include "foundation/Admin.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/Dev.h"
#include "foundation/TablesReady.h"
#include "server/GameDataSyncManager.h"
#include "server/GameSave.h"
#include "server/PlayFabLogin.h"
#include "ui/AlarmPopup.h"

namespace {
// Wraps the flag in a function because WaitUntil polls a callable.
bool Playing() { return Dev::IsPlay; }
}  // namespace

void SaveManager::Awake() {
  Singleton<SaveManager>::Awake();
  StartCoroutine(IeInit(), "IeInit");
}

engine::Routine SaveManager::IeInit() {
  co_await WaitReady<TableManager>();
  co_await Admin::WaitFirstStart();
  co_await engine::WaitUntil(&PlayFabLogin::IsSignedIn);
  co_await engine::WaitUntil(&Playing);
  isInit = true;
  co_await engine::WaitForSeconds(kFirstSaveSeconds);
  for (;;) {
    // Returns at once, so the period counts from the start of a save, not its end. A save turned
    // down is not retried before the next period.
    GameSaves();
    co_await engine::WaitForSeconds(kPeriodSeconds);
  }
}

void SaveManager::GameSaves() { StartCoroutine(IeGameSave(), "IeGameSave"); }

engine::Routine SaveManager::IeGameSave() {
  GameDataSyncManager* sync = GameDataSyncManager::Instance();
  if (GameDataSync::isLinkingInProgress) {
    AlarmPopup::Show("계정연동 진행중엔 자동세이브를 진행하지 않습니다.", AlarmPopupType::Temporary, 2);
    co_return;
  }
  if (GameDataSyncManager::SaveRunning()) {
    AlarmPopup::Show("세이브가 진행중입니다. 잠시 기다려주세요.", AlarmPopupType::Temporary, 2);
    co_return;
  }
  // A restore is rewriting the local save: an upload now would carry half of it.
  if (GameDataSync::IsGameDataSync || !sync) {
    engine::Log::Info(sync ? "[SaveManager] 복원 중이라 저장하지 않습니다." : "[SaveManager] no save sync");
    co_return;
  }
  AlarmPopup::Show("게임 세이브 중입니다.", AlarmPopupType::Persistent, 5);
  // Comes before the three uploads start, so they work from the prepared state.
  sync->PrepareSaveState();
  // The uploads run on the shared runner, which outlives the scene, rather than as routines of
  // this component.
  CoroutineRunner* runner = CoroutineRunner::Instance();
  runner->RunCoroutine(sync->SaveAllToServer());
  runner->RunCoroutine(sync->SaveAllToServer_Parted());
  runner->RunCoroutine(sync->SaveLastInfo());
  // The run is over once its three requests answered, whether or not each succeeded.
  co_await engine::WaitWhile(&GameDataSyncManager::SaveRunning);
}

void GameSave::GameSaves() {
  if (SaveManager* saves = SaveManager::Instance()) saves->GameSaves();
}
