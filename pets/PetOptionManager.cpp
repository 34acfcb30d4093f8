/*
 * Rolls random stat options for one cat and shows the results. Pressing the dice button starts a
 * hold that calls RandomDice, which offers every slot a roll; a slot checks itself, pays, draws
 * grade, kind and value, and writes them into the cat, which is then saved. Account totals are not
 * touched during the rolls: OnRelease recomputes them and raises PetOptionInit, which redraws the
 * panel's text and price. Lock toggles reach the price through PetOptionDiceInit. A slot must have
 * gone through Init before it can roll, because that sets its cat and its saved flags.
 */
#include "pets/PetOptionManager.h"

// Sections: a slot (set-up, the roll, the lock and the target, the text) · the panel (set-up, the price
// and the totals, the dice)

#include <set>
#include <tuple>

#include "combat/StatData.h"
#include "economy/Gacha.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "foundation/DataSoManager.h"
#include "foundation/EnumNames.h"
#include "foundation/FormatHelper.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/tables/TableManager.h"
#include "growth/ClassManager.h"
#include "growth/StatUpgradeSlot.h"
#include "pets/PetManager.h"
#include "pets/PetSlot.h"
#include "ui/LocalizationUtil.h"

namespace {
using Stat = Dev::ClassStatType;
using Grade = Dev::ClassGradeType;

// Kind numbers 0 to 3 serve both as Stat values and as sheet indexes, so the order of the sheets
// has to follow the enum.
constexpr int kDrawnKinds = 4;  // every stat kind but None

// Null when the tables or the option table are absent; callers test for it.
const Entity_PetOptionItem* Options() {
  const TableManager* tables = TableManager::Instance();
  return tables ? tables->entityPetOptionItem.get() : nullptr;
}

// Every grade sheet 0 can draw has its row on every kind's sheet, so a roll that is paid always writes
// an option. Told once.
bool TableCanGive() {
  const Entity_PetOptionItem* options = Options();
  bool ok = options && options->sheets.size() >= static_cast<size_t>(kDrawnKinds) && !options->sheets[0].list.empty();
  if (ok) {
    const auto& grades = options->sheets[0].list;
    bool positive = false;
    for (size_t g = 0; g < grades.size(); ++g) {
      // A grade that cannot be drawn needs no row on the other sheets, so it is passed over.
      if (grades[g].gachaProbability <= 0) continue;
      positive = true;
      // An index from Grade::None upwards is not a real grade. The next line requires the row on
      // all four sheets: if grade 5 can be drawn and one sheet has only rows 0 to 4, the test 5 <
      // 5 fails and the whole table is refused.
      if (g >= static_cast<size_t>(Grade::None)) ok = false;
      for (int k = 0; k < kDrawnKinds; ++k) ok = ok && g < options->sheets[static_cast<size_t>(k)].list.size();
    }
    ok = ok && positive;
  }
  static bool logged = false;
  if (!ok && !logged) {
    logged = true;
    engine::Log::Error("[PetOptionSlot] Entity_PetOptionItem에 뽑을 수 있는 등급의 행이 없습니다: 옵션을 굴리지 않습니다");
  }
  return ok;
}
}  // namespace

// ---- a slot: set-up

std::string PetOptionSlot::LockKey(int species, Dev::PetGradeType grade, int slot) {
  // These texts name saved values, so a changed format would lose the locks already stored.
  // Species 2, slot 0 gives "PetOption_2_", the grade's name, then "_0_lock".
  return engine::Format("PetOption_{0}_{1}_{2}_lock", species, EnumToString(grade), slot);
}

std::string PetOptionSlot::StopKey(int species, Dev::PetGradeType grade, int slot) {
  return engine::Format("PetOption_{0}_{1}_{2}_Stop", species, EnumToString(grade), slot);
}

void PetOptionSlot::Awake() {
  if (engine::Button* toggle = optionlockBtn.get()) toggle->onClick.AddListener([this] { ToggleSlotLock(); });
}

void PetOptionSlot::Init(bool open, int species, Dev::PetGradeType grade) {
  // The effect marks a slot this cat's level has just opened, not one that was open when the panel came up.
  const bool sameCat = species == _shownSpecies && grade == _shownGrade;
  if (open && sameCat && !_shownOpen) {
    ++openPlays;
    if (engine::ParticleSystem* effect = openPs.get()) effect->Play();
  }
  // Updated only after the comparison above, which needs the values of the previous call.
  _shownSpecies = species;
  _shownGrade = grade;
  _shownOpen = open;
  petGroupidx = species;
  petGradeType = grade;
  // Despite its name, the flag is true for an open slot; LockCheck, UpgradeCheck and SetDesc all
  // read it that way.
  _isSlotLocked = open;
  // SlotInit loads the saved flags for the cat just set, LockCheck then adjusts them for a closed
  // slot, and SetDesc writes the text last.
  SlotInit();
  LockCheck();
  SetDesc();
}

void PetOptionSlot::SlotInit() {
  // The keys depend on the cat, so they are rebuilt whenever the slot is given another one. Flags
  // that were never saved read as false.
  _lockKey = LockKey(petGroupidx, petGradeType, slotIdx);
  _StopKey = StopKey(petGroupidx, petGradeType, slotIdx);
  ShowLock(ObscuredPrefsManager::Get<bool>(_lockKey, false));
  isStop = ObscuredPrefsManager::Get<bool>(_StopKey, false);
}

void PetOptionSlot::LockCheck() {
  if (engine::GameObject* cover = slotLocked.get()) cover->SetActive(!_isSlotLocked);
  if (_isSlotLocked) return;
  isStop = false;
  if (engine::Text* label = slotLockedTmp.get()) {
    const PetManager* pets = PetManager::Instance();
    const std::vector<int> levels = pets ? pets->PetLevelOptionOpenLevel() : std::vector<int>();
    // Slot numbers lag the level list by one, because OpenSlots returns the index of the highest
    // level reached and slot j is open when j is below it. With levels 1, 10, 20, slot 0 shows
    // entry 1, level 10. A slot beyond the list shows "-".
    const auto entry = static_cast<size_t>(slotIdx + 1);
    label->SetText(entry < levels.size() ? FormatHelper::FormatLevel(levels[entry]) : "-");
  }
  ObscuredPrefsManager::Set<bool>(_lockKey, false);
}

// Changes only the flag and the mark. A caller that wants the lock to last writes _lockKey itself.
void PetOptionSlot::ShowLock(bool on) {
  isLock = on;
  if (engine::GameObject* mark = optionlockGo.get()) mark->SetActive(on);
}

// ---- a slot: the roll

bool PetOptionSlot::UpgradeCheck(int payValue, DiceHold& hold) {
  // A closed, stopped or locked slot refuses before anything is paid.
  if (!_isSlotLocked || isStop || isLock) return false;
  // What the roll will write is checked before the dice go: a slot the cat lacks or a table without the
  // row would take them for nothing.
  const PetItem* item = PetViews::Cat(petGroupidx, petGradeType);
  if (!item || static_cast<size_t>(slotIdx) >= item->optionDataWrapper.optionSlots.size()) {
    static std::set<std::tuple<int, Dev::PetGradeType, int>> logged;  // a held button tries every frame
    // insert reports whether the combination is new, so the error appears once for each cat and
    // slot.
    if (logged.insert({petGroupidx, petGradeType, slotIdx}).second)
      engine::Log::Error(engine::Format("잘못된 슬롯 인덱스: {0}", slotIdx));
    return false;
  }
  // Payment stands last in the condition: when the table fails the test, short-circuiting keeps
  // Pay from being called.
  if (!TableCanGive() || !hold.Pay(payValue)) return false;
  // The gacha supplies only the grade, through the callback; StartGacha draws the kind and the
  // value.
  GameLogic::Gacha::PetOptionInit([this](int grade) { StartGacha(grade); });
  return true;
}

void PetOptionSlot::StartGacha(int grade) {
  const int kind = engine::Random::Global().Range(0, kDrawnKinds);
  const Entity_PetOptionItem* options = Options();
  const OptionRollParam* row = options ? options->TryRow(kind, grade) : nullptr;
  PetItem* item = PetViews::Cat(petGroupidx, petGradeType);
  if (!row || !item || static_cast<size_t>(slotIdx) >= item->optionDataWrapper.optionSlots.size()) return;
  // The table's range is in fractions and the stored value in percent: a draw of 0.05 is kept as
  // 5, which Desc prints before its percent sign.
  const float value = engine::Random::Global().Range(row->minValue, row->maxValue) * 100;
  ++rollsThisRun;
  std::vector<PetOptionEntry>& entries = item->optionDataWrapper.optionSlots[static_cast<size_t>(slotIdx)].options;
  PetOptionEntry* first = nullptr;
  // The entry with key 0 is the one SetDesc shows, so a roll overwrites it and adds an entry only
  // when there is none. The pointer is taken from emplace_back itself, so growth of the vector
  // cannot leave it dangling.
  for (PetOptionEntry& entry : entries)
    if (entry.optionKey == 0) {
      first = &entry;
      break;
    }
  if (!first) first = &entries.emplace_back();
  first->statType = static_cast<Stat>(kind);
  first->gradeType = static_cast<Grade>(grade);
  first->value = value;
  // Grades compare by number, so the target and anything above it stop the slot: with target 3, a
  // 3 or 4 stops it and a 2 lets it roll on. Both flags are saved, so the slot is still held when
  // the panel is opened again.
  if (grade >= static_cast<int>(saveGradeType)) {
    isStop = true;
    ShowLock(true);
    ObscuredPrefsManager::Set<bool>(_lockKey, true);
    ObscuredPrefsManager::Set<bool>(_StopKey, true);
  }
  // The cat is saved before its event is raised, so listeners run when the new option is already
  // stored.
  item->Persist();
  if (item->PetItemInitEvent) item->PetItemInitEvent->Invoke();
  SetDesc();
}

// ---- a slot: the lock and the target

void PetOptionSlot::ToggleSlotLock() {
  const engine::GameObject* mark = optionlockGo.get();
  // The visible mark decides the current state; isLock is used only when there is no mark object.
  const bool on = !(mark ? mark->activeSelf() : isLock);
  isStop = on;
  ShowLock(on);
  ObscuredPrefsManager::Set<bool>(_lockKey, on);
  // An unlocked slot rolls again, also after the panel is reopened: its saved stop goes too.
  if (!on) ObscuredPrefsManager::Set<bool>(_StopKey, false);
  // Raised after the flag has changed, because the panel answers by counting the locks again for
  // the price.
  if (PetManager* pets = PetManager::Instance()) pets->PetOptionDiceInit.Invoke();
}

void PetOptionSlot::HandleSelectedGrade(Dev::ClassGradeType grade) {
  // Clears only the stop. A slot that is also locked still refuses to roll until its lock is
  // toggled off.
  isStop = false;
  saveGradeType = grade;
}

// ---- a slot: the text

std::string PetOptionSlot::Desc(const PetOptionEntry* option) {
  // Both enums are tested as plain numbers from 0 up to but not including None, so None and any
  // stray saved number fall back to the prompt text.
  const auto inRange = [](auto value, auto none) {
    return static_cast<int>(value) >= 0 && static_cast<int>(value) < static_cast<int>(none);
  };
  if (!option || !inRange(option->gradeType, Grade::None) || !inRange(option->statType, Stat::None))
    return PetViews::LocalText("rollDiceDesc");
  return engine::Format("<sprite name={0}> {1}/ {2}%", EnumToString(option->statType),
                        LocalizationUtil::GetKoreanStatName(option->statType),
                        FormatHelper::Format(BigDouble(static_cast<double>(option->value)), 2, false));
}

void PetOptionSlot::SetDesc() {
  const PetItem* item = PetViews::Cat(petGroupidx, petGradeType);
  const PetOptionEntry* first = nullptr;
  if (item && static_cast<size_t>(slotIdx) < item->optionDataWrapper.optionSlots.size())
    for (const PetOptionEntry& option : item->optionDataWrapper.optionSlots[static_cast<size_t>(slotIdx)].options)
      if (option.optionKey == 0) {
        first = &option;
        break;
      }
  const std::string desc = Desc(first);
  // An option whose grade or kind is out of range yields the prompt text, and comparing with it
  // hides the grade icon as well.
  const bool shown = first && desc != PetViews::LocalText("rollDiceDesc");
  if (engine::Text* grade = gradeTmp.get()) grade->SetText(shown ? "<sprite name=" + EnumToString(first->gradeType) + ">" : "");
  if (engine::Text* label = descTmp.get()) label->SetText(_isSlotLocked ? desc : "");  // a closed slot shows its level
}

// ---- the panel: set-up

void PetOptionManager::Awake() {
  // The names are looked up once here; StatUpdate falls back to a fresh lookup for a kind missing
  // from the cache.
  for (int k = 0; k < kDrawnKinds; ++k) {
    const auto stat = static_cast<Stat>(k);
    koreanNameCache[stat] = LocalizationUtil::GetKoreanStatName(stat);
  }
  if (UpgradeHoldButton* dice = randomDiceBtn.get()) {
    dice->onPress.AddListener([this] { OnPress(); });
    dice->onRelease.AddListener([this] { OnRelease(); });
  }
  if (engine::Dropdown* choice = dropdown.get())
    choice->onValueChanged.AddListener([this](int value) { HandleDropdownValueChanged(value); });
}

void PetOptionManager::OnEnable() {
  if (PetManager* pets = PetManager::Instance()) {
    // Removed before being added, so enabling twice does not leave two subscriptions.
    pets->PetOptionInit.RemoveListener(_optionInit);
    pets->PetOptionDiceInit.RemoveListener(_diceInit);
    _optionInit = pets->PetOptionInit.AddListener(this, [this] { StatUpdate(); });
    _diceInit = pets->PetOptionDiceInit.AddListener(this, [this] { GetLockCount(); });
  }
  // Shown as no grade; the slots keep the targets they had.
  if (engine::Dropdown* choice = dropdown.get()) {
    // Set silently because HandleDropdownValueChanged logs an error for 0.
    choice->SetValueWithoutNotify(0);
    choice->RefreshShownValue();
  }
}

void PetOptionManager::OnDisable() {
  // Ends a hold that is still running. It comes before the listeners are removed, so the refresh
  // that OnRelease raises still reaches this panel.
  if (hold.isBtnDown) OnRelease();
  if (PetManager* pets = PetManager::Instance()) {
    pets->PetOptionInit.RemoveListener(_optionInit);
    pets->PetOptionDiceInit.RemoveListener(_diceInit);
    pets->PetItemAllData();
  }
  _optionInit = {};
  _diceInit = {};
}

int PetOptionManager::OpenSlots(const std::vector<int>& openLevels, int level) {
  // Searches from the top for the highest level reached and returns its index as the number of
  // open slots. With levels 1, 10, 20, 30, a level 25 cat stops at index 2 and has two slots; a
  // level 5 cat stops at index 0 and has none. The list must rise.
  for (int k = static_cast<int>(openLevels.size()) - 1; k >= 0; --k)
    if (openLevels[static_cast<size_t>(k)] <= level) return k;
  return 0;
}

void PetOptionManager::Init(int index, PetSlotType /*petSlotType*/, Dev::PetGradeType petGradeType) {
  ++initCount;
  // The slots load their locks here, and StatUpdate counts those locks for the price, so the order
  // matters.
  GetPetLevelIndex(index, petGradeType);
  StatUpdate();
}

void PetOptionManager::GetPetLevelIndex(int index, Dev::PetGradeType grade) {
  const PetManager* pets = PetManager::Instance();
  const PetItem* item = PetViews::Cat(index, grade);
  // A cat that cannot be found has no open slots, so all of them are shown closed.
  const int open = pets && item ? OpenSlots(pets->PetLevelOptionOpenLevel(), item->Lv) : 0;
  for (size_t j = 0; j < petOptionSlots.size(); ++j)
    if (PetOptionSlot* slot = petOptionSlots[j].get()) slot->Init(static_cast<int>(j) < open, index, grade);
}

// ---- the panel: the price and the totals

void PetOptionManager::GetLockCount() {
  int locked = 0;
  for (const engine::Ref<PetOptionSlot>& ref : petOptionSlots)
    if (const PetOptionSlot* slot = ref.get(); slot && slot->IsLock()) ++locked;
  // The slot count is asked of ClassManager only from two locks upwards; below that, 1 is passed.
  // The result stays in payValue and is what RandomDice charges.
  payValue = DiceHold::Price(locked, locked < 2 ? 1 : ClassManager::OptionDiceSlotCount());
  if (engine::Text* label = diceTmp.get())
    label->SetText(engine::Format("<sprite name={0}> x {1}", EnumToString(Dev::RewardType::OptionDice), payValue));
}

void PetOptionManager::StatUpdate() {
  // Shows the totals as PetItemAllData last left them and recomputes nothing, so that method has
  // to run before PetOptionInit is raised.
  const PetManager* pets = PetManager::Instance();
  if (engine::Text* label = petStatTmp.get(); label && pets) {
    std::string text;
    for (int k = 0; k < kDrawnKinds; ++k) {
      const auto stat = static_cast<Stat>(k);
      const auto found = pets->petItemStatData.data.find(stat);
      const float total = found == pets->petItemStatData.data.end() ? 0 : found->second;
      const auto name = koreanNameCache.find(stat);
      text += "<sprite name=" + EnumToString(stat) + ">  " +
              (name == koreanNameCache.end() ? LocalizationUtil::GetKoreanStatName(stat) : name->second) + " : " +
              engine::Format("{0:0.#}", total) + "%\n";
    }
    label->SetText(text);
  }
  GetLockCount();
}

// ---- the panel: the dice

void PetOptionManager::OnPress() { hold.Press(*this, [this] { RandomDice(); }); }

// Advances the hold once per frame, so keeping the button down can roll again without a new press.
void PetOptionManager::Update() { hold.Frame(); }

void PetOptionManager::OnRelease() {
  // The hold ends first, so the totals are taken after the last roll. PetItemAllData must precede
  // PetOptionInit, whose listener prints those totals, and the combat stat data is initialised
  // last, when they are up to date.
  hold.Release(*this);
  if (ClassManager* classes = ClassManager::Instance()) classes->GetTotalStatTypeCounts();
  if (PetManager* pets = PetManager::Instance()) {
    pets->PetItemAllData();
    pets->PetOptionInit.Invoke();
  }
  if (DataSoManager* holder = DataSoManager::Load(DataSoManager::kPath)) holder->StatData->Init();
}

void PetOptionManager::RandomDice() {
  // The price is per slot, not per pass: three slots that can roll at a price of 2 ask for 6 dice.
  // Slots are served in list order, so the earlier ones roll first when dice run short.
  for (const engine::Ref<PetOptionSlot>& ref : petOptionSlots)
    if (PetOptionSlot* slot = ref.get()) slot->UpgradeCheck(payValue, hold);
}

void PetOptionManager::HandleDropdownValueChanged(int value) {
  if (value == 0) {
    engine::Log::Error("value: 0");
    return;
  }
  // Entry 0 means no grade, so real choices are shifted by one: entry 1 sets grade 0 and entry 3
  // sets grade 2. The target is kept in the slots and is not saved.
  for (const engine::Ref<PetOptionSlot>& ref : petOptionSlots)
    if (PetOptionSlot* slot = ref.get()) slot->HandleSelectedGrade(static_cast<Grade>(value - 1));
}
