#include "economy/GachaManager.h"

#include "engine/core/Routine.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/TablesReady.h"
#include "foundation/tables/CatTables.h"
#include "foundation/tables/TableManager.h"

namespace {
using Prefs = ObscuredPrefsManager;

// The exp level `lv` needs to leave it (every draw type levels on the cat table); 0 without a row.
int NeedPoint(int lv) {
  const TableManager* tables = TableManager::Instance();
  if (!tables || !tables->entityGachaDataCat || tables->entityGachaDataCat->sheets.empty()) return 0;
  const auto& rows = tables->entityGachaDataCat->sheets[0].list;
  return lv >= 0 && static_cast<size_t>(lv) < rows.size() ? rows[static_cast<size_t>(lv)].gachaNeedPoint : 0;
}
}  // namespace

// ---- a level record

void GachaData::Init(int index) {
  idx = index;
  type = static_cast<Dev::GachaType>(index);
  const std::string name = Dev::ToString(type);
  expKey = name + "_Exp";
  lvKey = name + "_Lv";
  getRewardKey = name + "_RewardIndex";
  Load();
}

void GachaData::Load() {
  if (Prefs::HasKey(expKey)) {
    exp = static_cast<int>(Prefs::Get(expKey, ObscuredInt(0)));
    lv = static_cast<int>(Prefs::Get(lvKey, ObscuredInt(0)));
    rewardIndex = static_cast<int>(Prefs::Get(getRewardKey, ObscuredInt(0)));
  } else {
    exp = lv = rewardIndex = 0;
    Save();
  }
  nextExp = NeedPoint(lv);
}

void GachaData::Save() const {
  Prefs::Set(expKey, ObscuredInt(exp));
  Prefs::Set(lvKey, ObscuredInt(lv));
  Prefs::Set(getRewardKey, ObscuredInt(rewardIndex));
}

bool GachaData::HasRedDot() const { return type != Dev::GachaType::TranscendentArtifacts && rewardIndex < lv; }

// ---- the manager

bool GachaManager::HasDrawLevelReward(int record) const {
  return record >= 0 && static_cast<size_t>(record) < gachaDatas.size() && gachaDatas[static_cast<size_t>(record)].HasRedDot();
}

const GachaData* GachaManager::Record(Dev::GachaType type) const {
  const auto i = static_cast<size_t>(type);
  return i < gachaDatas.size() ? &gachaDatas[i] : nullptr;
}

void GachaManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine GachaManager::IeInit() {
  co_await WaitReady<TableManager>();
  gachaDatas.clear();
  for (int type = 0; type < EnumCount<Dev::GachaType>(); ++type) gachaDatas.emplace_back().Init(type);
  isInit = true;
}
