/*
 * Keeps the monitored entries in a vector, which gives the export its order, and a hash map from
 * key to vector index, which makes lookups quick. The two must change together: each key in the
 * map holds the current position of its entry. The static calls work on whichever monitor last ran
 * Awake and do nothing, or return an empty result, when there is none. Filling from the registry
 * only adds missing keys, so it can be repeated.
 */
#include "foundation/ObscuredPrefsMonitor.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/base/TextFormat.h"
#include "foundation/ObscuredPrefsManager.h"

using engine::Format;
namespace Log = engine::Log;

ObscuredPrefsMonitor::~ObscuredPrefsMonitor() {
  // If a newer monitor has already taken the reference, destroying this one must not clear it.
  if (instance_ == this) instance_ = nullptr;
}

void ObscuredPrefsMonitor::Awake() {
  // Set before the fill below, which reaches the list through this reference.
  instance_ = this;
  // A monitor made after the layer's first use would otherwise hold only keys touched from now on, and
  // the next whole save would leave out every other saved key.
  if (engine::PlayerPrefs::HasStore() && !ObscuredPrefsManager::EnsureLoaded()) AutoRegisterFromKeyRegistry();
}

ObscuredPrefsMonitor* ObscuredPrefsMonitor::Instance() { return instance_; }

void ObscuredPrefsMonitor::Register(std::string_view key, std::string value, PrefType type) {
  ObscuredPrefsMonitor* self = instance_;
  if (!self) return;
  if (auto it = self->prefLookup.find(key); it != self->prefLookup.end()) {
    PrefEntry& entry = self->monitoredPrefs[it->second];
    entry.value = std::move(value);
    entry.type = type;
    return;
  }
  // The size before the append is the new entry's index, so this must come before push_back.
  self->prefLookup.emplace(std::string(key), self->monitoredPrefs.size());
  self->monitoredPrefs.push_back({std::string(key), std::move(value), type});
}

void ObscuredPrefsMonitor::Remove(std::string_view key) {
  ObscuredPrefsMonitor* self = instance_;
  if (!self) return;
  auto it = self->prefLookup.find(key);
  if (it == self->prefLookup.end()) return;
  // Copied out because erasing the map node invalidates the iterator.
  const size_t index = it->second;
  self->prefLookup.erase(it);
  self->monitoredPrefs.erase(self->monitoredPrefs.begin() + static_cast<std::ptrdiff_t>(index));
  // Entries behind the gap moved down by one: with A=0, B=1, C=2, removing B leaves C=1. The cost
  // grows with the list.
  for (auto& [k, i] : self->prefLookup)
    if (i > index) --i;
}

const std::vector<PrefEntry>& ObscuredPrefsMonitor::GetMonitoredPrefs() {
  static const std::vector<PrefEntry> none;
  return instance_ ? instance_->monitoredPrefs : none;
}

// The pointer goes into the vector, so a later Register or Remove can invalidate it; use it at
// once.
const PrefEntry* ObscuredPrefsMonitor::Find(std::string_view key) {
  if (!instance_) return nullptr;
  auto it = instance_->prefLookup.find(key);
  return it == instance_->prefLookup.end() ? nullptr : &instance_->monitoredPrefs[it->second];
}

void ObscuredPrefsMonitor::AutoRegisterFromKeyRegistry() {
  if (!instance_) {
    Log::Error("[ObscuredPrefsMonitor] 모니터 인스턴스가 없습니다.");
    return;
  }
  const auto registry = ObscuredPrefsManager::KeyTypeRegistry();  // a copy: registering may not change it
  Log::Info(Format("[ObscuredPrefsMonitor] 키 레지스트리에서 {0}개 키 로딩 시작...", registry.size()));
  size_t loaded = 0;
  for (const auto& [key, type] : registry) {
    const int number = static_cast<int>(type);
    try {
      // A listed key keeps its current text and is not read again.
      if (instance_->prefLookup.contains(key)) continue;
      if (!engine::PlayerPrefs::HasKey(key)) {
        Log::Warning("[ObscuredPrefsMonitor] 키가 존재하지 않음: " + key);
        continue;
      }
      if (!IsKnownPrefType(number)) {
        Log::Warning(Format("[ObscuredPrefsMonitor] 알 수 없는 타입: {0} (키: {1})", number, key));
        continue;
      }
      Register(key, ObscuredPrefsManager::ReadValueText(key, type), type);
      ++loaded;
    } catch (const std::exception& e) {
      // Caught per key, so one failure does not stop the rest.
      Log::Error(Format("[ObscuredPrefsMonitor] 키 로딩 실패: key={0}, type={1}, error={2}", key, number, e.what()));
    }
  }
  // Counts only keys added now: ten registered keys that were all listed already give 0/10.
  Log::Info(Format("[ObscuredPrefsMonitor] 키 레지스트리 로딩 완료: {0}/{1}개 성공", loaded, registry.size()));
}
