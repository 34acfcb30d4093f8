/*
 * Wipes the account's user data in one coroutine: list the keys, then remove them one after
 * another, waiting for each answer before the next request. Server callbacks never touch the
 * component; they fill shared Pending records that the routine polls with WaitUntil. The button
 * stays off and the blackout stays up while the run lasts, and `finish` undoes both.
 */
#include "hud/dev/DataDeletion.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "platform/PlayFabClientAPI.h"
#include "ui/BlackoutPanel.h"

namespace {
using PlayFab::PlayFabError;
using PlayFab::UpdateUserDataRequest;
using PlayFab::UserDataPermission;

constexpr UserDataPermission kRemovalOrder[] = {UserDataPermission::Public, UserDataPermission::Private};

// What one answer leaves for the routine; shared, so an answer after the panel went away touches nothing.
struct Pending {
  bool answered = false;
  bool ok = false;
  std::string message, errorName;
};

// Sends one removal and returns without waiting. The caller polls `answered`, and reads `ok` or
// the error texts only once it is true.
std::shared_ptr<Pending> Remove(const std::string& key, UserDataPermission permission) {
  auto pending = std::make_shared<Pending>();
  UpdateUserDataRequest request;
  request.KeysToRemove = {key};
  request.Permission = permission;
  auto ok = [pending](const PlayFab::UpdateUserDataResult&) {
    pending->ok = pending->answered = true;
  };
  auto failed = [pending](const PlayFabError& e) {
    pending->message = e.ErrorMessage;
    pending->errorName = e.ErrorName;
    pending->answered = true;
  };
  if (DataDeletion::updateUserData) DataDeletion::updateUserData(request, ok, failed);
  else PlayFab::PlayFabClientAPI::UpdateUserData(request, ok, failed);
  return pending;
}
}  // namespace

void DataDeletion::Awake() {
  if (!btn) btn = GetComponent<engine::Button>();
  if (btn && btn->onClick.GetPersistentEventCount() == 0) btn->onClick.AddListener([this] { DelectAll(); });
}

// Makes the button usable again whatever state it was left in when the panel was last hidden.
void DataDeletion::OnEnable() {
  if (btn) btn->SetInteractable(true);
}

void DataDeletion::DelectAll() {
  // Turned off before the routine starts, to keep a second click from starting another run, which
  // would clear keysToRemove while the first is still looping over it.
  if (btn) btn->SetInteractable(false);
  StartCoroutine(IeDeleteAllUserData(), "IeDeleteAllUserData");
}

engine::Routine DataDeletion::IeDeleteAllUserData() {
  keysToRemove.clear();
  removed_ = 0;
  BlackoutPanel::Show(true);
  // Each way out of the routine calls this, the early ones too, since the blackout is already up
  // before the login check.
  auto finish = [this] {
    BlackoutPanel::Show(false);
    if (btn) btn->SetInteractable(true);
  };
  if (!PlayFab::PlayFabClientAPI::IsClientLoggedIn()) {
    engine::Log::Info("PlayFab에 로그인되어 있지 않습니다.");
    finish();
    co_return;
  }
  engine::Log::Info("PlayFab에 로그인되어 있습니다.");
  auto listed = std::make_shared<Pending>();
  // The callback collects into this shared list rather than into keysToRemove, so a late answer
  // does not write into a component that may be gone.
  auto keys = std::make_shared<std::vector<std::string>>();
  PlayFab::PlayFabClientAPI::GetUserData(
      {},
      [listed, keys](const PlayFab::GetUserDataResult& r) {
        for (const auto& [key, record] : r.Data)
          if (!key.empty()) {
            engine::Log::Info("발견된 키: " + key);
            keys->push_back(key);
          }
        listed->answered = true;
      },
      [listed](const PlayFabError& e) {
        engine::Log::Info("유저 데이터 조회 중 오류 발생: " + e.ErrorMessage);
        // A failed listing counts as answered too, with no keys, so the run ends at the empty
        // check below instead of waiting forever.
        listed->answered = true;
      });
  auto answered = engine::WaitUntil([listed] { return listed->answered; });
  co_await answered;
  keysToRemove = *keys;
  if (keysToRemove.empty()) {
    engine::Log::Info("삭제할 데이터가 없습니다.");
    finish();
    co_return;
  }
  engine::Log::Info("삭제할 키 개수: " + std::to_string(keysToRemove.size()));
  for (const std::string& key : keysToRemove) {
    engine::Log::Info("삭제 시도 중인 키: " + key);
    // The public permission first; the private one only after a refusal.
    for (UserDataPermission permission : kRemovalOrder) {
      const bool isPublic = permission == UserDataPermission::Public;
      auto attempt = Remove(key, permission);
      auto answered = engine::WaitUntil([attempt] { return attempt->answered; });
      co_await answered;
      // Success skips the remaining permission. With three keys, one removed at once, one only as
      // private and one refused twice, 1 + 2 + 2 = 5 requests go out and removed_ ends at 2.
      if (attempt->ok) {
        engine::Log::Info((isPublic ? "키 삭제 성공: " : "키 삭제 성공 (Private 권한): ") + key);
        ++removed_;
        break;
      }
      engine::Log::Info(isPublic ? "키 삭제 실패: " + key + ", 오류: " + attempt->message + ", 에러 코드: " + attempt->errorName
                                 : "키 삭제 실패 (Private 권한): " + key + ", 오류: " + attempt->message);
    }
    // A key refused both ways still ends its turn.
    co_await engine::WaitForSeconds(0.1f);
  }
  // The figure is what was removed: a refused key is processed, not deleted.
  engine::Log::Info("모든 키 처리 완료. 성공적으로 삭제된 키: " + std::to_string(removed_));
  finish();
}
