/*
 * Loads the upgrade records, reports when they are ready, keeps their badges registered and runs
 * the spend-everything artifact upgrade. Awake starts a routine that waits for the tables, builds
 * the records, checks the transcendent unlock and raises readiness; badges follow in a routine of
 * their own. The badge registry is handed plain pointers to the growth records and group
 * notifiers, so the records may be rebuilt only between unregistering and registering. An
 * all-upgrade starts one routine per artifact on the shared runner, waits until the last has
 * finished, and only then refreshes goods, views and stats.
 */
#include "growth/UpgradeManager.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/base/Random.h"
#include "foundation/CachedYields.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/EventManager.h"
#include "foundation/GoodsManager.h"
#include "foundation/ManagerReady.h"
#include "foundation/TablesReady.h"
#include "foundation/tables/TableManager.h"
#include "growth/GrowthSlotUtil.h"
#include "growth/GrowthStats.h"
#include "ui/BlackoutPanel.h"
#include "ui/RedDotManager.h"

void UpgradeManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

void UpgradeManager::OnDestroy() {
  UnregisterRedDots();
  // Forget clears the notifier's pointer to this manager, after which HasRedDot answers false
  // without calling the check, which captures the manager.
  if (_growthGroupNotifier) _growthGroupNotifier->Forget();
  if (_artifactsGroupNotifier) _artifactsGroupNotifier->Forget();
}

engine::Routine UpgradeManager::IeInit() {
  // InitDatas must not run before the tables are ready, since the records are set up from them.
  co_await WaitReady<TableManager>();
  InitDatas();
  co_await CachedYields::OneSecond;
  TrOpenCheck();
  // Set before Raise, so a listener that looks at isInit already finds it true.
  isInit = true;
  ManagerReady<UpgradeManager>().Raise(this);
  // Started apart from this routine, so readiness does not wait for the badge registry.
  StartCoroutine(IeRegisterRedDots(), "IeRegisterRedDots");
}

void UpgradeManager::InitDatas() {
  // Remembered in a local because UnregisterRedDots lowers the flag. Rebuilding the vector
  // replaces the growth records, and the registry must not hold pointers to the old ones
  // meanwhile.
  const bool registered = _redDotsRegistered;
  if (registered) UnregisterRedDots();
  // Stat growth first: a stat's open condition reads the record of a stat loaded before it.
  growthDatas.assign(static_cast<size_t>(Dev::GetEnumCount<Dev::EStatType>() - 1), GrowthData{});
  for (int i = 0; i < static_cast<int>(growthDatas.size()); ++i) growthDatas[static_cast<size_t>(i)].Init(i);
  artfactsDatas.assign(static_cast<size_t>(Dev::GetEnumCount<Dev::ArtifactsType>() - 1), ArtifactData{});
  for (int i = 0; i < static_cast<int>(artfactsDatas.size()); ++i) artfactsDatas[static_cast<size_t>(i)].Init(i);
  transcendentArtifactsDatas.assign(static_cast<size_t>(Dev::GetEnumCount<Dev::TranscendentArtifactsType>() - 1),
                                    TranscendentArtifactData{});
  for (int i = 0; i < static_cast<int>(transcendentArtifactsDatas.size()); ++i)
    transcendentArtifactsDatas[static_cast<size_t>(i)].Init(i);
  // The count less one leaves out None: an enum of five entries, None among them, gives four
  // records with indexes 0 to 3.
  transcendentGrowthDatas.assign(static_cast<size_t>(Dev::GetEnumCount<Dev::TStatType>() - 1),
                                 TranscendentGrowthData{});
  for (int i = 0; i < static_cast<int>(transcendentGrowthDatas.size()); ++i)
    transcendentGrowthDatas[static_cast<size_t>(i)].Init(i);
  if (registered) RegisterRedDots();
}

void UpgradeManager::TrOpenCheck() {
  // The empty test matters: all_of is true for an empty range, so without it the unlock would open
  // before any record is loaded. Levels 100, 120 and 99 do not pass, because of the 99.
  isArtifactAllClear = !artfactsDatas.empty() && std::all_of(artfactsDatas.begin(), artfactsDatas.end(),
                                                             [](const ArtifactData& a) { return a.lv >= kArtifactAllClearLv; });
  // Raised each time the check holds, not just the first time, so listeners have to bear repeats.
  if (isArtifactAllClear) TranscendentArtifactOpen.Invoke();
}

bool UpgradeManager::CheckGrowthGroupRedDot() const {
  return std::any_of(growthDatas.begin(), growthDatas.end(), [](const GrowthData& g) { return g.RedDot(); });
}

bool UpgradeManager::CheckArtifactsGroupRedDot() const {
  const GoodsManager* goods = GoodsManager::Instance();
  const TableManager* tables = TableManager::Instance();
  // No badge until the goods and the artifact table are loaded; before that a held stone cannot be
  // told.
  if (!goods || !goods->IsInit || !tables || !tables->entityArtifacts) return false;
  return std::any_of(artfactsDatas.begin(), artfactsDatas.end(), [&](const ArtifactData& a) {
    const auto* row = tables->entityArtifacts->TryRow(0, a.idx);
    return row && goods->GetGoodsValue(static_cast<Dev::RewardType>(row->currencyType)) >= BigDouble(1);
  });
}

// ---- badges

engine::Routine UpgradeManager::IeRegisterRedDots() {
  co_await WaitReady<RedDotManager>();
  // A notifier that exists is kept, because the registry may already hold its address.
  if (!_growthGroupNotifier)
    _growthGroupNotifier = std::make_unique<UpgradeGroupNotifier>(RedDotType::UpgradeGroup_Growth, this,
                                                                  [this] { return CheckGrowthGroupRedDot(); });
  if (!_artifactsGroupNotifier)
    _artifactsGroupNotifier = std::make_unique<UpgradeGroupNotifier>(RedDotType::UpgradeGroup_Artifacts, this,
                                                                     [this] { return CheckArtifactsGroupRedDot(); });
  RegisterRedDots();
}

// The artifact records share their kind with the artifact group, whose notifier stands for them all.
void UpgradeManager::RegisterRedDots() {
  RedDotManager* registry = RedDotManager::Instance();
  // Returning here leaves the flag down, so a later unregister has nothing to undo.
  if (!registry) return;
  for (GrowthData& growth : growthDatas) registry->RegisterRedDotNotifier(&growth);
  if (_growthGroupNotifier) registry->RegisterRedDotNotifier(_growthGroupNotifier.get());
  if (_artifactsGroupNotifier) registry->RegisterRedDotNotifier(_artifactsGroupNotifier.get());
  _redDotsRegistered = true;
}

void UpgradeManager::UnregisterRedDots() {
  if (!_redDotsRegistered) return;
  // Lowered before the registry is looked for, so the state is right even when the registry is
  // already gone.
  _redDotsRegistered = false;
  // Only a registry that still lives forgets them (none is made for it while the scenes close).
  RedDotManager* registry = engine::FindObjectOfType<RedDotManager>();
  if (!registry) return;
  // Removal goes by badge type, not by pointer. A type added to RegisterRedDots needs its line
  // here too.
  for (GrowthData& growth : growthDatas) registry->UnregisterRedDotNotifier(growth.GetRedDotType());
  registry->UnregisterRedDotNotifier(RedDotType::UpgradeGroup_Growth);
  registry->UnregisterRedDotNotifier(RedDotType::UpgradeGroup_Artifacts);
}

// ---- all-upgrades

namespace {
// The record of one artifact and what its row says of its stone and maximum; false when either is missing.
bool Artifact(bool transcendent, int idx, ArtifactLevelRecord*& record, double& maxLevel, Dev::RewardType& stone) {
  UpgradeManager* upgrades = UpgradeManager::Instance();
  const TableManager* tables = TableManager::Instance();
  if (!upgrades || !tables) return false;
  // A negative index becomes a huge one and fails the size tests below. The outputs are written
  // only on success, and the record points into the manager's vector, so it holds only until
  // InitDatas rebuilds that.
  const auto i = static_cast<size_t>(idx);
  if (transcendent) {
    const auto* row = tables->entityTranscendentArtifacts ? tables->entityTranscendentArtifacts->TryRow(0, idx) : nullptr;
    if (!row || i >= upgrades->transcendentArtifactsDatas.size()) return false;
    record = &upgrades->transcendentArtifactsDatas[i];
    maxLevel = row->maxLevel;
    stone = static_cast<Dev::RewardType>(row->currencyType);
  } else {
    const auto* row = tables->entityArtifacts ? tables->entityArtifacts->TryRow(0, idx) : nullptr;
    if (!row || i >= upgrades->artfactsDatas.size()) return false;
    record = &upgrades->artfactsDatas[i];
    maxLevel = row->maxLevel;
    stone = static_cast<Dev::RewardType>(row->currencyType);
  }
  return true;
}

float Chance(int lv) {
  const TableManager* tables = TableManager::Instance();
  const auto* row = tables && tables->artifactsProbability ? tables->artifactsProbability->TryRow(0, lv) : nullptr;
  // A level without a row has a chance of 0.
  return row ? row->levelUpProbability : 0;
}

// One artifact's share of an all-upgrade: a stone and a roll a frame while it is below its maximum and
// stones last, the level saved once at the end (no toast, no stat recompute per roll). The record is
// looked up again after every wait.
engine::Routine IeRecordUpgrade(bool transcendent, int idx) {
  ArtifactLevelRecord* record = nullptr;
  double maxLevel = 0;
  Dev::RewardType stone = Dev::RewardType::None;
  // Looking the record up in the loop condition gives a fresh pointer after each frame's wait, and
  // ends the loop if the manager or row has gone.
  while (Artifact(transcendent, idx, record, maxLevel, stone) && static_cast<double>(record->lv) < maxLevel) {
    GoodsManager* goods = GoodsManager::Instance();
    const auto s = static_cast<size_t>(stone);
    // Checked every round because the routines run side by side, and artifacts whose rows name the
    // same stone draw on one stock. Running out leaves the loop but still reaches the save.
    if (!goods || s >= goods->goodsDatas.size() || !(goods->goodsDatas[s].Value() > BigDouble::Zero())) break;
    GrowthSlotUtil::TakeOne(goods->goodsDatas[s]);
    // The stone is already spent, whatever the roll. With a chance of 30, a roll of 25.5 raises
    // the level and one of 64 does not; the chance is the one for the level before the raise.
    if (engine::Random::Global().Range(0.0f, 100.0f) <= Chance(record->lv)) ++record->lv;
    co_await engine::WaitForNextFrame{};
  }
  // Looked up once more since the pointer may be stale after the last wait. Levels gained are in
  // memory only until this save.
  if (Artifact(transcendent, idx, record, maxLevel, stone)) record->Save();
}
}  // namespace

void UpgradeManager::StartArtifactAllUpgrade() { StartCoroutine(IeArtifactAllUpgrade(), "IeArtifactAllUpgrade"); }

void UpgradeManager::StartTranscendentArtifactAllUpgrade() {
  StartCoroutine(IeTranscendentArtifactAllUpgrade(), "IeTranscendentArtifactAllUpgrade");
}

engine::Routine UpgradeManager::IeArtifactAllUpgrade() { co_await IeAllUpgrade(false); }

engine::Routine UpgradeManager::IeTranscendentArtifactAllUpgrade() { co_await IeAllUpgrade(true); }

engine::Routine UpgradeManager::IeAllUpgrade(bool transcendent) {
  // Stays up until the last line, so any early return added between must take it down as well.
  BlackoutPanel::Show(true);
  const int count = static_cast<int>(transcendent ? transcendentArtifactsDatas.size() : artfactsDatas.size());
  // Shared ownership, because the callbacks belong to routines on the runner and can outlive this
  // one if it is stopped.
  auto done = std::make_shared<int>(0);
  for (int i = 0; i < count; ++i)
    CoroutineRunner::Instance()->RunCoroutineWithCallback(IeRecordUpgrade(transcendent, i), [done] { ++*done; });
  // With no records the count is 0 and the wait is over at once, as 0 >= 0.
  auto allDone = engine::WaitUntil([done, count] { return *done >= count; });
  co_await allDone;
  // The rolls changed goods and levels without telling anyone, so one goods update, one slot event
  // and one recompute stand for them all.
  if (GoodsManager* goods = GoodsManager::Instance()) goods->RequestGoodsUpdate();
  EventManager* bus = EventManager::Instance();
  if (bus) bus->event_SlotUpgradeEvent.Invoke();
  GrowthStats::Recompute();
  if (transcendent) {
    if (bus) bus->event_TranscendentArtifactInfoReceiver.Invoke();
  } else {
    // Only the plain artifacts count towards the unlock, so the check is repeated for them alone.
    TrOpenCheck();
  }
  BlackoutPanel::Show(false);
}
