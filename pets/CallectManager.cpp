/*
 * Keeps the collection entries, their saved levels and the stat bonuses they add up to. IeInit
 * waits for the tables and the pets, loads one entry per sheet row, takes a snapshot of the totals
 * and only then announces the manager as ready. Upgrade is the checked way to raise an entry: it
 * asks RedDotCheck, lets SetLevel change, announce and store the level, then updates the mission
 * count and the red dots. GetAlarmData reports how the totals differ from the snapshot in oldData.
 */
#include "pets/CallectManager.h"

// Sections: an entry · set-up · totals and the toast · the level-up

#include <cmath>
#include <limits>
#include <set>

#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "engine/core/Routine.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/EnumNames.h"
#include "foundation/EventManager.h"
#include "foundation/FormatHelper.h"
#include "foundation/GameMath.h"
#include "foundation/ManagerReady.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/TablesReady.h"
#include "foundation/tables/TableManager.h"
#include "pets/PetManager.h"
#include "server/ChatUtil.h"
#include "server/PlayFabLogin.h"
#include "ui/LocalizationUtil.h"
#include "ui/RedDotManager.h"

namespace {
using Kind = Dev::CallPetType;
}  // namespace

// ---- an entry

void CallectPet::Init(int index) {
  idx = index;
  key = engine::Format("CallectPet_{0}", index);
  const int saved = ObscuredPrefsManager::Get<int>(key, 0);
  // A saved level outside 0 to kTopLevel is pulled back into range, and the line below writes the
  // result back so the store agrees with the entry.
  lv = std::clamp(saved, 0, CallectManager::kTopLevel);
  ObscuredPrefsManager::Set<int>(key, lv);
}

std::map<Dev::CallPetType, float> CallectPet::Value() const {
  std::map<Kind, float> value;
  const Entity_CollPet::Param* row = CallectManager::Row(idx);
  // A missing row gives an empty map, so the entry simply adds nothing to the totals.
  if (!row) return value;
  value[Kind::AtkRatio] = GameMath::GetLevelScaledValue(row->stat01startValue, row->stat01LevelUpValue, lv);
  value[Kind::HpRatio] = GameMath::GetLevelScaledValue(row->stat02startValue, row->stat02LevelUpValue, lv);
  value[Kind::CriticalAtkRatio] = GameMath::GetLevelScaledValue(row->stat03startValue, row->stat03LevelUpValue, lv);
  return value;
}

bool CallectPet::RedDotCheck() const {
  // Tested first, so a finished entry does not look up a requirement for a level past the top.
  if (lv >= CallectManager::kTopLevel) return false;
  const Entity_CollPet::Param* row = CallectManager::Row(idx);
  // The requirement is looked up with the current level: going from level 3 to 4 reads row 3.
  const int needed = CallectManager::NeededLevel(lv);
  const PetManager* pets = PetManager::Instance();
  if (!row || needed < 0 || !pets) return false;
  const CallPetTable& cats = row->callPetData;
  // The two lists are read in pairs, only as far as the shorter one reaches. One cat that is
  // missing, not open or below the needed level is enough for a no.
  for (size_t i = 0; i < cats.PetGroupType.size() && i < cats.PetGradeType.size(); ++i) {
    const PetItem* cat = pets->FindPetItem(cats.PetGroupType[i], cats.PetGradeType[i]);
    if (!cat || !cat->IsOpen() || cat->Lv < needed) return false;
  }
  return true;
}

// ---- set-up

void CallectManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine CallectManager::IeInit() {
  co_await WaitReady<TableManager>();
  co_await WaitReady<PetManager>();
  callectPets.clear();
  const TableManager* tables = TableManager::Instance();
  const size_t rows = tables && tables->entityCollPet && !tables->entityCollPet->sheets.empty()
                          ? tables->entityCollPet->sheets[0].list.size() : 0;
  for (size_t i = 0; i < rows; ++i) callectPets.emplace_back().Init(static_cast<int>(i));
  // Taken after the saved levels are loaded; an earlier snapshot would make old progress show up
  // as fresh gains in GetAlarmData.
  oldData = TotalStats();
  if (RedDotManager* redDots = RedDotManager::Instance()) redDots->RegisterRedDotNotifier(this);
  // Set before the announcement, so whoever reacts to it already finds the manager initialised.
  isInit = true;
  ManagerReady<CallectManager>().Raise(this);
}

const Entity_CollPet::Param* CallectManager::Row(int index) {
  const TableManager* tables = TableManager::Instance();
  const Entity_CollPet::Param* row = tables && tables->entityCollPet ? tables->entityCollPet->TryRow(0, index) : nullptr;
  // Remembers the indexes already reported, so repeated lookups of the same missing row log one
  // error.
  static std::set<int> logged;
  if (!row && logged.insert(index).second)
    engine::Log::Error(engine::Format("[CallectManager] Entity_CollPet에 {0}번째 행이 없습니다: 그 도감 레벨은 올릴 수 없습니다", index));
  return row;
}

// The same sheet is read in two ways: by entry index for stats and cats, and here by level for the
// cat level asked. The -1 for a missing row makes RedDotCheck answer no.
int CallectManager::NeededLevel(int lv) {
  const Entity_CollPet::Param* row = Row(lv);
  return row ? row->collLevelValue : -1;
}

// ---- totals and the toast

std::map<Dev::CallPetType, float> CallectManager::TotalStats() const {
  std::map<Kind, float> totals;
  // Value does not look at whether an entry was ever raised, so level 0 is left out here.
  for (const CallectPet& entry : callectPets)
    if (entry.lv > 0)
      for (const auto& [kind, value] : entry.Value()) totals[kind] += value;
  // Fills in 0 for kinds that no entry raised and leaves existing sums alone, so callers find
  // every kind in the map.
  for (int i = 0; i < Dev::GetEnumCount<Kind>(); ++i) totals.try_emplace(static_cast<Kind>(i), 0.0f);
  return totals;
}

std::string CallectManager::GetAlarmData() const {
  std::string text;
  for (const auto& [kind, total] : TotalStats()) {
    const auto old = oldData.find(kind);
    const float diff = total - (old == oldData.end() ? 0.0f : old->second);
    // Written as a negated comparison so that a NaN difference is skipped along with zero.
    if (!(std::fabs(diff) > std::numeric_limits<float>::denorm_min())) continue;
    // Ratios are shown as percentages: a total going from 0.10 to 0.125 gives "2.50%" with the
    // StatusUp sprite. A drop keeps its minus sign and takes StatusDown.
    text += engine::Format("{0} {1} : {2} {3:F2}%", FormatHelper::FormatSpriteName(EnumToString(kind)),
                           LocalizationUtil::GetKoreanStatName(kind),
                           FormatHelper::FormatSpriteName(diff >= 0 ? "StatusUp" : "StatusDown"), diff * 100) +
            "\n";
  }
  return text;
}

bool CallectManager::HasRedDot() {
  for (const CallectPet& entry : callectPets)
    if (entry.RedDotCheck()) return true;
  return false;
}

int CallectManager::SummedLevels() const {
  int levels = 0;
  for (const CallectPet& entry : callectPets) levels += entry.lv;
  return levels;
}

// ---- the level-up

void CallectManager::SetLevel(int index, int lv) {
  // Only the index is checked here; the level is taken as given, since the limit and the cats are
  // tested in Upgrade.
  if (index < 0 || static_cast<size_t>(index) >= callectPets.size()) return;
  CallectPet& entry = callectPets[static_cast<size_t>(index)];
  entry.lv = lv;
  // Listeners run with the new level in the entry but before it is stored below, so they must read
  // the entry and not the prefs.
  callectPetInit.Invoke();
  const PlayFabLogin* login = PlayFabLogin::Instance();
  const std::string line = (login ? login->DisplayID() : std::string()) + "님의 " +
                           engine::Format("도감{0}번이 <color=green>lv.{1}</color>을 달성했습니다.", index, lv);
  // The chat line is optional: without a runner it is skipped, and the level is stored all the
  // same.
  if (CoroutineRunner* runner = CoroutineRunner::Instance())
    runner->RunCoroutine(ChatUtil::CorUpload(line, ChatType::normal, ""));
  ObscuredPrefsManager::Set<int>(entry.key, lv);
}

bool CallectManager::Upgrade(int index) {
  if (index < 0 || static_cast<size_t>(index) >= callectPets.size()) return false;
  const CallectPet& entry = callectPets[static_cast<size_t>(index)];
  // The same test as the entry's dot: its cats owned too, not only levelled.
  if (!entry.RedDotCheck()) return false;
  SetLevel(index, entry.lv + 1);
  // Counted up before the event is raised, so listeners that read the mission count see this
  // level-up included.
  ObscuredPrefsManager::Set<int>(kMissionKey, ObscuredPrefsManager::Get<int>(kMissionKey, 0) + 1);
  if (EventManager* bus = EventManager::Instance()) bus->onMissionReceived.Invoke();
  // Done last, because the new level changes what the entry asks of its cats and so whether its
  // dot should show.
  if (RedDotManager* redDots = RedDotManager::Instance(); redDots && redDots->IsInit) redDots->CheckAllRedDots();
  return true;
}
