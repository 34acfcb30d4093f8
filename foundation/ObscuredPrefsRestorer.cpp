#include "foundation/ObscuredPrefsRestorer.h"

#include "foundation/KeyUtil.h"

#include <cctype>
#include <charconv>
#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/base/PreferenceStore.h"
#include "engine/base/TextFormat.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/ObscuredPrefsMonitor.h"

// Sections: reading the payload, one entry, the restore, the download.

using engine::Format;
namespace Log = engine::Log;
using Json = nlohmann::ordered_json;  // keeps the payload's member order, so the monitor's order survives

namespace {
constexpr std::string_view kGameDataRootKey = KeyUtil::GameDataRootKey;
constexpr std::string_view kGameDataPartPrefix = "GameData_Part";
constexpr std::string_view kObscuredPrefsBlock = KeyUtil::ObscuredPrefsBlock;
constexpr std::string_view kDeleteType = "Del";

// Raises the flag for its lifetime: a restore that ends any way, a stopped routine included, lowers it.
struct RestoringFlag {
  RestoringFlag() { ObscuredPrefsRestorer::isRestorer = true; }
  ~RestoringFlag() { ObscuredPrefsRestorer::isRestorer = false; }
  RestoringFlag(const RestoringFlag&) = delete;
  RestoringFlag& operator=(const RestoringFlag&) = delete;
};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// --- reading the payload --------------------------------------------------------------------------------

// The parser's message quotes the text it stopped at, which may be a value: only the position is told.
std::optional<Json> ParseObject(std::string_view text, std::string& why) {
  try {
    Json parsed = Json::parse(text);
    if (!parsed.is_object()) {
      why = "not a JSON object";
      return std::nullopt;
    }
    return parsed;
  } catch (const Json::parse_error& e) {
    why = "not valid JSON (byte " + std::to_string(e.byte) + ")";
  } catch (const std::exception&) {
    why = "not valid JSON";
  }
  return std::nullopt;
}

// The members of every part in key order, each part read as the inside of one object (its outer braces,
// where present, stripped as the writer's join expects). An empty part adds nothing. A key met again keeps
// its first place and takes the later value, found through an index rather than a walk of the members.
std::optional<Json> MergeParts(const std::vector<const std::pair<const std::string, std::string>*>& parts) {
  std::vector<Json> read;
  read.reserve(parts.size());
  size_t count = 0;
  for (const auto* part : parts) {
    const std::string_view trimmed = Trim(part->second);
    std::string_view inside = trimmed;
    if (!inside.empty() && inside.front() == '{') inside.remove_prefix(1);
    if (!inside.empty() && inside.back() == '}') inside.remove_suffix(1);
    if (Trim(inside).empty()) continue;
    std::string why;
    // A part with both braces is read in place; otherwise they are put around its inside.
    std::optional<Json> members = inside.size() + 2 == trimmed.size() ? ParseObject(trimmed, why)
                                                                      : ParseObject("{" + std::string(inside) + "}", why);
    if (!members) {
      Log::Error("[ObscuredPrefsRestorer] 분할 데이터를 읽을 수 없습니다: " + part->first + ": " + why +
                 "; 아무것도 복원하지 않았습니다.");
      return std::nullopt;
    }
    count += members->size();
    read.push_back(std::move(*members));
  }
  Json merged = Json::object();
  auto& out = merged.get_ref<Json::object_t&>();
  out.reserve(count);
  std::unordered_map<std::string_view, size_t> place;  // a key (viewed in `read`, which outlives it) -> its index
  place.reserve(count);
  for (Json& members : read)
    for (auto& [key, entry] : members.get_ref<Json::object_t&>()) {
      const auto [at, fresh] = place.try_emplace(key, out.size());
      if (fresh)
        out.emplace_back(key, std::move(entry));
      else
        (out.begin() + static_cast<std::ptrdiff_t>(at->second))->second = std::move(entry);
    }
  return merged;
}

// --- one entry ------------------------------------------------------------------------------------------

bool ParseInt(std::string_view text, int& out) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

// Invariant text only ("." decimal point), as every device writes it: "1,5" is refused, not misread.
bool ParseFloat(std::string_view text, float& out) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

bool ParseBool(std::string_view text, bool& out) {
  text = Trim(text);
  auto is = [&](std::string_view word) {
    if (text.size() != word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    return true;
  };
  if (is("true")) return out = true, true;
  if (is("false")) return out = false, true;
  return false;
}

// What the restore does with one key once the batch has landed.
struct Planned {
  std::string key;
  bool isDelete = false;
  PrefType type = PrefType::Int;
  std::string text;  // the value's text form, for the monitor
};

void LogFailure(const std::string& key, std::string_view type, std::string_view err) {
  Log::Error(Format("[ObscuredPrefsRestorer] 복원 실패: key={0}, type={1}, err={2}", key, type, err));
}

// Adds the entry to the batch and the plan, or logs why it is skipped.
void ReadEntry(const std::string& key, const Json& entry, engine::PreferenceBatch& batch,
               std::vector<Planned>& plan) {
  if (key.empty()) {
    Log::Warning("[ObscuredPrefsRestorer] 복원 거부: 빈 키");
    return;
  }
  if (key.size() > ObscuredPrefsRestorer::maxKeyLength) {
    Log::Warning(Format("[ObscuredPrefsRestorer] 복원 거부: 키 길이 {0}바이트 (최대 {1})", key.size(),
                        ObscuredPrefsRestorer::maxKeyLength));
    return;
  }
  if (key == ObscuredPrefsManager::kAllKeyRegistry || ObscuredPrefsRestorer::deviceOnlyKeys.contains(key)) {
    Log::Warning(Format("[ObscuredPrefsRestorer] 복원 거부: 예약된 키 {0}", key));
    return;
  }
  const auto type = entry.is_object() ? entry.find("type") : Json::const_iterator{};
  if (!entry.is_object() || type == entry.end() || !type->is_string()) {
    LogFailure(key, "", "entry has no text member \"type\"");
    return;
  }
  const std::string& typeText = type->get_ref<const std::string&>();
  if (typeText == kDeleteType) {
    // Silent debug line in the game: "[ObscuredPrefsRestorer] 삭제 명령. 키 제거: " + key.
    batch.DeleteKey(key);
    plan.push_back({key, true, PrefType::Int, {}});
    return;
  }
  const std::optional<int> number = ParsePrefType(typeText);
  if (!number) return;  // silent debug line in the game: "[ObscuredPrefsRestorer] 알 수 없는 타입: " + type
  if (!IsKnownPrefType(*number)) {
    Log::Warning(Format("[ObscuredPrefsRestorer] 알 수 없는 타입: {0}", *number));
    return;
  }
  const auto kind = static_cast<PrefType>(*number);
  const auto value = entry.find("value");
  if (value == entry.end() || !value->is_string()) {
    LogFailure(key, PrefTypeName(kind), "entry has no text member \"value\"");
    return;
  }
  const std::string& text = value->get_ref<const std::string&>();
  if (text.size() > ObscuredPrefsRestorer::maxValueLength) {
    Log::Warning(Format("[ObscuredPrefsRestorer] 복원 거부: key={0}, 값 길이 {1}바이트 (최대 {2})", key, text.size(),
                        ObscuredPrefsRestorer::maxValueLength));
    return;
  }
  switch (kind) {
    case PrefType::Int:
    case PrefType::ObscuredInt: {
      int v = 0;
      if (!ParseInt(text, v)) return LogFailure(key, PrefTypeName(kind), "not a decimal integer");
      batch.SetInt(key, v);
      plan.push_back({key, false, kind, ObscuredPrefsManager::ToValueText(v)});
      return;
    }
    case PrefType::Float:
    case PrefType::ObscuredFloat: {
      float v = 0;
      if (!ParseFloat(text, v)) return LogFailure(key, PrefTypeName(kind), "not a single-precision number");
      batch.SetFloat(key, v);
      plan.push_back({key, false, kind, ObscuredPrefsManager::ToValueText(v)});
      return;
    }
    case PrefType::Bool:
    case PrefType::ObscuredBool: {
      bool v = false;
      if (!ParseBool(text, v)) return LogFailure(key, PrefTypeName(kind), "not True or False");
      batch.SetBool(key, v);
      plan.push_back({key, false, kind, ObscuredPrefsManager::ToValueText(v)});
      return;
    }
    case PrefType::String:
    case PrefType::ObscuredString:
      batch.SetString(key, text);
      plan.push_back({key, false, kind, text});
      return;
  }
}

}  // namespace

// --- the restore ----------------------------------------------------------------------------------------

bool ObscuredPrefsRestorer::RestoreFromUserData(const std::map<std::string, std::string>& data) {
  RestoringFlag restoring;
  if (data.empty()) {
    Log::Error("서버에 저장된 유저 데이터가 없습니다.");
    return false;
  }
  ObscuredPrefsManager::EnsureLoaded();

  // std::map keeps the records in ordinary text order, which is the order the parts are joined in.
  std::vector<const std::pair<const std::string, std::string>*> parts;
  for (const auto& record : data)
    if (record.first.starts_with(kGameDataPartPrefix)) parts.push_back(&record);

  Json block;
  if (!parts.empty()) {
    std::optional<Json> merged = MergeParts(parts);
    if (!merged) return false;
    Log::Info(Format("[ObscuredPrefsRestorer] 분할 데이터 병합 완료. 파트 수: {0}", parts.size()));
    block = std::move(*merged);
  } else {
    const auto whole = data.find(std::string(kGameDataRootKey));
    if (whole == data.end() || Trim(whole->second).empty()) {
      Log::Info("서버에서 복원할 데이터가 없습니다.");  // a first start: nothing saved yet, not a fault
      return false;
    }
    std::string why;
    std::optional<Json> payload = ParseObject(whole->second, why);
    if (!payload) {
      Log::Error("[ObscuredPrefsRestorer] 저장 데이터를 읽을 수 없습니다: " + why + "; 아무것도 복원하지 않았습니다.");
      return false;
    }
    const auto it = payload->find(kObscuredPrefsBlock);
    if (it == payload->end() || !it->is_object()) {
      Log::Warning("[ObscuredPrefsRestorer] 저장 데이터에 ObscuredPrefs 객체가 없습니다; 아무것도 복원하지 않았습니다.");
      return false;
    }
    block = std::move(*it);
  }

  engine::PreferenceBatch batch;
  std::vector<Planned> plan;
  plan.reserve(block.size());
  for (const auto& [key, entry] : block.items()) ReadEntry(key, entry, batch, plan);

  // The registry goes into the same transaction, so a key never lands in the store unregistered.
  auto registry = ObscuredPrefsManager::KeyTypeRegistry();
  for (const Planned& p : plan) {
    if (p.isDelete)
      registry.Erase(p.key);
    else
      registry.Set(p.key, p.type);
  }
  if (!batch.empty()) {
    try {
      batch.SetString(ObscuredPrefsManager::kAllKeyRegistry, ObscuredPrefsManager::SerializeKeyTypeRegistry(registry));
    } catch (const std::exception& e) {
      Log::Error(std::string("[ObscuredPrefsManager] 키 레지스트리 저장 실패: ") + e.what());
      return false;
    }
    if (!engine::PlayerPrefs::Store().Apply(batch)) {
      Log::Error("[ObscuredPrefsRestorer] 저장소가 복원을 거부했습니다; 아무것도 복원하지 않았습니다.");
      return false;
    }
    ObscuredPrefsManager::AdoptKeyTypeRegistry(std::move(registry));
    for (Planned& p : plan) {
      if (p.isDelete)
        ObscuredPrefsMonitor::Remove(p.key);
      else
        ObscuredPrefsMonitor::Register(p.key, std::move(p.text), p.type);
    }
  }

  ObscuredPrefsRestorer::isRestorer = false;
  Log::Info("[ObscuredPrefsRestorer] 복원 완료");
  ObscuredPrefsMonitor::AutoRegisterFromKeyRegistry();
  return true;
}

// --- the download ---------------------------------------------------------------------------------------

namespace {
// Outlives the routine: an answer that comes after the routine was stopped lands here harmlessly.
struct Download {
  bool done = false;
  std::map<std::string, std::string> data;
};

// Outside the coroutine: g++ 12 destroys some temporaries of a coroutine body twice, so the body keeps
// to named locals with trivial captures.
std::shared_ptr<Download> StartDownload() {
  auto download = std::make_shared<Download>();
  if (!ObscuredPrefsRestorer::fetchUserData) {
    Log::Error("[ObscuredPrefsRestorer] 다운로드 실패: no back-end client");
    download->done = true;
    return download;
  }
  ObscuredPrefsRestorer::fetchUserData([download](UserDataResult result) {
    if (result.isSuccess)
      download->data = std::move(result.data);
    else
      Log::Error("[ObscuredPrefsRestorer] 다운로드 실패: " + result.errorReport);
    download->done = true;
  });
  return download;
}
}  // namespace

engine::Routine ObscuredPrefsRestorer::DownloadAndRestoreObscuredPrefs(Downloaded downloaded) {
  RestoringFlag restoring;
  const std::shared_ptr<Download> download = StartDownload();
  const Download* state = download.get();
  co_await engine::WaitUntil([state] { return state->done; });
  if (downloaded) downloaded(state->data);
  RestoreFromUserData(state->data);
}
