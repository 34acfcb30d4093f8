#include "growth/UpgradeManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "foundation/CachedYields.h"
#include "foundation/GoodsManager.h"
#include "foundation/TablesReady.h"
#include "foundation/tables/TableManager.h"
#include "ui/RedDotManager.h"

void UpgradeManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

void UpgradeManager::OnDestroy() {
  UnregisterRedDots();
  if (_growthGroupNotifier) _growthGroupNotifier->Forget();
  if (_artifactsGroupNotifier) _artifactsGroupNotifier->Forget();
}

engine::Routine UpgradeManager::IeInit() {
  co_await engine::WaitUntil(&TablesReady);
  InitDatas();
  co_await CachedYields::OneSecond;
  TrOpenCheck();
  isInit = true;
  StartCoroutine(IeRegisterRedDots(), "IeRegisterRedDots");
}

void UpgradeManager::InitDatas() {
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
  transcendentGrowthDatas.assign(static_cast<size_t>(Dev::GetEnumCount<Dev::TStatType>() - 1),
                                 TranscendentGrowthData{});
  for (int i = 0; i < static_cast<int>(transcendentGrowthDatas.size()); ++i)
    transcendentGrowthDatas[static_cast<size_t>(i)].Init(i);
  if (registered) RegisterRedDots();
}

void UpgradeManager::TrOpenCheck() {
  isArtifactAllClear = !artfactsDatas.empty() && std::all_of(artfactsDatas.begin(), artfactsDatas.end(),
                                                             [](const ArtifactData& a) { return a.lv >= kArtifactAllClearLv; });
  if (isArtifactAllClear) TranscendentArtifactOpen.Invoke();
}

bool UpgradeManager::CheckGrowthGroupRedDot() const {
  return std::any_of(growthDatas.begin(), growthDatas.end(), [](const GrowthData& g) { return g.RedDot(); });
}

bool UpgradeManager::CheckArtifactsGroupRedDot() const {
  const GoodsManager* goods = GoodsManager::Instance();
  const TableManager* tables = TableManager::Instance();
  if (!goods || !goods->IsInit || !tables || !tables->entityArtifacts) return false;
  return std::any_of(artfactsDatas.begin(), artfactsDatas.end(), [&](const ArtifactData& a) {
    const auto* row = tables->entityArtifacts->TryRow(0, a.idx);
    return row && goods->GetGoodsValue(static_cast<Dev::RewardType>(row->currencyType)) >= BigDouble(1);
  });
}

// ---- badges

engine::Routine UpgradeManager::IeRegisterRedDots() {
  auto registryReady = engine::WaitUntil([] {
    const RedDotManager* registry = RedDotManager::Instance();
    return registry && registry->IsInit;
  });
  co_await registryReady;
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
  if (!registry) return;
  for (GrowthData& growth : growthDatas) registry->RegisterRedDotNotifier(&growth);
  if (_growthGroupNotifier) registry->RegisterRedDotNotifier(_growthGroupNotifier.get());
  if (_artifactsGroupNotifier) registry->RegisterRedDotNotifier(_artifactsGroupNotifier.get());
  _redDotsRegistered = true;
}

void UpgradeManager::UnregisterRedDots() {
  if (!_redDotsRegistered) return;
  _redDotsRegistered = false;
  // Only a registry that still lives forgets them (none is made for it while the scenes close).
  RedDotManager* registry = engine::FindObjectOfType<RedDotManager>();
  if (!registry) return;
  for (GrowthData& growth : growthDatas) registry->UnregisterRedDotNotifier(growth.GetRedDotType());
  registry->UnregisterRedDotNotifier(RedDotType::UpgradeGroup_Growth);
  registry->UnregisterRedDotNotifier(RedDotType::UpgradeGroup_Artifacts);
}
