/*
 * Keeps the cat collection and derives everything account-wide from it. Start-up waits for the
 * managers it reads, builds the groups, then computes the option totals and the cat buff. The
 * deck, petSlotDic, is the state the other parts share: presets and the recommendation fill it
 * through PetItem::SetPet, while the save and ranking methods only read it. Totals are recomputed
 * from the whole collection instead of being adjusted, so a caller that changes a cat has to ask
 * for them again. InitPetGroups must have run before lookups can find a cat.
 */
#include "pets/PetManager.h"

#include <algorithm>
#include <exception>
#include <set>

#include "engine/base/Log.h"
#include "engine/core/Routine.h"
#include "foundation/EventManager.h"
#include "foundation/KeyUtil.h"
#include "foundation/ManagerReady.h"
#include "foundation/MissionUtil.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/TablesReady.h"
#include "foundation/tables/CatTables.h"
#include "foundation/tables/ConfigTables.h"
#include "foundation/tables/StageTables.h"
#include "foundation/tables/TableManager.h"
#include "growth/Alarm.h"
#include "growth/CostumeManager.h"
#include "growth/EquipManager.h"
#include "growth/UpgradeManager.h"
#include "server/RankingCombinedData.h"
#include "stages/StageManager.h"
#include "ui/AlarmPopup.h"
#include "ui/RedDotManager.h"

namespace {
using Prefs = ObscuredPrefsManager;


// The index is the suffix, so preset 1 is stored under the base key followed by "_1". Loading,
// saving and the presence test all build the key here and therefore agree.
std::string PresetKey(int preset) { return KeyUtil::PetSlotPresetKey + "_" + std::to_string(preset); }
}  // namespace

// ---- state

std::vector<int> PetManager::PetLevelOptionOpenLevel() const {
  // An empty list stands for a missing table; PetOptionManager::OpenSlots then reports no open
  // slot.
  TableManager* tables = TableManager::Instance();
  return tables && tables->entityGlobalConfig ? tables->entityGlobalConfig->IntCatOpenSlotLv() : std::vector<int>();
}

// Stays 0 when there are no groups or no cat has a spare copy.
int PetManager::MaxSpareCopies() const {
  int most = 0;
  for (const PetGroup& group : petGroups)
    for (const PetItem& item : group.petItem) most = std::max(most, item.Count);
  return most;
}

// The species is checked first because the last clause indexes petGroups with it. Both indexes are
// tested for a negative value before the cast to an unsigned type.
bool PetManager::IsCat(int petGroupIdx, int gradeIdx) const {
  return petGroupIdx >= 0 && static_cast<size_t>(petGroupIdx) < petGroups.size() && gradeIdx >= 0 &&
         static_cast<size_t>(gradeIdx) < petGroups[static_cast<size_t>(petGroupIdx)].petItem.size();
}

PetItem* PetManager::FindPetItem(int petGroupIdx, int gradeIdx) {
  // Reuses the const lookup so that the range check exists once. Casting const away is sound
  // because this overload runs on a non-const manager.
  return const_cast<PetItem*>(std::as_const(*this).FindPetItem(petGroupIdx, gradeIdx));
}

const PetItem* PetManager::FindPetItem(int petGroupIdx, int gradeIdx) const {
  if (!IsCat(petGroupIdx, gradeIdx)) return nullptr;
  // The pointer goes into the group's own storage. InitPetGroups clears that storage, so a pointer
  // must not be kept across a rebuild.
  return &petGroups[static_cast<size_t>(petGroupIdx)].petItem[static_cast<size_t>(gradeIdx)];
}

// ---- start-up

void PetManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

void PetManager::OnDestroy() {
  // The registry holds the notifier by address: it must not outlive this manager.
  if (_petAffinityGroupNotifier)
    if (RedDotManager* redDots = RedDotManager::Instance())
      redDots->UnregisterRedDotNotifier(RedDotType::PetAffinityGroup_All);
}

engine::Routine PetManager::IeInit() {
  // The tables come first because InitPetGroups reads the cat table. The steps after the waits are
  // ordered too: both totals walk petGroups, which would still be empty before InitPetGroups.
  co_await WaitReady<TableManager>();
  co_await WaitReady<CostumeManager>();
  co_await WaitReady<StageManager>();
  co_await WaitReady<EquipManager>();
  co_await WaitReady<UpgradeManager>();
  InitPetGroups();
  PetItemAllData();
  GetPetBuffValue();
  isInit = true;
  ManagerReady<PetManager>().Raise(this);
  // The badge has a routine of its own, so readiness does not wait for the RedDotManager.
  StartCoroutine(IeRegisterRedDot(), "IeRegisterRedDot");
}

engine::Routine PetManager::IeRegisterRedDot() {
  co_await WaitReady<RedDotManager>();
  // This manager owns the notifier and the registry receives only its address, which is why
  // OnDestroy unregisters it. The check runs over the groups at the time it is asked and stops at
  // the first species that can be upgraded.
  _petAffinityGroupNotifier = std::make_unique<PetAffinityGroupNotifier>(
      RedDotType::PetAffinityGroup_All, this, [this] {
        return std::any_of(petGroups.begin(), petGroups.end(),
                           [](const PetGroup& group) { return group.CanUpgradeAffinity(); });
      });
  if (RedDotManager* redDots = RedDotManager::Instance()) redDots->RegisterRedDotNotifier(_petAffinityGroupNotifier.get());
}

void PetManager::InitPetGroups() {
  // Cleared before the table check, so without a table the collection is empty and lookups return
  // null instead of finding cats of an earlier build.
  petGroups.clear();
  const TableManager* tables = TableManager::Instance();
  if (!tables || !tables->entityNewCatList) return;
  const size_t species = tables->entityNewCatList->sheets.size();
  petGroups.reserve(species);
  // The sheet index becomes both the position in petGroups and the species number handed to the
  // group. FindPetItem depends on the two being equal.
  for (size_t g = 0; g < species; ++g) petGroups.emplace_back(static_cast<int>(g));
}

// ---- deck and presets

void PetManager::GameStart() {
  if (HasPetSlotPreset(0) || HasPetSlotPreset(1)) {
    LoadPetSlotPreset(0);
  } else {
    AlarmPopup::Show(kNoPresetText, AlarmPopupType::Temporary, 2);
    GetPowerValue();
  }
  engine::Log::Info(DeckLine());
}

// A cat that the groups do not hold is written with level 1. The first key is compared to choose
// between the opening " slot " and the separating ", slot ".
std::string PetManager::DeckLine() const {
  std::string line = "cat deck:";
  if (petSlotDic.empty()) return line + " empty";
  for (const auto& [key, cat] : petSlotDic) {
    const PetItem* item = FindPetItem(cat.petGroupIdx, static_cast<int>(cat.petGradeType));
    line += (key == petSlotDic.begin()->first ? " slot " : ", slot ") + std::to_string(key) + " species " +
            std::to_string(cat.petGroupIdx) + " grade " + Dev::ToString(cat.petGradeType) + " level " +
            std::to_string(item ? item->Lv : 1);
  }
  return line;
}

int PetManager::TotalKillCount() const {
  int total = 0;
  for (const PetGroup& group : petGroups) total += group.GetTotalKillCount();
  return total;
}

// Adds to the deck as it stands. Nothing here empties it, so a slot or species already placed wins
// over the saved entry; a caller that wants the preset alone must clear the deck first.
void PetManager::LoadPetSlotPreset(int presetIndex) {
  const std::string key = PresetKey(presetIndex);
  if (!Prefs::HasKey(key)) {
    engine::Log::Warning("프리셋 " + std::to_string(presetIndex) + " 로드 실패: 저장된 데이터가 없습니다.");
    return;
  }
  std::vector<std::pair<std::string, PetSlotData>> entries;
  // The whole text is read before any cat is placed, so unreadable data leaves the deck as it was.
  try {
    entries = PetJson::ReadDeck(Prefs::Get<std::string>(key, std::string()));
  } catch (const std::exception& e) {
    engine::Log::Error("프리셋 " + std::to_string(presetIndex) + " 로드 실패: " + e.what());
    return;
  }
  // A saved entry names a cat and a slot; one that is not a cat of the table, a usable free slot or a new
  // species is skipped so that the rest still load.
  const int usable = GetAvailableSlotCount();
  for (const auto& [slotText, cat] : entries) {
    const std::string what = "프리셋 " + std::to_string(presetIndex) + " 슬롯 \"" + slotText + "\" 건너뜀: ";
    int slot = -1;
    // std::stoi accepts leading digits and ignores the rest, so the used length is compared with
    // the full length: "3x" gives 3 with one character used out of two and is turned into -1. Text
    // without a number, or with one too large, throws and ends as -1 too.
    try {
      size_t used = 0;
      slot = std::stoi(slotText, &used);
      if (used != slotText.size()) slot = -1;
    } catch (const std::exception&) {
      slot = -1;
    }
    PetItem* item = FindPetItem(cat.petGroupIdx, static_cast<int>(cat.petGradeType));
    if (!item) {
      engine::Log::Warning(what + "no cat " + std::to_string(cat.petGroupIdx) + "/" +
                           std::to_string(static_cast<int>(cat.petGradeType)));
    } else if (slot < 0 || slot >= usable || petSlotDic.contains(slot)) {
      // The tests read the live deck on every pass, so they also catch a slot or species repeated
      // within the saved text itself.
      engine::Log::Warning(what + "slot not usable or taken");
    } else if (FindKeyByValue(petSlotDic, cat.petGroupIdx) != -1) {
      engine::Log::Warning(what + "species already in the deck");
    } else {
      item->SetPet(slot);
    }
  }
}

void PetManager::SavePetSlotPreset(int presetIndex) {
  // Entries are rebuilt from species and grade alone, so nothing else a deck entry may carry goes
  // into the preset.
  PetSlotDic copy;
  for (const auto& [key, cat] : petSlotDic) copy[key] = PetSlotData(cat.petGroupIdx, cat.petGradeType);
  Prefs::Set<std::string>(PresetKey(presetIndex), PetJson::Write(copy));
}

// Only the key's presence counts: a preset saved from an empty deck is still a stored preset.
bool PetManager::HasPetSlotPreset(int presetIndex) { return Prefs::HasKey(PresetKey(presetIndex)); }

void PetManager::SavePetSlotCurrentPreset() {
  Prefs::Set<std::string>(KeyUtil::PetSlotPresetCurrentKey, PetJson::Write(petSlotDic));
  AlarmPopup::Show(kSlotChangedText, AlarmPopupType::Temporary, 2);
}

// The rows must be sorted by rising open stage, with slot numbers rising by one. The first row
// beyond the current stage names the next slot to open, so one less is usable: if slots 1, 2 and 3
// open at stages 0, 50 and 100, stage 60 stops at the third row and gives 2. Past the last row its
// own number is returned. A missing stage manager counts as stage 0, and a missing table gives no
// slots.
int PetManager::GetAvailableSlotCount() const {
  StageManager* stages = StageManager::Instance();
  const int s = stages ? stages->GetStage(Dev::StageType::Normal) : 0;
  const TableManager* tables = TableManager::Instance();
  if (!tables || !tables->entityContentOpen || tables->entityContentOpen->sheets.empty()) return 0;
  int last = 0;
  for (const auto& row : tables->entityContentOpen->sheets[0].list) {
    last = row.catSlotNumber;
    if (s < row.openStageIndex) return row.catSlotNumber - 1;
  }
  return last;
}

int PetManager::FindFirstEmptyKey(const PetSlotDic& deck) const {
  // Keys start at 0, so four usable slots search keys 0 to 3. With none usable the upper end is -1
  // and the range is empty.
  return PetItem::FindFirstEmptyKey(deck, 0, GetAvailableSlotCount() - 1);
}

int PetManager::FindKeyByValue(const PetSlotDic& deck, int petGroupIdx) {
  return PetItem::FindKeyByValue(deck, petGroupIdx);
}

int PetManager::FindKeyByValue(const PetSlotDic& deck, int petGroupIdx, Dev::PetGradeType grade) {
  // The check is skipped while there is no manager or no group yet, because every cat would then
  // look unknown and be logged.
  if (const PetManager* pets = Instance(); pets && !pets->petGroups.empty() &&
                                           !pets->IsCat(petGroupIdx, static_cast<int>(grade))) {
    engine::Log::Warning("FindKeyByValue: no cat " + std::to_string(petGroupIdx) + "/" +
                         std::to_string(static_cast<int>(grade)));
    return -1;
  }
  for (const auto& [slot, cat] : deck)
    if (cat.petGroupIdx == petGroupIdx && cat.petGradeType == grade) return slot;
  return -1;
}

// Returns a pointer into the caller's deck, valid only while that entry stays in it.
const PetSlotData* PetManager::FindPetSlotDataByKey(const PetSlotDic& deck, int key) {
  auto it = deck.find(key);
  return it == deck.end() ? nullptr : &it->second;
}

// ---- recommendation

void PetManager::RecommendDeck() {
  SaveAllPets();
  // The deck is refilled before the event and the ranking save, since both are meant to work from
  // the new deck.
  GetPowerValue();
  MissionUtil::IncreaseMissionCount(Dev::MissionType::AutoEquipCat, 1);
  if (EventManager* bus = EventManager::Instance()) bus->PetSlotInitEvent.Invoke();
  SavePetSlotsToServer();
}

// Ranking has to come first: SetPowerRank places cats from _selectedPets and petAttackRank, which
// RankByPower rebuilds.
void PetManager::GetPowerValue() {
  RankByPower();
  SetPowerRank();
}

void PetManager::RankByPower() {
  _selectedPets.clear();
  for (PetGroup& group : petGroups) {
    Dev::PetGradeType best = Dev::PetGradeType::None;
    double power = 0;
    for (PetItem& item : group.petItem) {
      if (!item.IsOpen()) continue;
      const double p = item.GetPowerValue();
      // The comparison is strict and starts from 0, so on equal power the earlier grade stays:
      // powers 10, 30, 30 choose the second. A species without an owned cat of positive power
      // keeps None and 0.
      if (p > power) {
        power = p;
        best = item.petGradeType;
      }
    }
    _selectedPets[group.groupIdx] = {best, power};
  }
  petAttackRank.clear();
  for (const auto& [species, choice] : _selectedPets) petAttackRank.push_back(species);
  // The map hands over species in ascending order and the stable sort keeps that order for ties:
  // powers 5, 9, 5 for species 0, 1, 2 give 1, 0, 2.
  std::stable_sort(petAttackRank.begin(), petAttackRank.end(),
                   [this](int a, int b) { return _selectedPets[a].second > _selectedPets[b].second; });
}

void PetManager::SetPowerRank() {
  // Cats still in the deck are taken out first, because SetPet(true) looks for a free slot. The
  // strongest species is then placed first, so when slots run short the weaker ones are left over.
  for (PetGroup& group : petGroups)
    for (PetItem& item : group.petItem)
      if (item.isSet) item.SetPet(false);
  for (int species : petAttackRank) {
    const Dev::PetGradeType grade = _selectedPets[species].first;
    if (grade == Dev::PetGradeType::None) continue;
    if (PetItem* item = FindPetItem(species, static_cast<int>(grade))) item->SetPet(true);
  }
  SavePetSlotCurrentPreset();
}

// ---- totals

float PetManager::PetBuffSum() const {
  // Ownership alone decides: level and spare copies do not change what a cat adds.
  float sum = 0;
  for (const PetGroup& group : petGroups)
    for (const PetItem& item : group.petItem)
      if (item.IsOpen()) sum += item.Table().buffAtk;
  return sum;
}

float PetManager::GetPetBuffValue() {
  // Stored before the alarm is raised, so whatever reads the buff from then on gets the new sum.
  buffEffectValue = PetBuffSum();
  Alarm::Init(Dev::AlarmStatType::PetBuffAtkRatio);
  return buffEffectValue;
}

void PetManager::PetItemAllData() {
  // Starts from zero so that repeated calls do not add the same options twice. Ownership is not
  // checked. Two options of one kind worth 2.5 and 4 give a total of 6.5 and a count of 2.
  petItemStatData = PetItemStatData();
  for (const PetGroup& group : petGroups)
    for (const PetItem& item : group.petItem)
      for (const auto& slot : item.OptionData())
        for (const auto& [key, option] : slot) {
          petItemStatData.data[option.statType] += option.value;
          petItemStatData.keyValue[option.statType] += 1;
        }
  isInit = true;
  ManagerReady<PetManager>().Raise(this);
}

const std::map<AffinityType, float>& PetManager::GetTotalAffinityBonuses() {
  // Summed in a local map and then moved into the member, so types no longer granted disappear.
  // The returned reference shows the new contents after the next call; copy it to keep a snapshot.
  std::map<AffinityType, float> totals;
  for (const PetGroup& group : petGroups) {
    const PetAffinity* affinity = group.GetPetAffinity();
    if (!affinity) continue;
    const PetAffinityAggregator level(affinity->Lv());
    for (const auto& [type, value] : level.totalAffinityDict()) totals[type] += value;
  }
  totalBonuses = std::move(totals);
  return totalBonuses;
}

void PetManager::SaveAllPets() {
  if (Prefs::HasKey("AllPetData")) Prefs::DeleteKey("AllPetData");
}

void PetManager::AddKillCountToPet(const PetSlotData& cat) {
  // Goes through the overload without an amount, so the double booster applies to this kill.
  if (PetItem* item = FindPetItem(cat.petGroupIdx, static_cast<int>(cat.petGradeType))) item->AddKillCount();
  else engine::Log::Warning("AddKillCountToPet: no cat " + std::to_string(cat.petGroupIdx));
}

// ---- ranking

int PetManager::AllGetStatisticPetLv() const {
  int sum = 0;
  for (const PetGroup& group : petGroups)
    for (const PetItem& item : group.petItem) sum += item.Lv;
  return sum;
}

void PetManager::SavePetSlotsToServer() {
  // An empty deck returns early, which leaves the ranking deck stored earlier in place.
  if (petSlotDic.empty()) return;
  PetSlotSaveDic ranking;
  for (const auto& [key, cat] : petSlotDic) {
    const PetItem* item = FindPetItem(cat.petGroupIdx, static_cast<int>(cat.petGradeType));
    ranking[std::to_string(key)] = {cat.petGroupIdx, static_cast<int>(cat.petGradeType), item ? item->Lv : 1};
  }
  Prefs::Set<std::string>(KeyUtil::PetSlotRankDataKey, PetJson::Write(ranking));
}

// Holds the same fields as the stored ranking deck but is built from the live one, and an empty
// deck gives an empty list.
std::vector<PetSlotInfo> PetManager::GetMyPetSlotData() const {
  std::vector<PetSlotInfo> slots;
  for (const auto& [key, cat] : petSlotDic) {
    const PetItem* item = FindPetItem(cat.petGroupIdx, static_cast<int>(cat.petGradeType));
    slots.push_back({std::to_string(key), cat.petGroupIdx, static_cast<int>(cat.petGradeType), item ? item->Lv : 1});
  }
  return slots;
}
