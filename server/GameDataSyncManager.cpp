#include "server/GameDataSyncManager.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/base/TextFormat.h"
#include "engine/core/LiveObjects.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/KeyUtil.h"
#include "foundation/ObscuredPrefsRestorer.h"
#include "foundation/TimeManager.h"
#include "growth/LvManager.h"
#include "platform/PlayFabClientAPI.h"
#include "server/AdminDataProcessor.h"
#include "server/PlayFabLogin.h"
#include "server/ServerAnswer.h"
#include "ui/AlarmPopup.h"

using namespace PlayFab;
using Json = nlohmann::ordered_json;

namespace {
constexpr int kRunRequests = 3;  // whole save, parts, summary

// Invalid UTF-8 in a stored text is written replaced, never thrown at the save.
std::string Dump(const Json& json, int indent = -1) {
  return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

void GameDataSyncManager::Awake() {
  Singleton<GameDataSyncManager>::Awake();
  engine::GameObject::DontDestroyOnLoad(gameObject());
  savesTaken_ = 0;
}

// ---- the format ----------------------------------------------------------------------------------------

std::string GameDataSyncManager::WholeSaveText(const std::vector<ExportedPref>& prefs, bool indented) {
  Json members = Json::object();
  for (const ExportedPref& p : prefs) members[p.key] = Json{{"value", p.value}, {"type", p.type}};
  Json whole = Json::object();
  whole["ObscuredPrefs"] = std::move(members);
  return Dump(whole, indented ? 2 : -1);
}

std::vector<std::string> GameDataSyncManager::CutIntoParts(const std::vector<ExportedPref>& prefs) {
  std::vector<std::string> parts;
  std::string open;  // the open part's members, comma-joined, without its braces
  size_t size = 0;   // sum of the one-member objects' sizes in the open part
  for (const ExportedPref& p : prefs) {
    // The one-member object {key:{...}} without its braces: n is two bytes more.
    std::string inside = Dump(Json(p.key)) + ":{\"value\":" + Dump(Json(p.value)) + ",\"type\":" + Dump(Json(p.type)) + "}";
    const size_t n = inside.size() + 2;
    if (!open.empty() && size + n > kPartBytes) {
      parts.push_back("{" + open + "}");
      open.clear();
      size = 0;
    }
    if (!open.empty()) open += ',';
    open += inside;
    size += n;
  }
  if (!open.empty()) parts.push_back("{" + open + "}");
  return parts;
}

std::string GameDataSyncManager::PartKey(int n) { return kPartKeyPrefix + std::to_string(n); }

void GameDataSyncManager::AddParts(UpdateUserDataRequest& request, const std::vector<std::string>& parts) {
  for (size_t i = 0; i < parts.size(); ++i) request.Data[PartKey(static_cast<int>(i) + 1)] = parts[i];
  for (int n = static_cast<int>(parts.size()) + 1; n <= kPartKeysCleared; ++n) request.KeysToRemove.push_back(PartKey(n));
}

std::string GameDataSyncManager::LastSaveInfoText() {
  // Looked up, never made: a patch in the title scene writes this too.
  const PlayFabLogin* login = engine::FindLiveObjectOfType<PlayFabLogin>();
  const TimeManager* time = engine::FindLiveObjectOfType<TimeManager>();
  const LvManager* lv = engine::FindLiveObjectOfType<LvManager>();
  const engine::DateTime now = time ? time->GetNow() : TimeManager::ToGameTime(TimeManager::DeviceUtcNow());
  Json info = Json::object();
  info["Name"] = login ? login->DisplayID() : std::string();
  info["Time"] = engine::FormatDateTime(now, "yyyy-MM-dd HH:mm:ss");
  info["Lv"] = std::to_string(lv ? lv->Lv : static_cast<int>(ObscuredPrefsManager::Get(KeyUtil::PlayerlvKey, ObscuredInt(1))));
  return Dump(info);
}

void GameDataSyncManager::KeepLastSaveInfo(const std::string& text) {
  engine::PlayerPrefs::SetString(kKeptLastSaveInfoKey, text);
}
std::string GameDataSyncManager::KeptLastSaveInfo() { return engine::PlayerPrefs::GetString(kKeptLastSaveInfoKey); }

// ---- save run ------------------------------------------------------------------------------------------

void GameDataSyncManager::PrepareSaveState() {
  isSaving_ = true;
  isAllDataSaved = false;
  isLastInfoSaved = false;
  answered_ = 0;
}

void GameDataSyncManager::RequestAnswered() {
  ++answered_;
  CheckAllSaveComplete();
}

void GameDataSyncManager::CheckAllSaveComplete() {
  if (answered_ >= kRunRequests) isSaving_ = false;
}

engine::Routine GameDataSyncManager::SaveAllToServer() {
  isAllDataSaved = false;
  isSaving_ = true;
  isLastInfoSaved = false;
  UpdateUserDataRequest request;
  request.Data[kGameDataKey] = WholeSaveText(ObscuredPrefsManager::GetAllPrefsForServerSave_FromMonitor(), true);
  auto answer = ServerAnswer<UpdateUserDataResult>::Make();
  PlayFabClientAPI::UpdateUserData(request, answer->OnSuccess(), answer->OnError());
  auto wait = answer->Wait();
  co_await wait;
  if (!answer->ok()) AlarmPopup::Show("저장실패 했습니다. 다시 저장을 시도하세요.", AlarmPopupType::Temporary, 2);
  isAllDataSaved = true;
  RequestAnswered();
}

engine::Routine GameDataSyncManager::SaveAllToServer_Parted() {
  isAllDataSaved = false;
  isSaving_ = true;
  isLastInfoSaved = false;
  UpdateUserDataRequest request;
  AddParts(request, CutIntoParts(ObscuredPrefsManager::GetAllPrefsForServerSave_FromMonitor()));
  auto answer = ServerAnswer<UpdateUserDataResult>::Make();
  PlayFabClientAPI::UpdateUserData(request, answer->OnSuccess(), answer->OnError());
  auto wait = answer->Wait();
  co_await wait;
  if (answer->ok()) {
    isAllDataSaved = true;
    ++savesTaken_;
  } else {
    engine::Log::Error(answer->error.GenerateErrorReport());
    AlarmPopup::Show("분할 저장 실패. 네트워크 상태를 확인해주세요.", AlarmPopupType::Temporary, 2);
    isAllDataSaved = false;
  }
  RequestAnswered();
}

engine::Routine GameDataSyncManager::SaveLastInfo() {
  isLastInfoSaved = false;
  UpdateUserDataRequest request;
  const std::string text = LastSaveInfoText();
  request.Data[kLastSaveInfoKey] = text;
  auto answer = ServerAnswer<UpdateUserDataResult>::Make();
  PlayFabClientAPI::UpdateUserData(request, answer->OnSuccess(), answer->OnError());
  auto wait = answer->Wait();
  co_await wait;
  if (answer->ok()) KeepLastSaveInfo(text);
  isLastInfoSaved = true;
  RequestAnswered();
}

// ---- restore -------------------------------------------------------------------------------------------

void GameDataSyncManager::InstallRestorerFetch() {
  ObscuredPrefsRestorer::fetchUserData = [](std::function<void(UserDataResult)> done) {
    PlayFabClientAPI::GetUserData(
        {},
        [done](const GetUserDataResult& r) {
          UserDataResult out;
          out.isSuccess = true;
          for (const auto& [key, record] : r.Data) out.data[key] = record.Value;
          done(std::move(out));
        },
        [done](const PlayFabError& e) {
          UserDataResult out;
          out.errorReport = e.GenerateErrorReport();
          done(std::move(out));
        });
  };
}

void GameDataSyncManager::Load() {
  // Raised here, not on the routine's first frame, so a waiter started in the same frame sees it.
  GameDataSync::IsGameDataSync = true;
  // One restore at a time: a second would read the operator's patch before the first removed it.
  if (loading_.IsRunning()) return;
  loading_ = StartCoroutine(IeLoad(), "IeLoad");
}

engine::Routine GameDataSyncManager::IeLoad() {
  GameDataSync::IsGameDataSync = true;
  co_await engine::WaitUntil(&PlayFabLogin::IsSignedIn);
  // The summary the restored save came with: a later start compares it with the server's.
  CoroutineRunner::Instance()->RunCoroutine(
      ObscuredPrefsRestorer::DownloadAndRestoreObscuredPrefs(+[](const std::map<std::string, std::string>& data) {
        const auto it = data.find(kLastSaveInfoKey);
        KeepLastSaveInfo(it == data.end() ? std::string() : it->second);
      }));
  co_await engine::WaitWhile(&ObscuredPrefsRestorer::IsRestorer);
  auto patch = AdminDataProcessor::ProcessAdminData();
  co_await patch;
  auto load = AdminDataProcessor::ProcessAdminLoad();
  co_await load;
  co_await engine::WaitForSeconds(2.0f);
  GameDataSync::IsGameDataSync = false;
}

engine::Routine GameDataSyncManager::CheckRestoreAtStart() {
  auto answer = ServerAnswer<GetUserDataResult>::Make();
  GetUserDataRequest request;
  request.Keys = {kAdminPatchKey, kAdminLoadKey, kLastSaveInfoKey};
  PlayFabClientAPI::GetUserData(request, answer->OnSuccess(), answer->OnError());
  auto wait = answer->Wait();
  co_await wait;
  if (!answer->ok()) {
    engine::Log::Error(answer->error.GenerateErrorReport());
    co_return;
  }
  const auto& data = answer->result->Data;
  const auto summary = data.find(kLastSaveInfoKey);
  const bool otherDevice = summary != data.end() && summary->second.Value != KeptLastSaveInfo();
  if (otherDevice) engine::Log::Info("다른 기기의 저장이 서버에 있습니다. 서버 데이터로 복원합니다.");
  if (data.contains(kAdminPatchKey) || data.contains(kAdminLoadKey) || otherDevice) Load();
}
