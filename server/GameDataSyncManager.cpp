#include "server/GameDataSyncManager.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/base/TextFormat.h"
#include "engine/base/Utf8.h"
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

// Appends `text` as the JSON library writes a string (UTF-8 kept, control characters escaped, invalid UTF-8
// replaced), copying the runs that need no escape whole: a megabyte save is not written a byte at a time.
void AppendJsonString(std::string& out, std::string_view text) {
  if (!engine::IsUtf8(text)) {  // the library's own replacement, for the rare broken text
    out += Dump(Json(std::string(text)));
    return;
  }
  out += '"';
  size_t run = 0;  // the start of the bytes not yet copied
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(text, run, i - run);
    run = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      default: {
        char hex[7];
        std::snprintf(hex, sizeof hex, "\\u%04x", c);
        out += hex;
      }
    }
  }
  out.append(text, run, text.size() - run);
  out += '"';
}

// One member of the save, "key":{"value":...,"type":...}, compact.
void AppendCompactMember(std::string& out, const ExportedPref& p) {
  AppendJsonString(out, p.key);
  out += ":{\"value\":";
  AppendJsonString(out, p.value);
  out += ",\"type\":";
  AppendJsonString(out, p.type);
  out += '}';
}

bool HasRepeatedKey(const std::vector<ExportedPref>& prefs) {
  std::vector<std::string_view> keys;
  keys.reserve(prefs.size());
  for (const ExportedPref& p : prefs) keys.push_back(p.key);
  std::sort(keys.begin(), keys.end());
  return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
}

// What the login asks of the save sync: a restore once a returning Google account signed in.
[[maybe_unused]] const bool kServesTheLogin = (PlayFabLogin::restoreSave = [] {
  if (GameDataSyncManager* sync = GameDataSyncManager::Instance()) sync->Load();
}, true);

}  // namespace

void GameDataSyncManager::Awake() {
  Singleton<GameDataSyncManager>::Awake();
  engine::GameObject::DontDestroyOnLoad(gameObject());
  savesTaken_ = 0;
}

// ---- the format ----------------------------------------------------------------------------------------

std::string GameDataSyncManager::WholeSaveText(const std::vector<ExportedPref>& prefs, bool indented) {
  if (HasRepeatedKey(prefs)) {  // never from the export; the library's map keeps a key's first place, last value
    Json members = Json::object();
    for (const ExportedPref& p : prefs) members[p.key] = Json{{"value", p.value}, {"type", p.type}};
    Json whole = Json::object();
    whole["ObscuredPrefs"] = std::move(members);
    return Dump(whole, indented ? 2 : -1);
  }
  // Written straight out in the library's layout (two-space indent, or compact).
  if (prefs.empty()) return indented ? "{\n  \"ObscuredPrefs\": {}\n}" : "{\"ObscuredPrefs\":{}}";
  size_t bytes = 64;
  for (const ExportedPref& p : prefs) bytes += p.key.size() + p.value.size() + p.type.size() + 48;
  std::string out;
  out.reserve(bytes);
  out += indented ? "{\n  \"ObscuredPrefs\": {" : "{\"ObscuredPrefs\":{";
  for (size_t i = 0; i < prefs.size(); ++i) {
    if (i > 0) out += ',';
    if (!indented) {
      AppendCompactMember(out, prefs[i]);
      continue;
    }
    out += "\n    ";
    AppendJsonString(out, prefs[i].key);
    out += ": {\n      \"value\": ";
    AppendJsonString(out, prefs[i].value);
    out += ",\n      \"type\": ";
    AppendJsonString(out, prefs[i].type);
    out += "\n    }";
  }
  out += indented ? "\n  }\n}" : "}}";
  return out;
}

std::vector<std::string> GameDataSyncManager::CutIntoParts(const std::vector<ExportedPref>& prefs) {
  std::vector<std::string> parts;
  std::string open;    // the open part, from its brace to its last member
  std::string member;  // the next member's text, its buffer reused
  size_t size = 0;     // sum of the one-member objects' sizes in the open part
  for (const ExportedPref& p : prefs) {
    member.clear();
    AppendCompactMember(member, p);
    const size_t n = member.size() + 2;  // its one-member object {...}
    if (!open.empty() && size + n > kPartBytes) {
      open += '}';
      parts.push_back(std::move(open));
      open = std::string();
      size = 0;
    }
    open += open.empty() ? '{' : ',';
    open += member;
    size += n;
  }
  if (!open.empty()) parts.push_back(std::move(open += '}'));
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
