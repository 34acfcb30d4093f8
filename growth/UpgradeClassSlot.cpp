/*
 * Decides whether a slot may be rolled, pays for the roll, draws its outcome and shows the result.
 * Awake builds the save key, and OnEnable then runs Init, which checks the stage, restores the
 * saved lock and writes the text; a class-stage clear runs Init again. Roll turns away a blocked
 * slot or an undrawable table before it takes dice, then writes to the record that Data finds in
 * the class manager. The texts are read back from that record, while the lock lives in stop,
 * isSlotlock and the saved key, which must stay in step.
 */
#include "growth/UpgradeClassSlot.h"

#include "economy/WeightedRandomizer.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "foundation/EnumNames.h"
#include "foundation/EventManager.h"
#include "foundation/FormatHelper.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/tables/TableLanguage.h"
#include "foundation/tables/TableManager.h"
#include "growth/ClassHandleGrade.h"
#include "growth/ClassManager.h"
#include "growth/DiceHold.h"
#include "stages/StageManager.h"
#include "ui/LocalizationUtil.h"

namespace {
using Stat = Dev::ClassStatType;
using Grade = Dev::ClassGradeType;

const Entity_ClassItem* Items() {
  const TableManager* tables = TableManager::Instance();
  return tables ? tables->entityClassItem.get() : nullptr;
}

// The grade: a weighted pick over sheet 0's rows. A draw above the weights' total takes the entry of the
// highest bound rather than failing after the dice are paid.
int DrawGrade(const Entity_ClassItem::Sheet& grades) {
  // The picker holds row positions, so the result is an index into sheet 0, which Roll later casts
  // to the grade type.
  WeightedRandomizer<int> picker;
  for (size_t i = 0; i < grades.list.size(); ++i)
    picker.AddOrUpdateWeight(static_cast<int>(i), grades.list[i].gachaProbability);
  try {
    return picker.GetNext();
  } catch (const WeightedRandomizerError&) {
    // The bounds are walked from the highest down, skipping entries whose weight is not above 0,
    // so the fallback cannot return a grade that has no chance.
    const auto& bounds = picker.Weights();  // built: in bound order
    for (auto it = bounds.rbegin(); it != bounds.rend(); ++it)
      if (it->Weight > 0) return it->Value;
    return 0;
  }
}

// A grade can be drawn: no weight below 0 and at least one above.
bool Drawable(const Entity_ClassItem::Sheet* grades) {
  if (!grades) return false;
  bool positive = false;
  for (const auto& row : grades->list) {
    // One negative weight rejects the whole sheet, even when other rows could be drawn.
    if (row.gachaProbability < 0) return false;
    positive = positive || row.gachaProbability > 0;
  }
  return positive;
}

}  // namespace

// ---- texts

std::string UpgradeClassSlot::NotEarnedText(int slotIdx, bool english) {
  // Slots count from 0 and stages from 1: slot 0 asks for stage 1.
  return engine::Format(english ? "Clear Stage -{0}- of the Class Dungeon." : "클래스던전 -{0}- 스테이지를 돌파하세요.",
                        slotIdx + 1);
}

std::string UpgradeClassSlot::DescText(Dev::ClassStatType stat, float value, bool english) {
  if (stat == Stat::None)
    return english ? "Spin the dice to open <color=#47E8FF>Stats</color>."
                   : "주사위를 돌려 <color=#47E8FF>스탯</color>을 오픈하세요.";
  return engine::Format("<sprite name={0}> {1}  ", EnumToString(stat), LocalizationUtil::GetKoreanStatName(stat)) +
         FormatHelper::Format(BigDouble(static_cast<double>(value)), 2, true) + "%";
}

// ---- state

ClassData* UpgradeClassSlot::Data() const {
  ClassManager* classes = ClassManager::Instance();
  // The negative test comes before the cast, which would turn -1 into a huge index. The pointer
  // returned points into the manager's vector, so it is fetched for each use and not kept.
  if (!classes || slotIdx < 0 || static_cast<size_t>(slotIdx) >= classes->classData.size()) return nullptr;
  return &classes->classData[static_cast<size_t>(slotIdx)];
}

void UpgradeClassSlot::Awake() {
  if (engine::GameObject* overlay = thisLock.get()) overlay->SetActive(true);
  if (engine::GameObject* mark = slotLockGo.get()) mark->SetActive(isSlotlock);
  // slotIdx must be set before this runs, as the key is not rebuilt when it changes later.
  toggleKey = "ClassSlot" + std::to_string(slotIdx);
}

void UpgradeClassSlot::OnEnable() {
  if (engine::Button* toggle = slotLockBtn.get()) {
    // Cleared first so that enabling twice leaves one listener; with two, a click would flip the
    // lock and flip it straight back.
    toggle->onClick.RemoveAllListeners();
    toggle->onClick.AddListener([this] { ToggleSlotLock(); });
  }
  if (EventManager* bus = EventManager::Instance()) {
    bus->ClassStageClear.RemoveListener(_classStageClear);
    _classStageClear = bus->ClassStageClear.AddListener(this, [this] { Init(); });
  }
  Init();
}

void UpgradeClassSlot::OnDisable() {
  if (engine::Button* toggle = slotLockBtn.get()) toggle->onClick.RemoveAllListeners();
  if (EventManager* bus = EventManager::Instance()) bus->ClassStageClear.RemoveListener(_classStageClear);
  _classStageClear = {};
}

void UpgradeClassSlot::LockCheck() {
  StageManager* stages = StageManager::Instance();
  const int stage = stages ? stages->GetStage(Dev::StageType::DungeonClass) : 1;
  // At stage 3, slots 0 and 1 are earned (0 < 2, 1 < 2) and slot 2 is not. Without a stage manager
  // the stage counts as 1 and no slot is earned.
  const bool earned = slotIdx < stage - 1;
  lockLv = !earned;
  // This overwrites stop even for a slot locked by hand, so Init has to restore the saved lock
  // afterwards.
  stop = !earned;
  if (engine::GameObject* overlay = thisLock.get()) overlay->SetActive(!earned);
  if (!earned)
    if (engine::Text* text = lockbtnTmp.get()) text->SetText(NotEarnedText(slotIdx, TableLanguage::IsEnglish()));
}

void UpgradeClassSlot::Init() {
  LockCheck();
  if (!lockLv) {
    if (engine::GameObject* overlay = thisLock.get()) overlay->SetActive(false);
    // LockCheck has just set stop to false for an earned slot, so the fallback passed here is "not
    // locked". A saved lock puts back both flags and the mark.
    if (ObscuredPrefsManager::Get(toggleKey, stop)) SetLock(true);
    SetDesc();
  }
  isInit = true;
}

void UpgradeClassSlot::SetLock(bool on) {
  stop = on;
  isSlotlock = on;
  if (engine::GameObject* mark = slotLockGo.get()) mark->SetActive(on);
}

void UpgradeClassSlot::ToggleSlotLock() {
  const engine::GameObject* mark = slotLockGo.get();
  // The new state is the opposite of what the mark shows, not of isSlotlock, so the mark must be
  // changed through SetLock alone.
  SetLock(!(mark && mark->activeSelf()));
  ObscuredPrefsManager::Set(toggleKey, isSlotlock);
  if (ClassManager* classes = ClassManager::Instance()) classes->DiceGetValue.Invoke();
}

void UpgradeClassSlot::SetDesc() {
  const ClassData* data = Data();
  if (!data) return;
  if (engine::Text* desc = descTmp.get()) desc->SetText(DescText(data->StatType(), data->Value(), TableLanguage::IsEnglish()));
  if (data->StatType() != Stat::None)
    if (engine::Text* grade = gradeTmp.get()) grade->SetText("<sprite name=" + EnumToString(data->GradeType()) + ">");
}

// ---- the roll

bool UpgradeClassSlot::Roll(int payValue) {
  // The flags are tested before any lookup or payment, so a blocked slot costs nothing.
  if (lockLv || stop || isSlotlock) return false;
  ClassData* data = Data();
  const Entity_ClassItem* items = Items();
  const Entity_ClassItem::Sheet* grades = items ? items->SheetAt(0) : nullptr;
  if (!data) return false;
  if (!Drawable(grades)) {
    // Nothing could be drawn: the dice stay in the wallet.
    static bool logged = false;
    if (!logged) {
      logged = true;
      engine::Log::Error("[UpgradeClassSlot] 클래스 등급 가중치에 뽑을 수 있는 항목이 없습니다: 주사위를 돌리지 않습니다");
    }
    return false;
  }
  // Payment is the last step that can refuse; from here on the roll runs through and returns true.
  if (!DiceHold::PayOptionDice(payValue, true)) return false;
  const int grade = DrawGrade(*grades);
  const int stat = engine::Random::Global().Range(0, Dev::GetEnumCount<Stat>() - 1);
  const OptionRollParam& row = items->Row(stat, grade);
  // The table's range is a fraction and the record keeps a percentage: a draw of 0.05 is stored as
  // 5 and shown with "%" by DescText.
  const float value = engine::Random::Global().Range(row.minValue, row.maxValue) * 100;
  // A grade equal to the chosen one locks too. The lock stops later rolls only; this result is
  // still stored below.
  if (grade >= ClassHandleGrade::HandleGradeNum) {
    SetLock(true);
    ObscuredPrefsManager::Set(toggleKey, true);
    // Told once the lock is set, so the price label already counts this slot.
    if (ClassManager* classes = ClassManager::Instance()) classes->DiceGetValue.Invoke();
  }
  classStatType = static_cast<Stat>(stat);
  gradeType = static_cast<Grade>(grade);
  // The record is written before SetDesc, which reads the record and not this component's fields.
  data->SetData(classStatType, gradeType, value);
  SetDesc();
  return true;
}
