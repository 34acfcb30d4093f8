#include "economy/GachaManager.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/core/Routine.h"
#include "foundation/DebugUtil.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/TablesReady.h"
#include "foundation/tables/CatTables.h"
#include "foundation/tables/ShopTables.h"
#include "foundation/tables/TableManager.h"
#include "rewards/KeptGrants.h"
#include "rewards/PlayFabInventory.h"
#include "ui/RedDotManager.h"

namespace {
using Prefs = ObscuredPrefsManager;

// The exp level `lv` needs to leave it (every draw type levels on the cat table); 0 without a row.
int NeedPoint(int lv) {
  const TableManager* tables = TableManager::Instance();
  if (!tables || !tables->entityGachaDataCat || tables->entityGachaDataCat->sheets.empty()) return 0;
  const auto& rows = tables->entityGachaDataCat->sheets[0].list;
  return lv >= 0 && static_cast<size_t>(lv) < rows.size() ? rows[static_cast<size_t>(lv)].gachaNeedPoint : 0;
}

// The last level: the row whose `index` equals the row count, and never past the level table's last row
// (a table whose `index` counts from 0 has no such row).
int LastLevel() {
  const TableManager* tables = TableManager::Instance();
  if (!tables || !tables->entityGachaDataCat || tables->entityGachaDataCat->sheets.empty()) return 0;
  const auto& rows = tables->entityGachaDataCat->sheets[0].list;
  int last = static_cast<int>(rows.size()) - 1;
  for (int r = 0; r < last; ++r)
    if (rows[static_cast<size_t>(r)].index == static_cast<int>(rows.size())) last = r;
  return std::max(last, 0);
}

// Row `row` of the kind's level table (cats: the cat table, artifacts: the artifact table): its shown
// level and its ladder grade; none past the table or for the transcendent kind.
struct LevelRow {
  int index = 0;
  int gachaItem = 0;
};
std::optional<LevelRow> LevelRowOf(Dev::GachaType kind, int row) {
  const TableManager* tables = TableManager::Instance();
  if (!tables || row < 0) return std::nullopt;
  auto read = [row](const auto& table) -> std::optional<LevelRow> {
    if (!table || table->sheets.empty() || static_cast<size_t>(row) >= table->sheets[0].list.size()) return std::nullopt;
    const auto& r = table->sheets[0].list[static_cast<size_t>(row)];
    return LevelRow{r.index, r.gachaItem};
  };
  if (kind == Dev::GachaType::Pet) return read(tables->entityGachaDataCat);
  if (kind == Dev::GachaType::Artifact) return read(tables->gachaDataArtifacts);
  return std::nullopt;
}

// The ladder grade of row `row`; none without the row or outside the cat grades.
std::optional<Dev::PetGradeType> LadderGrade(Dev::GachaType kind, int row) {
  const std::optional<LevelRow> r = LevelRowOf(kind, row);
  if (!r || r->gachaItem < 0 || r->gachaItem >= EnumCount<Dev::PetGradeType>()) return std::nullopt;
  return static_cast<Dev::PetGradeType>(r->gachaItem);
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

RedDotType GachaData::GetRedDotType() {
  switch (type) {
    case Dev::GachaType::Pet: return RedDotType::GachaCatReward;
    case Dev::GachaType::Artifact: return RedDotType::GachaArtifactReward;
    default: return RedDotType::None;
  }
}

void GachaData::Exp(int) { GainItems(1); }

void GachaData::GainItems(int items) {
  if (items <= 0) return;
  for (int i = 0; i < items; ++i) {
    ++exp;
    if (exp >= NeedPoint(lv) && lv < LastLevel()) {
      ++lv;
      exp = 0;
      nextExp = NeedPoint(lv);
    }
  }
  Save();
}

int GachaData::ShownLevel() const {
  const std::optional<LevelRow> r = LevelRowOf(type, lv);
  return r ? r->index : lv + 1;
}

std::optional<Dev::PetGradeType> GachaData::NextLadderGrade() const {
  return HasRedDot() ? LadderGrade(type, rewardIndex) : std::nullopt;
}

std::string GachaData::NextLadderItem() const {
  const auto grade = NextLadderGrade();
  return grade ? "Cat_" + Dev::ToString(*grade) + "_Random" : std::string();
}

bool GachaData::GetReward(Dev::GachaType kind) {
  if (kind != type) throw std::invalid_argument("GetReward: gachaType " + Dev::ToString(kind) + " is not this record's");
  const std::string item = NextLadderItem();
  if (item.empty()) {
    if (HasRedDot()) engine::Log::Error("GachaData: no ladder grade at row " + std::to_string(rewardIndex));
    return false;
  }
  const std::string grantId = "GachaLadder_" + Dev::ToString(type) + "_" + std::to_string(rewardIndex);
  ++rewardIndex;
  Save();
  KeptGrants::Send({grantId, {item}, {}}, [grantId](PlayFabUtil::GrantAnswer answer) {
    if (answer != PlayFabUtil::GrantAnswer::Granted) {
      engine::Log::Warning("GachaData: " + grantId + (answer == PlayFabUtil::GrantAnswer::Refused ? " refused" : " kept"));
      return;
    }
    if (DebugUtil::showToast) DebugUtil::showToast("상점 아이템이 지급되었습니다. 우편을 확인하세요.", 2);
    if (PlayFabInventory* inventory = PlayFabInventory::Instance()) inventory->Init();
  });
  return true;
}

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
  // Each record registers its own badge once the registry is up (the records do not move after this).
  co_await engine::WaitUntil([] {
    const RedDotManager* registry = RedDotManager::Instance();
    return registry && registry->IsInit;
  });
  // Held for as long as this manager lives: the registry forgets them once it is gone.
  if (RedDotManager* registry = RedDotManager::Instance())
    for (GachaData& record : gachaDatas) registry->RegisterRedDotNotifier(&record, *this);
}
