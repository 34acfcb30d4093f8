/*
 * Runs the class screen: holding the dice button rolls the slots, the dropdown sets the auto-lock
 * threshold, and the entry button starts the class dungeon. Each time the screen is enabled, a
 * coroutine waits for the slots to be ready, then fills in the name, price and totals. Releasing
 * the dice sums the totals again and refreshes what depends on them. Lock changes arrive through
 * the class manager's event and reprice the next roll.
 */
#include "growth/ClassUp.h"

// Sections: set-up · the dice · the price and the choice · the entry · the refresh

#include "engine/base/PlayerPrefs.h"
#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "combat/StatData.h"
#include "foundation/DataSoManager.h"
#include "foundation/EnumNames.h"
#include "foundation/FormatHelper.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/Pooling.h"
#include "growth/Alarm.h"
#include "growth/ClassHandleGrade.h"
#include "growth/ClassManager.h"
#include "growth/StatUpgradeSlot.h"
#include "growth/UpgradeClassSlot.h"
#include "stages/StageFlowManager.h"
#include "stages/StageManager.h"
#include "ui/AlarmPopup.h"
#include "ui/BlackoutPanel.h"
#include "ui/LocalizationUtil.h"

// ---- set-up

void ClassUp::Awake() {
  // The class manager's Awake resets the threshold to 0, so a saved choice is put back here,
  // through the same handler a pick in the dropdown uses.
  if (engine::Dropdown* choice = dropdown.get()) {
    choice->onValueChanged.AddListener([this](int option) { HandleDropdownValueChanged(option); });
    // A screen made without a save (the template check) has no choice to apply.
    if (engine::PlayerPrefs::HasStore() && ObscuredPrefsManager::HasKey(handleGradeKey))
      HandleDropdownValueChanged(ObscuredPrefsManager::Get(handleGradeKey, 1));
  }
  if (engine::Button* entry = classBtn.get()) {
    // Earlier listeners are dropped so that one tap calls ClassStart once.
    entry->onClick.RemoveAllListeners();
    entry->onClick.AddListener([this] { ClassStart(); });
  }
  if (ClassManager* classes = ClassManager::Instance()) {
    classes->DiceGetValue.RemoveListener(_diceGetValue);
    _diceGetValue = classes->DiceGetValue.AddListener(this, [this] { GetLockCount(); });
  }
  if (UpgradeHoldButton* dice = randomDiceBtn.get()) {
    dice->onPress.AddListener([this] { OnPress(); });
    dice->onRelease.AddListener([this] { OnRelease(); });
  }
}

void ClassUp::OnEnable() { Init(); }

void ClassUp::OnDisable() {
  // Closing the screen in mid-hold ends the hold here, so the last rolls still reach the totals
  // and the hero's stats.
  if (hold.isBtnDown) OnRelease();
  isEnter = false;
}

// ---- the dice

void ClassUp::OnPress() { hold.Press(*this, [this] { RandomDice(); }); }

void ClassUp::Update() { hold.Frame(); }

void ClassUp::OnRelease() {
  hold.Release(*this);
  // The sums come first because the hero's stats and the totals text, both refreshed below, read
  // them.
  if (ClassManager* classes = ClassManager::Instance()) classes->RefreshTotalStats();
  Alarm::Init(Dev::AlarmStatType::ClassStat);
  if (DataSoManager* holder = DataSoManager::Load(DataSoManager::kPath)) holder->StatData->Init();
  PrintTotals();
}

void ClassUp::RandomDice() {
  for (const engine::Ref<UpgradeClassSlot>& ref : upgradeClassSlots) {
    UpgradeClassSlot* slot = ref.get();
    if (!slot) continue;
    // Priced again before each slot: a roll can lock its slot, which changes the lock count and
    // with it the price passed to the slots after it.
    GetLockCount();
    slot->Roll(payValue);
  }
}

// ---- the price and the choice

void ClassUp::GetLockCount() {
  int locked = 0;
  for (const engine::Ref<UpgradeClassSlot>& ref : upgradeClassSlots)
    if (const UpgradeClassSlot* slot = ref.get(); slot && slot->IsSlotlock()) ++locked;
  // With no lock or one lock the table is not consulted and 1 is passed; from two locks on, the
  // table's dice count per slot is used.
  payValue = DiceHold::Price(locked, locked < 2 ? 1 : ClassManager::OptionDiceSlotCount());
  if (engine::Text* label = btnText.get())
    label->SetText(FormatHelper::FormatGoodsAmount(Dev::RewardType::OptionDice, std::to_string(payValue)));
}

void ClassUp::HandleDropdownValueChanged(int option) {
  // Option 0 is no choice and is neither saved nor applied. The others are shifted down by one:
  // option 1 gives threshold 0, at which every roll locks, and option 3 gives threshold 2.
  if (option == 0) return;
  ObscuredPrefsManager::Set(handleGradeKey, option);
  ClassHandleGrade::HandleGradeNum = option - 1;
}

// ---- the entry

void ClassUp::ClassStart() {
  StageManager* stages = StageManager::Instance();
  StageFlowManager* flow = StageFlowManager::Instance();
  if (!stages || !flow) return;
  if (stages->CurrentStageType() != Dev::StageType::Normal) {
    AlarmPopup::Show("던전모드에서는 사용하실 수 없습니다.", AlarmPopupType::Temporary, 2);
    return;
  }
  if (stages->GetStage(Dev::StageType::DungeonClass) >= ClassManager::ClassStageCount()) {
    AlarmPopup::Show("더이상 던전이 없습니다.", AlarmPopupType::Temporary, 2);
    return;
  }
  if (flow->IsProcessingFlow()) {
    // Refused with the flow's own toast; the screen stays and may ask again.
    flow->StartFlow(Dev::StageFlowType::DungeonClass, 1);
    return;
  }
  // Set before the flow starts, so a second tap while the screen is closing is ignored; OnDisable
  // lowers it again. The busy case above returns earlier, so a refusal does not use up the entry.
  if (isEnter) return;
  isEnter = true;
  flow->StartFlow(Dev::StageFlowType::DungeonClass, 1);
  if (::Pooling* link = pooling.get()) link->SetPooling();
  else gameObject()->SetActive(false);
}

// ---- the refresh

void ClassUp::Init() {
  StopAllCoroutines();
  // The line above also stops a hold's repeat coroutine if one is running, so its handle is
  // emptied rather than left pointing at a stopped routine.
  hold.slowUpdateRoutine = {};
  StartCoroutine(IeInit(), "IeInit");
}

engine::Routine ClassUp::IeInit() {
  BlackoutPanel::Show(true);
  auto filled = engine::WaitUntil([this] { return !upgradeClassSlots.empty(); });  // named: outlives the wait
  co_await filled;
  auto ready = engine::WaitUntil([this] {
    // Empty references are skipped, so a missing slot cannot keep the wait from ending.
    for (const engine::Ref<UpgradeClassSlot>& ref : upgradeClassSlots)
      if (const UpgradeClassSlot* slot = ref.get(); slot && !slot->IsInit()) return false;
    return true;
  });
  co_await ready;
  StageManager* stages = StageManager::Instance();
  // Stages count from 1 and rows from 0, so stage 4 shows the name in row 3. Without a stage
  // manager the first row is used.
  const int stage = stages ? stages->GetStage(Dev::StageType::DungeonClass) : 1;
  if (engine::Text* name = nameTmp.get())
    if (const Entity_Stage::Param* row = ClassManager::ClassRow(stage - 1)) name->SetText(row->name);
  GetLockCount();
  BlackoutPanel::Show(false);
  PrintTotals();
}

std::string ClassUp::TotalsText(const std::map<Dev::ClassStatType, float>& totals) {
  std::string text;
  // Totals of 0 are left out, among them the None entry that never-rolled slots add. The map is
  // ordered by stat, so the lines keep their order between refreshes.
  for (const auto& [stat, total] : totals)
    if (total != 0)
      text += engine::Format("<sprite name={0}> {1} : {2}%\n", EnumToString(stat), LocalizationUtil::GetKoreanStatName(stat),
                             FormatHelper::Format(BigDouble(static_cast<double>(total)), 2, true));
  return text;
}

void ClassUp::PrintTotals() {
  const ClassManager* classes = ClassManager::Instance();
  // Shows the totals as last summed and does not sum them itself, so a caller that changed a slot
  // must refresh them first.
  if (engine::Text* desc = descTmp.get()) desc->SetText(classes ? TotalsText(classes->totalStatTypeCounts) : "");
}
