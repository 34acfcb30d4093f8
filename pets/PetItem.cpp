/*
 * Holds one cat's level, copies, kills and options, keeps them in the preferences and moves the
 * cat in and out of the deck. Init takes the first usable source: the single record, then the
 * earlier separate keys, then a new cat's values. It must run before anything is saved, since it
 * sets the species and grade that the keys are built from. Level-ups and merges save first and
 * tell the listeners afterwards. The deck is PetManager's map, shared between cats: SetPet edits
 * it and PetSpawn brings out the object that fights.
 */
#include "pets/PetItem.h"

#include <exception>

#include "combat/Player_Pet.h"
#include "economy/ShopManager.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "foundation/Admin.h"
#include "foundation/DataSoManager.h"
#include "foundation/DebugUtil.h"
#include "foundation/EventManager.h"
#include "foundation/GameMath.h"
#include "foundation/MissionUtil.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/PoolSoManager.h"
#include "foundation/PoolingSystem.h"
#include "foundation/tables/ConfigTables.h"
#include "foundation/tables/TableManager.h"
// A cat asks the manager that owns it (its group, the deck, the events) and the manager holds the cats: the
// two call each other as the cat data model has them.
#include "pets/PetManager.h"
#include "stages/StageManager.h"
#include "ui/RedDotManager.h"

namespace {
using Prefs = ObscuredPrefsManager;

std::string CatName(int species, Dev::PetGradeType grade) {
  return std::to_string(species) + "_" + std::to_string(static_cast<int>(grade));
}

void RaiseDeckInit() {
  if (EventManager* bus = EventManager::Instance()) bus->PetDeckInit.Invoke();
}

// Gives 0 when the tables or the config sheet are not loaded, so Init has to run after them to get
// the configured value.
float ConfigFloat(const char* key) {
  const TableManager* tables = TableManager::Instance();
  return tables && tables->entityGlobalConfig ? tables->entityGlobalConfig->keyValueManager.GetValue<float>(key) : 0;
}
}  // namespace

// The events sit behind pointers, so they keep their address, and with it their listeners, when a
// vector of cats moves its elements.
PetItem::PetItem()
    : PetItemInitEvent(std::make_unique<GameEvent<>>()), MergeEvent(std::make_unique<GameEvent<>>()) {}

// An atk of 0 means "not computed yet". A cat whose attack really works out to 0 is just computed
// again at each call.
float PetItem::Atk() {
  if (atk == 0) RecalculateAtk();
  return atk;
}

// ---- load and save

std::string PetItem::NewSaveKey(int species, int grade) {
  // This key ends in the grade's number, while the earlier keys contain the grade's name, so the
  // two layouts never collide. Species 3 at grade 2 gives "PetData_v2_3_2".
  return "PetData_v2_" + std::to_string(species) + "_" + std::to_string(grade);
}

// Species and grade come first because the table row, every key and any save made further down
// depend on them.
void PetItem::Init(int species, Dev::PetGradeType grade) {
  groupIdx = species;
  petGradeType = grade;
  const TableManager* tables = TableManager::Instance();
  // Without a row _table keeps its defaults, and the attack, merging and power are then worked out
  // from those.
  if (tables && tables->entityNewCatList)
    if (const auto* row = tables->entityNewCatList->TryRow(species, static_cast<int>(grade))) _table = *row;
  modifiedPetAtk = ConfigFloat("ModifiedPetAtk");

  const std::string base = "Pet_" + std::to_string(species) + "_" + Dev::ToString(grade);
  petSetKey = base + "_IsSet";
  petLvKey = base + "_Level";
  petCountKey = base + "_Count";
  petSetSlotKey = base + "_SetSlot";
  petOptionkey = base + "_Options";
  petFirstOpenKey = base + "_FirstOpen";
  petKillCountKey = base + "_KillCount";

  // The separate options key is read before the record because the migration path below does not
  // read options itself: it passes on what is loaded here. A readable record replaces it.
  optionDataWrapper = PetOptionDataWrapper::WithEmptySlots(kDefaultOptionSlots);
  const std::string optionsKey = petOptionkey + "DataArray";
  if (Prefs::HasKey(optionsKey)) {
    const std::string text = Prefs::Get<std::string>(optionsKey, std::string());
    if (!text.empty()) {
      try {
        // If reading throws, the assignment never happens and the empty slots set above remain.
        optionDataWrapper = PetJson::ReadOptions(text);
      } catch (const std::exception& e) {
        engine::Log::Error("Pet " + CatName(species, grade) + ": options unreadable, empty slots kept: " + e.what());
      }
    }
  }

  const std::string newKey = NewSaveKey(species, static_cast<int>(grade));
  // An empty or unreadable record does not end the load; it falls through to the earlier keys and,
  // if there are none, to a new cat.
  if (Prefs::HasKey(newKey)) {
    const std::string text = Prefs::Get<std::string>(newKey, std::string());
    if (!text.empty()) {
      try {
        // Parsed into a local first, so text that cannot be read leaves the cat's fields untouched
        // for the paths below.
        PetSaveData record = PetJson::ReadSaveData(text);
        Lv = record.level;
        Count = record.count;
        isFirstOpen = record.isFirstOpen;
        killCount = record.killCount;
        optionDataWrapper = std::move(record.optionData);
        RecalculateAtk();
        useNewSaveSystem = true;
        return;
      } catch (const std::exception& e) {
        // The bad text is kept beside the record before the paths below overwrite it.
        Prefs::Set<std::string>(newKey + "_corrupt", text);
        engine::Log::Error(std::string("새 시스템 로드 실패: ") + e.what());
      }
    }
  }

  // One of these three keys is enough to count as an earlier save, and the missing ones get a new
  // cat's values. With only a count of 7 stored, the cat loads as level 1 with 7 copies, not
  // opened. The kill count key alone does not start a migration.
  if (Prefs::HasKey(petLvKey) || Prefs::HasKey(petCountKey) || Prefs::HasKey(petFirstOpenKey)) {
    Prefs::DeleteKey(petSetKey);
    Lv = Prefs::Get<ObscuredInt>(petLvKey, ObscuredInt(1));
    Count = Prefs::Get<ObscuredInt>(petCountKey, ObscuredInt(0));
    isFirstOpen = Prefs::Get<ObscuredBool>(petFirstOpenKey, ObscuredBool(false));
    killCount = Prefs::Get<ObscuredInt>(petKillCountKey, ObscuredInt(0));
    RecalculateAtk();
    // The earlier keys, apart from the deck flag deleted above, stay in place after the copy;
    // CleanupOldData is what removes them.
    SaveToNewSystem();
    engine::Log::Info("Pet " + CatName(species, grade) + ": 마이그레이션 완료 (기존 데이터 보존됨)");
    useNewSaveSystem = true;
    DebugUtil::DebugText("Pet " + CatName(species, grade) + ": 기존 데이터 마이그레이션 완료");
    return;
  }

  // No attack is computed for a new cat; Atk() does that at the first read, while atk is still 0.
  Lv = 1;
  Count = 0;
  isSet = false;
  isFirstOpen = false;
  killCount = 0;
  useNewSaveSystem = true;
  SaveToNewSystem();
}

// Being in the deck is not part of the record, and the attack is left out because it follows from
// the level and the table row.
PetSaveData PetItem::Record() const {
  PetSaveData record;
  record.level = Lv;
  record.count = Count;
  record.isFirstOpen = isFirstOpen;
  record.killCount = killCount;
  record.optionData = optionDataWrapper;
  return record;
}

void PetItem::SaveToNewSystem() {
  try {
    Prefs::Set<std::string>(NewSaveKey(groupIdx, static_cast<int>(petGradeType)), PetJson::Write(Record()));
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("새 시스템 저장 실패: ") + e.what());
    // SaveAllLocal calls back into this method while the flag is set, so a write that keeps
    // failing would recurse without end. The flag is put back afterwards, and the next save tries
    // the record again.
    const bool wasNew = useNewSaveSystem;
    useNewSaveSystem = false;  // one write of the earlier keys, not a second try of the record
    SaveAllLocal();
    useNewSaveSystem = wasNew;
  }
}

// Writes the earlier keys and, with the record in use, the record as well, so both layouts hold
// the same state after it.
void PetItem::SaveAllLocal() {
  Prefs::Set<ObscuredInt>(petLvKey, ObscuredInt(Lv));
  Prefs::Set<ObscuredInt>(petCountKey, ObscuredInt(Count));
  Prefs::Set<ObscuredBool>(petFirstOpenKey, ObscuredBool(isFirstOpen));
  Prefs::Set<ObscuredInt>(petKillCountKey, ObscuredInt(killCount));
  Prefs::Set<std::string>(petOptionkey + "DataArray", PetJson::Write(optionDataWrapper));
  if (useNewSaveSystem) SaveToNewSystem();
}

// The usual save after a change: it writes one layout, chosen by the flag, where SaveAllLocal may
// write both.
void PetItem::Persist() {
  if (useNewSaveSystem) SaveToNewSystem();
  else SaveAllLocal();
}

// SetCount already saves once midway, when the opened flag and the options are still the old ones;
// SaveAllLocal then overwrites that with the full state, so it must come after the last field. The
// kill count keeps its present value.
void PetItem::SetFromSaveData(const PetItemSaveData& data) {
  Lv = data.lv;
  isSet = data.isSet;
  SetCount(data.count);
  isFirstOpen = data.firstOpen;
  optionDataWrapper = data.optionDataWrapper;
  SaveAllLocal();
  RecalculateAtk();
}

void PetItem::ForceUseNewSystem() {
  if (useNewSaveSystem) return;
  useNewSaveSystem = true;
  SaveToNewSystem();
}

// Refused while the record is not in use, because the earlier keys would then be the cat's only
// save.
void PetItem::CleanupOldData() {
  if (!useNewSaveSystem) return;
  for (const std::string& key : {petSetKey, petLvKey, petCountKey, petSetSlotKey, petOptionkey + "DataArray",
                                 petFirstOpenKey, petKillCountKey})
    if (Prefs::HasKey(key)) Prefs::DeleteKey(key);
  engine::Log::Info("Pet " + CatName(groupIdx, petGradeType) + ": 기존 데이터 정리 완료");
}

// ---- level and copies

void PetItem::SetCount(int count) {
  Count = count;
  Persist();
}

void PetItem::SetIsSet(bool set) {
  isSet = set;
  if (!useNewSaveSystem) SaveAllLocal();
}

// Has to follow every change of Lv or of the table row, since atk is a stored result and Atk()
// recomputes it only when it is 0.
void PetItem::RecalculateAtk() { atk = GameMath::GetLevelScaledValue(_table.startValue, _table.levelUpValue, Lv); }

void PetItem::LevelUp() { AddLevel(1); }

// Attack and save are brought up to date before the events, so a listener that reads the cat sees
// the new level. There is no upper limit here; a caller that wants one, such as PetDetailSlot's
// 500, has to check it first.
void PetItem::AddLevel(int amount) {
  if (amount <= 0) return;
  Lv += amount;
  RecalculateAtk();
  Persist();
  RaiseDeckInit();
  PetItemInitEvent->Invoke();
  MissionUtil::IncreaseMissionCount(Dev::MissionType::MissionPetUpgrade, amount);
}

void PetItem::MergePet() {
  if (petGradeType >= Dev::PetGradeType::UR) return;
  // Also the divisor below, so a row without a positive merge count must leave before the
  // division.
  const int m = _table.mergeCount;
  if (m <= 0) return;
  // Merges as many full sets as there are. With 13 copies and a merge count of 5, n is 2: the next
  // grade gains 2 and this one keeps 3. The next grade's copies are not merged further.
  const int n = Count / m;
  if (n <= 0) return;
  PetManager* pets = PetManager::Instance();
  PetItem* next = pets ? pets->FindPetItem(groupIdx, static_cast<int>(petGradeType) + 1) : nullptr;
  if (!next) return;  // a sheet that ends below the top grade keeps its last row's copies
  next->SetCount(next->Count + n);
  SetCount(Count % m);
  MergeEvent->Invoke();
}

void PetItem::FirstPetOpen() {
  isFirstOpen = true;
  if (useNewSaveSystem) SaveToNewSystem();
  else Prefs::Set<bool>(petFirstOpenKey, true);
}

void PetItem::RedDot() {
  if (Count > _table.mergeCount) {
    if (EventManager* bus = EventManager::Instance()) bus->RedDot.Invoke(RedDotType::Pet, true);
    IsRedDot = true;
  } else {
    IsRedDot = false;
  }
}

// ---- kills and power

void PetItem::AddKillCount() {
  const ShopManager* shop = ShopManager::Instance();
  // With the double booster one kill counts as 2.
  AddKillCount(shop && shop->HasDoubleBooster() ? 2 : 1);
}

void PetItem::AddKillCount(int amount) {
  killCount += amount;
  SaveKillCount();
}

// Kills count towards the species' affinity, which sums them over all grades, so the manager is
// told the species and not the grade.
void PetItem::SaveKillCount() {
  if (useNewSaveSystem) SaveToNewSystem();
  Prefs::Set<ObscuredInt>(petKillCountKey, ObscuredInt(killCount));
  if (PetManager* pets = PetManager::Instance()) pets->NotifyKillCountChanged(groupIdx);
  // Before the red dot manager is initialised the kill is still saved and only the check is
  // skipped.
  if (RedDotManager* redDots = RedDotManager::Instance(); redDots && redDots->IsInit) redDots->CheckAllRedDots();
}

double PetItem::GetPowerValue() {
  const float k = _table.atkType != static_cast<int>(Entity_NewCatList::CatAtkType::Target) ? modifiedPetAtk : 1.0f;
  // Read through Atk(), so a cat whose attack has not been computed yet is not ranked by a 0.
  const float a = Atk();
  if (_table.coolTime <= 0) return 0;  // a broken row must not rank first
  return static_cast<double>((k + a) / _table.coolTime);
}

// ---- options

std::vector<std::map<int, PetOptionValue>> PetItem::OptionData() const {
  // Builds a copy: editing the returned maps changes nothing on the cat until they are handed to
  // the setter below. If a slot holds the same option key twice, the later entry wins.
  std::vector<std::map<int, PetOptionValue>> slots;
  slots.reserve(optionDataWrapper.optionSlots.size());
  for (const PetOptionSlotData& slot : optionDataWrapper.optionSlots) {
    std::map<int, PetOptionValue>& map = slots.emplace_back();
    for (const PetOptionEntry& e : slot.options) map[e.optionKey] = {e.statType, e.gradeType, e.value};
  }
  return slots;
}

// Replaces every slot, so the argument must hold all of them and not just the changed one. Nothing
// is saved here; the caller has to do that.
void PetItem::OptionData(const std::vector<std::map<int, PetOptionValue>>& slots) {
  PetOptionDataWrapper wrapper;
  for (const auto& map : slots) {
    PetOptionSlotData& slot = wrapper.optionSlots.emplace_back();
    for (const auto& [key, option] : map) slot.options.push_back({key, option.statType, option.gradeType, option.value});
  }
  optionDataWrapper = std::move(wrapper);
}

// ---- deck

int PetItem::GetAvailableSlotCount() {
  const PetManager* pets = PetManager::Instance();
  return pets ? pets->GetAvailableSlotCount() : 0;
}

int PetItem::FindFirstEmptyKey(const PetSlotDic& deck, int start, int end) {
  // Both ends are included. A deck with keys 0, 1 and 3 gives 2; when the whole range is taken the
  // result is -1.
  for (int key = start; key <= end; ++key)
    if (!deck.contains(key)) return key;
  return -1;
}

int PetItem::FindKeyByValue(const PetSlotDic& deck, int species) {
  for (const auto& [key, cat] : deck)
    if (cat.petGroupIdx == species) return key;
  return -1;
}

void PetItem::SetPet(bool set) {
  PetManager* pets = PetManager::Instance();
  if (!pets || isSet == set) return;
  PetSlotDic& deck = pets->petSlotDic;
  if (set) {
    // Compares the number of cats with the slots available, and leaves isSet unchanged when there
    // is no room.
    if (static_cast<int>(deck.size()) >= GetAvailableSlotCount()) return;
    const int key = FindFirstEmptyKey(deck, 0, 5);
    if (key == -1) {
      DebugUtil::DebugText("5개이상입니다.");
      return;
    }
    isSet = true;
    const int c = static_cast<int>(deck.size());
    const PetSlotData entry(groupIdx, petGradeType);
    // The entry must be in the deck before PetSpawn, whose SetSlot event makes the indicators read
    // their slot from it.
    deck[key] = entry;
    Prefs::Set<int>(petSetSlotKey, c);
    RaiseDeckInit();
    PetSpawn(key, entry);
    pets->SavePetSlotPreset();
  } else {
    isSet = false;
    if (EventManager* bus = EventManager::Instance()) bus->UnSetSlot.Invoke(PetSlotData(groupIdx, petGradeType));
    const int key = FindKeyByValue(deck, groupIdx);
    if (key == -1) DebugUtil::DebugText("에러");
    else deck.erase(key);
    RaiseDeckInit();
  }
  Prefs::Set<bool>(petSetKey, set);
}

// An int argument picks this overload and a bool the other: SetPet(1) uses slot 1, while
// SetPet(true) looks for a free one. The caller chooses the slot; neither its range nor a cat
// already standing there is checked. The deck event and the preset save are left to the caller
// too.
void PetItem::SetPet(int key) {
  PetManager* pets = PetManager::Instance();
  if (!pets) return;
  isSet = true;
  const int c = static_cast<int>(pets->petSlotDic.size());
  const PetSlotData entry(groupIdx, petGradeType);
  pets->petSlotDic[key] = entry;
  Prefs::Set<int>(petSetSlotKey, c);
  PetSpawn(key, entry);
  Prefs::Set<bool>(petSetKey, true);
}

void PetItem::PetSpawn(int key, const PetSlotData& entry) {
  const Admin* admin = Admin::Instance();
  // The sets held by Admin are preferred; without them they are loaded from their fixed paths, so
  // spawning does not depend on Admin being there.
  const PoolSO* pool = admin && admin->poolSoManager ? admin->poolSoManager : PoolSoManager::Load(PoolSoManager::kPath);
  const DataSoManager* data =
      admin && admin->dataSoManager ? admin->dataSoManager : DataSoManager::Load(DataSoManager::kPath);
  const StageManager* stages = StageManager::Instance();
  const Dev::StageType stageType = stages ? stages->currentStageType : Dev::StageType::Normal;
  // A cat that left the deck idles in its pool: take it back before making another, or every change of
  // the deck would leave its cats behind.
  PoolingSystem* pools = PoolingSystem::Instance();
  engine::GameObject* go = pool && pools ? pools->GameObjectsInstantiate(pool->pet) : nullptr;
  if (!go && pool) go = engine::TemplateRegistry::Instantiate(pool->pet);
  auto* cat = go ? go->GetComponent<Player_Pet>() : nullptr;
  if (!cat) {
    engine::Log::Error("PetSpawn: no cat template \"" + (pool ? pool->pet : std::string()) + "\"");
    return;
  }
  go->SetName("pet");
  // An object from the pool may still have the parent and scale of its last use, so both are reset
  // before it is placed.
  go->transform().SetParent(nullptr, false);
  go->transform().SetLocalScale(engine::Vector3::one());
  go->SetActive(true);
  if (data) go->transform().SetPosition(data->GetPos(stageType, key));
  // A reused cat can still be marked as initialised. The mark is cleared and the new species and
  // grade are set before the coroutine that sets the cat up is started.
  cat->isInit = false;
  cat->petIdx = groupIdx;
  cat->petGradeType = petGradeType;
  cat->StartCoroutine(cat->IePetInit(entry), "IePetInit");
  // Raised last, when the cat's object exists and its set-up has been started. If no template was
  // found, the method has returned above and no SetSlot is sent.
  if (EventManager* bus = EventManager::Instance()) bus->SetSlot.Invoke(entry);
}
