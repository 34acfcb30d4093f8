/*
 * Keeps the ownership records, the worn items and the summed stats in step with the server record.
 * Awake starts IeInit, which waits for the tables and the record, derives the three in that order
 * and then announces readiness. Ownership lives in each record's isPurchase flag, read from
 * serverData only by InitRecords and ReadRecord, and the totals and the equip checks rely on that
 * flag. IeGrant is the path for a new item: save, read the record again, recompute the totals,
 * report.
 */
#include "growth/CostumeManager.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/core/Routine.h"
#include "foundation/CachedYields.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/KeyUtil.h"
#include "foundation/ManagerReady.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/TablesReady.h"
#include "foundation/tables/TableManager.h"
#include "server/RootKeyLoad.h"

void CostumeManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine CostumeManager::IeInit() {
  co_await WaitReady<TableManager>();
  // The loader gets a Ref and passes the manager back into the callback, so the lambda captures
  // nothing.
  auto serverRead = LoadRootKey(engine::Ref<CostumeManager>(this), KeyUtil::CostumeKEY,
                                [](CostumeManager& costumes, ServerDataMap map) { costumes.serverData = std::move(map); });
  co_await serverRead;
  // The order matters: the records are read from serverData, LoadEquipped checks ownership in the
  // records, and the totals add up the owned ones.
  InitRecords();
  LoadEquipped();
  totalStats = GetTotalPurchasedStats();
  co_await CachedYields::EndOfFrame;
  // Raised before the two signals, so a listener that checks isInit already finds it true.
  isInit = true;
  ManagerReady<CostumeManager>().Raise(this);
  costumeInitEvent.Invoke();
}

void CostumeManager::InitRecords() {
  // The place in each vector is the enum value, which the lookups by cast depend on. Assigning
  // anew also drops every earlier flag.
  _costumeData.assign(static_cast<size_t>(EnumCount<Dev::CharacterCostume>()), CostumeData{});
  for (size_t i = 0; i < _costumeData.size(); ++i) _costumeData[i].Init(static_cast<Dev::CharacterCostume>(i));
  _swordData.assign(static_cast<size_t>(EnumCount<Dev::SwordCostume>()), SwordData{});
  for (size_t i = 0; i < _swordData.size(); ++i) _swordData[i].Init(static_cast<Dev::SwordCostume>(i));
}

namespace {
template <class T, class Records>
T Owned(const std::string& saved, const Records& records) {
  // A name that does not parse gets the index records.size(), so the one bounds check below
  // rejects it as well. The fallback T{} is value 0, which is always owned.
  const std::optional<T> type = EnumParse<T>(saved);
  const auto i = type ? static_cast<size_t>(*type) : records.size();
  return i < records.size() && records[i].IsPurchase() ? *type : T{};
}
}  // namespace

void CostumeManager::LoadEquipped() {
  // Both keys have to exist; if either is missing, both choices start again from the defaults and
  // are written. A rejected name, by contrast, stays in the save.
  if (ObscuredPrefsManager::HasKey(kEquippedSwordKey) && ObscuredPrefsManager::HasKey(kEquippedCostumeKey)) {
    swordType = Owned<Dev::SwordCostume>(ObscuredPrefsManager::Get(kEquippedSwordKey, "cha_sword_1000"), _swordData);
    costumeType =
        Owned<Dev::CharacterCostume>(ObscuredPrefsManager::Get(kEquippedCostumeKey, "cha_costume_1000"), _costumeData);
    return;
  }
  ObscuredPrefsManager::Set(kEquippedCostumeKey, "cha_costume_1000");
  ObscuredPrefsManager::Set(kEquippedSwordKey, "cha_sword_1000");
  costumeType = Dev::CharacterCostume::cha_costume_1000;
  swordType = Dev::SwordCostume::cha_sword_1000;
}

void CostumeManager::SetCostumeType(Dev::CharacterCostume type) {
  // A negative value turns into a huge size_t and fails the same bounds check.
  const auto i = static_cast<size_t>(type);
  if (i >= _costumeData.size() || !_costumeData[i].IsPurchase()) return;
  costumeType = type;
  // Saved by name, the form LoadEquipped parses.
  ObscuredPrefsManager::Set(kEquippedCostumeKey, EnumToString(type));
}

void CostumeManager::SetSwordType(Dev::SwordCostume type) {
  const auto i = static_cast<size_t>(type);
  if (i >= _swordData.size() || !_swordData[i].IsPurchase()) return;
  swordType = type;
  ObscuredPrefsManager::Set(kEquippedSwordKey, EnumToString(type));
}

void CostumeManager::SetServerData(ServerDataMap data) {
  serverData = std::move(data);
  // The flags are not read again here, so a key that is new in the map counts towards the totals
  // only after ReadRecord.
  totalStats = GetTotalPurchasedStats();
  costumeInitEvent.Invoke();
}

void CostumeManager::MergeStats(std::map<Dev::CostumeStatType, float>& target, const std::map<int, float>& source) {
  // Adds rather than replaces: 0.1 already there plus 0.05 gives 0.15, and a missing stat starts
  // from 0.
  for (const auto& [key, value] : source) target[static_cast<Dev::CostumeStatType>(key)] += value;
}

std::map<Dev::CostumeStatType, float> CostumeManager::GetTotalPurchasedStats() const {
  std::map<Dev::CostumeStatType, float> stats;
  const TableManager* tables = TableManager::Instance();
  const Entity_Costumes* table = tables ? tables->entityCostumes.get() : nullptr;
  auto addOwned = [&](const auto& records, size_t sheet) {
    for (size_t i = 0; i < records.size(); ++i) {
      if (!records[i].IsPurchase() || !table) continue;
      const auto* row = table->TryRow(static_cast<long long>(sheet), static_cast<long long>(i));
      if (!row) continue;
      MergeStats(stats, row->Stat01Dictionary());
      MergeStats(stats, row->Stat02Dictionary());
    }
  };
  // The table's sheet 0 holds the costumes and sheet 1 the swords; the row is the enum value.
  addOwned(_costumeData, 0);
  addOwned(_swordData, 1);
  // Fills only the missing stats, so readers find every key even without a table.
  for (int i = 0; i < EnumCount<Dev::CostumeStatType>(); ++i) stats.try_emplace(static_cast<Dev::CostumeStatType>(i), 0.0f);
  return stats;
}

namespace {
// The record of `key` among the records of kind T; nullptr when it names none of them.
template <class T, class Records>
auto* RecordOf(Records& records, const std::string& key) {
  // The pointer leads into the vector and is void once InitRecords assigns it anew.
  const std::optional<T> type = EnumParse<T>(key);
  const auto i = type ? static_cast<size_t>(*type) : records.size();
  return i < records.size() ? &records[i] : nullptr;
}
}  // namespace

bool CostumeManager::Owns(const std::string& key) const {
  const auto* costume = RecordOf<Dev::CharacterCostume>(_costumeData, key);
  const auto* sword = RecordOf<Dev::SwordCostume>(_swordData, key);
  return (costume && costume->IsPurchase()) || (sword && sword->IsPurchase());
}

void CostumeManager::ReadRecord(const std::string& key) {
  if (auto* costume = RecordOf<Dev::CharacterCostume>(_costumeData, key)) costume->LoadServerData();
  if (auto* sword = RecordOf<Dev::SwordCostume>(_swordData, key)) sword->LoadServerData();
}

engine::Routine CostumeManager::IeGrant(std::string key, bool save, std::function<void(bool)> onComplete) {
  // Starts as true when there is nothing to save. It is shared because the save's callback writes
  // to it.
  auto saved = std::make_shared<bool>(!save);
  if (save) {
    PlayFabUtil util;
    engine::Routine write = util.IeSaveCostumeServerData(KeyUtil::CostumeKEY, key, PlayFabUtil::DataUpdateMode::Add, 1,
                                                         [saved](bool ok) { *saved = ok; });
    co_await std::move(write);
  }
  auto owned = [key] {
    // Looked up again after every wait, since the manager may be gone by then.
    const CostumeManager* costumes = Instance();
    return costumes && costumes->Owns(key);
  };
  if (*saved) {
    co_await engine::WaitForSeconds(1);
    if (CostumeManager* costumes = Instance()) costumes->ReadRecord(key);
    // Bounded: ownership that never comes must not hold the buyer's screen.
    const double until = engine::ScaledNow() + kGrantWaitSeconds;
    co_await engine::WaitUntil([&owned, until] { return owned() || engine::ScaledNow() >= until; });
  }
  // Totals and event follow even after a failure, and onComplete runs last, so it sees the new
  // totals.
  const bool granted = *saved && owned();
  if (CostumeManager* costumes = Instance()) {
    costumes->totalStats = costumes->GetTotalPurchasedStats();
    costumes->costumeInitEvent.Invoke();
  }
  if (!granted) engine::Log::Warning("[Costume] " + key + " was not granted");
  if (onComplete) onComplete(granted);
}

std::map<Dev::CostumeStatType, float> CostumeManager::NoStats() {
  std::map<Dev::CostumeStatType, float> stats;
  for (int i = 0; i < EnumCount<Dev::CostumeStatType>(); ++i) stats[static_cast<Dev::CostumeStatType>(i)] = 0;
  return stats;
}
