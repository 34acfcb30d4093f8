#include "pets/PetOptionManager.h"

#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "foundation/EnumNames.h"
#include "foundation/FormatHelper.h"
#include "pets/PetManager.h"
#include "pets/PetSlot.h"
#include "ui/LocalizationUtil.h"

// ---- a slot

void PetOptionSlot::Init(bool open, int species, Dev::PetGradeType grade) {
  petGroupidx = species;
  petGradeType = grade;
  _isSlotLocked = open;
  if (engine::GameObject* cover = slotLocked.get()) cover->SetActive(!open);
  if (!open)
    if (engine::Text* label = slotLockedTmp.get()) {
      const PetManager* pets = PetManager::Instance();
      const std::vector<int> levels = pets ? pets->PetLevelOptionOpenLevel() : std::vector<int>();
      const auto entry = static_cast<size_t>(slotIdx + 1);
      label->SetText(entry < levels.size() ? FormatHelper::FormatLevel(levels[entry]) : "-");
    }
  SetDesc();
}

std::string PetOptionSlot::Desc(const PetOptionEntry* option) {
  if (!option || option->gradeType == Dev::ClassGradeType::None || option->statType == Dev::ClassStatType::None)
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
      if (option.optionKey == 0) first = &option;
  if (engine::Text* grade = gradeTmp.get())
    grade->SetText(first && first->gradeType != Dev::ClassGradeType::None
                       ? "<sprite name=" + EnumToString(first->gradeType) + ">" : "");
  if (engine::Text* desc = descTmp.get()) desc->SetText(_isSlotLocked ? Desc(first) : "");  // a closed slot shows its level
}

// ---- the panel

void PetOptionManager::OnEnable() {
  if (koreanNameCache.empty())
    for (int k = 0; k < EnumCount<Dev::ClassStatType>() - 1; ++k) {
      const auto stat = static_cast<Dev::ClassStatType>(k);
      koreanNameCache[stat] = LocalizationUtil::GetKoreanStatName(stat);
    }
  if (PetManager* pets = PetManager::Instance()) {
    pets->PetOptionInit.RemoveListener(_optionInit);
    _optionInit = pets->PetOptionInit.AddListener(this, [this] { StatUpdate(); });
  }
}

void PetOptionManager::OnDisable() {
  if (PetManager* pets = PetManager::Instance()) {
    pets->PetOptionInit.RemoveListener(_optionInit);
    pets->PetItemAllData();
  }
  _optionInit = {};
}

int PetOptionManager::OpenSlots(const std::vector<int>& openLevels, int level) {
  for (int k = static_cast<int>(openLevels.size()) - 1; k >= 0; --k)
    if (openLevels[static_cast<size_t>(k)] <= level) return k;
  return 0;
}

void PetOptionManager::Init(int index, PetSlotType /*petSlotType*/, Dev::PetGradeType petGradeType) {
  ++initCount;
  GetPetLevelIndex(index, petGradeType);
  StatUpdate();
}

void PetOptionManager::GetPetLevelIndex(int index, Dev::PetGradeType grade) {
  const PetManager* pets = PetManager::Instance();
  const PetItem* item = PetViews::Cat(index, grade);
  const int open = pets && item ? OpenSlots(pets->PetLevelOptionOpenLevel(), item->Lv) : 0;
  for (size_t j = 0; j < petOptionSlots.size(); ++j)
    if (PetOptionSlot* slot = petOptionSlots[j].get()) slot->Init(static_cast<int>(j) < open, index, grade);
}

void PetOptionManager::StatUpdate() {
  engine::Text* label = petStatTmp.get();
  const PetManager* pets = PetManager::Instance();
  if (!label || !pets) return;
  std::string text;
  for (int k = 0; k < EnumCount<Dev::ClassStatType>() - 1; ++k) {
    const auto stat = static_cast<Dev::ClassStatType>(k);
    const auto found = pets->petItemStatData.data.find(stat);
    const float total = found == pets->petItemStatData.data.end() ? 0 : found->second;
    const auto name = koreanNameCache.find(stat);
    text += "<sprite name=" + EnumToString(stat) + ">  " +
            (name == koreanNameCache.end() ? LocalizationUtil::GetKoreanStatName(stat) : name->second) + " : " +
            engine::Format("{0:0.#}", total) + "%\n";
  }
  label->SetText(text);
}
