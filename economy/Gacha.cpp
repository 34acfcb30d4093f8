#include "economy/Gacha.h"

#include <memory>

#include "economy/WeightedRandomizer.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/DropItem.h"
#include "foundation/GoodsManager.h"
#include "foundation/KeyUtil.h"
#include "foundation/MissionUtil.h"
#include "foundation/ObjectCreator.h"
#include "foundation/tables/TableManager.h"
#include "pets/PetManager.h"
#include "rewards/PetDataJson.h"
#include "rewards/RewardDropData.h"
#include "server/ChatUtil.h"
#include "stages/StageManager.h"
#include "ui/CanvasSystem.h"
#include "ui/PopupManager.h"
#include "ui/Popup_SleepMode.h"

namespace GameLogic {

int Gacha::DrawIndex(const std::vector<float>& weights) {
  float total = 0;
  for (float w : weights) total += w > 0 ? w : 0;
  if (total <= 0) return -1;
  float r = engine::Random::Global().Range(0.0f, total);
  for (size_t i = 0; i < weights.size(); ++i) {
    const float w = weights[i] > 0 ? weights[i] : 0;
    if (r < w) return static_cast<int>(i);
    r -= w;
  }
  return static_cast<int>(weights.size()) - 1;  // r landed on the total itself
}

void Gacha::CatInit(int count, const std::vector<float>& probability, const std::function<void(CatQueue&)>& callback) {
  WeightedRandomizer<int> picker;
  for (size_t i = 0; i < probability.size(); ++i) picker.AddOrUpdateWeight(static_cast<int>(i), probability[i]);
  CatQueue drawn;
  // The species the collection holds (fewer than the grade list's ten in the shipped table: a group past
  // them would be drawn and then refused, the cat lost); the grade list's count only before it has loaded.
  const PetManager* pets = PetManager::Instance();
  const int groups = pets && !pets->petGroups.empty() ? static_cast<int>(pets->petGroups.size())
                                                      : Dev::GetEnumCount<Dev::PetGradeType>() - 1;
  for (int i = 0; i < count; ++i) {
    const int group = engine::Random::Global().Range(0, groups);
    const int grade = picker.GetNext();
    RewardDropData::AddCatCopies(PetSlotData(group, static_cast<Dev::PetGradeType>(grade)), 1);
    MissionUtil::IncreaseMissionCount(Dev::MissionType::GachaDataCat_Count, 1);
    if (grade > static_cast<int>(Dev::PetGradeType::S))
      if (CoroutineRunner* host = CoroutineRunner::Instance())
        host->RunCoroutine(
            ChatUtil::CorUpload("펫 " + Dev::ToString(static_cast<Dev::PetGradeType>(grade)), ChatType::gacha, ""));
    drawn.emplace(grade, group);
  }
  if (callback) callback(drawn);
}

std::optional<ItemResultData> Gacha::LuckyBoxCatInit(int luckBoxNum) {
  const TableManager* tables = TableManager::Instance();
  const auto* sheet = tables && tables->entityGachaDataCat ? tables->entityGachaDataCat->SheetAt(luckBoxNum) : nullptr;
  if (!sheet || sheet->gachaProbability.empty()) {
    engine::Log::Warning("LuckyBoxCatInit: no cat draw for lucky box " + std::to_string(luckBoxNum));
    return std::nullopt;
  }
  std::optional<std::pair<int, int>> cat;
  CatInit(1, sheet->gachaProbability, [&cat](CatQueue& drawn) {
    if (!drawn.empty()) cat = drawn.front();
  });
  if (!cat) return std::nullopt;
  int group = cat->second;
  const PetManager* pets = PetManager::Instance();
  const int groups = pets && !pets->petGroups.empty() ? static_cast<int>(pets->petGroups.size())
                                                      : Dev::GetEnumCount<Dev::GradeType>();
  group = std::clamp(group, 0, groups - 1);
  const auto grade = cat->first >= 0 && cat->first < Dev::GetEnumCount<Dev::PetGradeType>()
                         ? static_cast<Dev::PetGradeType>(cat->first)
                         : Dev::PetGradeType::E;
  return ItemResultData(Dev::RewardType::CatItem, BigDouble(1), PetDataJson::Write(group, grade),
                        PetSlotData(group, grade));
}

void Gacha::IdleLuckyBoxInit(float per, int count, const std::vector<float>& probability,
                             const std::function<void(std::queue<int>&)>& onResult) {
  int hits = 0;
  for (int i = 0; i < count; ++i)
    if (engine::Random::Global().Range(0.0f, 100.0f) <= per) ++hits;
  if (hits == 0) hits = 1;
  std::queue<int> rows;
  for (int i = 0; i < hits; ++i)
    if (const int row = DrawIndex(probability); row >= 0) rows.push(row);
  if (onResult) onResult(rows);
}

int Gacha::LuckyBoxInit(float per, const std::vector<float>& probability) {
  if (engine::Random::Global().Range(0.0f, 100.0f) > per) return -1;
  const int index = DrawIndex(probability);
  if (index < 0) return -1;
  const TableManager* tables = TableManager::Instance();
  StageManager* stages = StageManager::Instance();
  if (!tables || !tables->entityStage || !tables->entityLuck) return index;
  const int stage = stages ? stages->GetStage(Dev::StageType::Normal) : 1;
  const Entity_Stage::Param* row = tables->entityStage->TryRow(0, stage);
  const Entity_Luck::Param* box = row ? tables->entityLuck->TryRow(row->luckBoxNum, index) : nullptr;
  if (!box || box->luckReward.empty()) return index;
  const auto type = static_cast<Dev::RewardType>(box->luckReward.front().type);
  std::optional<ItemResultData> result;
  if (type == Dev::RewardType::CatItem) {
    result = LuckyBoxCatInit(row->luckBoxNum);  // granted by the draw: the box counts what it gave
    if (!result) return index;
  } else {
    result.emplace(type, BigDouble(box->luckReward.front().count));
    RewardDropData::ProcessReward(*result);
  }
  if (Popup_SleepMode* sleep = Popup_SleepMode::Instance()) sleep->Init(*result);
  CanvasSystem* canvases = CanvasSystem::Instance();
  const ItemResultData shown = *result;
  ObjectCreator::CreateUiWithAction<DropItem>(
      KeyUtil::DropItemKey, canvases ? canvases->dropItemTf.get() : nullptr, engine::Vector3::zero(),
      engine::Vector3::one(), [shown](DropItem* label) {
        if (shown.rewardType == Dev::RewardType::CatItem && shown.PetSlotData)
          label->CatInit(shown.PetSlotData->petGroupIdx, shown.PetSlotData->petGradeType, shown.rewardValue);
        else
          label->Init(shown.rewardType, shown.rewardValue);
        if (PopupManager* popups = PopupManager::Instance()) popups->InsertDropItems(label->gameObject());
      });
  return index;
}

}  // namespace GameLogic
