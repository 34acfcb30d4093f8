/*
 * Carries out operator requests found in the player's server data. For a patch, the flag's text is
 * turned into final values by ReadPatch, merged into the exported save by PatchedExport, uploaded,
 * and written to the device last. For a load request, the flag is just removed. Both steps are
 * coroutines that hold a ProcessingFlag, so other code can tell from IsProcessing that one is
 * under way. The upload has to precede the local writes, because the patch amounts are relative to
 * the local save.
 */
#include "server/AdminDataProcessor.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "platform/PlayFabClientAPI.h"
#include "server/GameDataSyncManager.h"
#include "server/ServerAnswer.h"

using namespace PlayFab;
using engine::Format;

namespace {
using Json = nlohmann::ordered_json;  // the patch's entries apply in its order

// Raised for its lifetime, so every end of a step (a stopped routine too) lowers it.
struct ProcessingFlag {
  ProcessingFlag() { AdminDataProcessor::IsProcessing = true; }
  ~ProcessingFlag() { AdminDataProcessor::IsProcessing = false; }
  // A copy's destructor would lower the flag while the step is still running, so copying is ruled
  // out.
  ProcessingFlag(const ProcessingFlag&) = delete;
  ProcessingFlag& operator=(const ProcessingFlag&) = delete;
};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool ParseAmount(std::string_view text, int32_t& out) {
  text = Trim(text);
  // from_chars accepts a leading minus but no plus, so "+50" has to lose its sign first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be consumed: "12" passes, while "12a" stops at the letter and is refused.
  // Numbers beyond 32 bits come back as an error.
  return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

void Skip(const std::string& key, std::string_view type, std::string_view why) {
  engine::Log::Warning(Format("[AdminDataProcessor] 패치 항목 건너뜀: key={0}, type={1}, {2}", key, type, why));
}

// The flag's value when the player's user data holds it; none when absent or unreadable (logged).
engine::Task<std::optional<std::string>> FlagValue(std::string key) {
  auto answer = ServerAnswer<GetUserDataResult>::Make();
  GetUserDataRequest request;
  request.Keys = {key};
  PlayFabClientAPI::GetUserData(request, answer->OnSuccess(), answer->OnError());
  auto wait = answer->Wait();
  co_await wait;
  // A failed request and an absent key both give none, and the callers then stop without touching
  // the flag.
  if (!answer->ok()) {
    engine::Log::Error(answer->error.GenerateErrorReport());
    co_return std::nullopt;
  }
  const auto it = answer->result->Data.find(key);
  if (it == answer->result->Data.end()) co_return std::nullopt;
  co_return it->second.Value;
}

std::shared_ptr<ServerAnswer<UpdateUserDataResult>> Send(const UpdateUserDataRequest& request) {
  auto answer = ServerAnswer<UpdateUserDataResult>::Make();
  PlayFabClientAPI::UpdateUserData(request, answer->OnSuccess(), answer->OnError());
  return answer;
}
}  // namespace

// Changes nothing on the device. It yields final values rather than differences, so the upload and
// the later local write use identical numbers: a local 100 with the amount "-30" becomes "70".
bool AdminDataProcessor::ReadPatch(const std::string& text, std::vector<Patched>& out) {
  // With exceptions off, malformed text gives a discarded value, which is not an object and so
  // ends in false.
  const Json patch = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!patch.is_object()) return false;
  for (const auto& [key, entry] : patch.items()) {
    // For an entry that is no object these iterators are mere placeholders; the checks below test
    // is_object first, so they are never compared or read.
    const auto type = entry.is_object() ? entry.find("type") : Json::const_iterator{};
    const auto value = entry.is_object() ? entry.find("value") : Json::const_iterator{};
    if (!entry.is_object() || type == entry.end() || !type->is_string()) {
      Skip(key, "", "no text member \"type\"");
      continue;
    }
    const std::string& kind = type->get_ref<const std::string&>();
    if (kind != "Int" && kind != "ObscuredString") {
      Skip(key, kind, "unsupported type");
      continue;
    }
    if (value == entry.end() || !value->is_string()) {
      Skip(key, kind, "no text member \"value\"");
      continue;
    }
    const std::string& valueText = value->get_ref<const std::string&>();
    if (kind == "ObscuredString") {
      // The text is taken as it stands, untrimmed, and an empty one is accepted.
      out.push_back({key, valueText, PrefType::ObscuredString});
      continue;
    }
    int32_t amount = 0;
    if (!ParseAmount(valueText, amount)) {
      Skip(key, kind, "amount is no 32-bit integer");
      continue;
    }
    // A key patched twice adds both amounts.
    int64_t current = ObscuredPrefsManager::Get<int>(key, 0);
    for (const Patched& p : out)
      if (p.key == key && p.type == PrefType::Int) current = std::stoll(p.value);
    // Adding in 64 bits cannot overflow here, so the range can be tested afterwards: 2147483647
    // plus 1 gives 2147483648, and the entry is skipped instead of wrapping to a negative number.
    const int64_t sum = current + amount;
    if (sum < std::numeric_limits<int32_t>::min() || sum > std::numeric_limits<int32_t>::max()) {
      Skip(key, kind, "sum outside 32 bits");
      continue;
    }
    out.push_back({key, std::to_string(sum), PrefType::Int});
  }
  return true;
}

// Works on a fresh export and leaves the stored save alone, so the upload can carry patched values
// the device does not have yet.
std::vector<ExportedPref> AdminDataProcessor::PatchedExport(const std::vector<Patched>& patched) {
  std::vector<ExportedPref> prefs = ObscuredPrefsManager::GetAllPrefsForServerSave_FromMonitor();
  for (const Patched& p : patched) {
    ExportedPref entry{p.key, std::string(PrefTypeName(p.type)), p.value};
    bool found = false;
    // The type name is replaced along with the value. The entry is copied here and moved below
    // only when no match was found.
    for (ExportedPref& e : prefs)
      if (e.key == p.key) e = entry, found = true;
    if (!found) prefs.push_back(std::move(entry));
  }
  return prefs;
}

std::string AdminDataProcessor::GetSerializedGameData() {
  return GameDataSyncManager::WholeSaveText(ObscuredPrefsManager::GetAllPrefsForServerSave_FromMonitor(), false);
}

engine::Routine AdminDataProcessor::ProcessAdminData() {
  ProcessingFlag processing;
  const std::string key = GameDataSyncManager::kAdminPatchKey;
  const std::optional<std::string> value = co_await FlagValue(key);
  if (!value) co_return;

  std::vector<Patched> patched;
  if (!ReadPatch(*value, patched)) {
    engine::Log::Warning("[AdminDataProcessor] AdminPatch를 읽을 수 없습니다; 적용하지 않고 지웁니다.");
    // The flow continues with an empty list, so the request holds nothing but the removal and an
    // unreadable patch is not met again at the next start.
    patched.clear();
  }
  UpdateUserDataRequest request;
  request.KeysToRemove = {key};
  std::string summary;
  if (!patched.empty()) {
    const std::vector<ExportedPref> prefs = PatchedExport(patched);
    // The whole save text and the parts are both built from the same patched export, so they agree
    // with each other.
    request.Data[GameDataSyncManager::kGameDataKey] = GameDataSyncManager::WholeSaveText(prefs, false);
    GameDataSyncManager::AddParts(request, GameDataSyncManager::CutIntoParts(prefs));
    // Kept in a variable because the same text is stored on the device once the upload has
    // succeeded.
    summary = GameDataSyncManager::LastSaveInfoText();
    request.Data[GameDataSyncManager::kLastSaveInfoKey] = summary;
  }
  auto sent = Send(request);
  auto waitSend = sent->Wait();
  co_await waitSend;
  if (!sent->ok()) {
    engine::Log::Error("[AdminDataProcessor] 패치 업로드 실패: " + sent->error.GenerateErrorReport());
    co_return;  // the device stays as it was; the flag stays for the next start
  }
  for (const Patched& p : patched) {
    // ReadPatch wrote this text from a sum it had checked against 32 bits, so stoi can neither
    // fail nor overflow.
    if (p.type == PrefType::Int)
      ObscuredPrefsManager::Set<int>(p.key, std::stoi(p.value));
    else
      ObscuredPrefsManager::Set<ObscuredString>(p.key, ObscuredString(p.value));
  }
  if (!patched.empty()) GameDataSyncManager::KeepLastSaveInfo(summary);
  engine::Log::Info(Format("[AdminDataProcessor] AdminPatch 적용 완료: {0}개 항목", patched.size()));
}

engine::Routine AdminDataProcessor::ProcessAdminLoad() {
  ProcessingFlag processing;
  const std::string key = GameDataSyncManager::kAdminLoadKey;
  const std::optional<std::string> value = co_await FlagValue(key);
  if (!value) co_return;
  UpdateUserDataRequest request;
  request.KeysToRemove = {key};
  auto sent = Send(request);
  auto waitSend = sent->Wait();
  co_await waitSend;
  // A failed removal is only logged; the flag then remains on the server.
  if (!sent->ok()) engine::Log::Error("[AdminDataProcessor] AdminLoad 제거 실패: " + sent->error.GenerateErrorReport());
}
