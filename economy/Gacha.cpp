#include "economy/Gacha.h"

#include <algorithm>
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
#include "growth/UpgradeManager.h"
#include "pets/PetManager.h"
#include "rewards/PetDataJson.h"
#include "rewards/RewardDropData.h"
#include "server/ChatUtil.h"
#include "stages/StageManager.h"
#include "ui/CanvasSystem.h"
#include "ui/PopupManager.h"
#include "ui/Popup_SleepMode.h"

namespace GameLogic {

namespace {
// The artifact types of one kind whose level is below `cap`, in type order, with each type's stone.
struct StoneCandidates {
  std::vector<int> types;
  std::vector<Dev::RewardType> stones;
};

template <class Records, class Table>
StoneCandidates Below(const Records& records, const Table* table, int cap) {
  StoneCandidates out;
  const auto* sheet = table && !table->sheets.empty() ? &table->sheets[0] : nullptr;
  for (const auto& record : records) {
    if (record.Lv() >= cap) continue;
    const auto* row = sheet ? sheet->TryGetParam(record.statType) : nullptr;
    out.types.push_back(record.statType);
    out.stones.push_back(row ? static_cast<Dev::RewardType>(row->currencyType) : Dev::RewardType::None);
  }
  return out;
}

StoneCandidates CandidatesOf(Dev::GachaType kind) {
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  const TableManager* tables = TableManager::Instance();
  if (!upgrades) return {};
  if (kind == Dev::GachaType::Artifact)
    return Below(upgrades->ArtfactsDatas(), tables ? tables->entityArtifacts.get() : nullptr, Gacha::kArtifactCap);
  return Below(upgrades->TranscendentArtifactsDatas(), tables ? tables->entityTranscendentArtifacts.get() : nullptr,
               Gacha::kTranscendentArtifactCap);
}

// The stone draw both artifact kinds share: evenly among the candidates, one stone each into the wallet.
void DrawStones(Dev::GachaType kind, int count, const std::function<void(Gacha::IndexQueue&)>& callback) {
  const StoneCandidates candidates = CandidatesOf(kind);
  if (candidates.types.empty()) return;
  WeightedRandomizer<int> picker;
  const double weight = 1.0 / static_cast<double>(candidates.types.size());
  for (size_t j = 0; j < candidates.types.size(); ++j) picker.AddOrUpdateWeight(static_cast<int>(j), weight);
  Gacha::IndexQueue drawn;
  for (int i = 0; i < count; ++i) {
    const auto j = static_cast<size_t>(picker.GetNext());
    if (candidates.stones[j] != Dev::RewardType::None) {
      ItemResultData stone(candidates.stones[j], BigDouble(1));
      RewardDropData::ProcessReward(stone);
    } else {
      engine::Log::Error("ArtifactInit: artifact type " + std::to_string(candidates.types[j]) + " has no stone");
    }
    if (kind == Dev::GachaType::TranscendentArtifacts)
      MissionUtil::IncreaseMissionCount(Dev::MissionType::GachaDataArtifacts_Count, 1);
    drawn.push(candidates.types[j]);
  }
  if (callback) callback(drawn);
}
}  // namespace

void Gacha::ArtifactInit(int count, const std::function<void(IndexQueue&)>& callback) {
  DrawStones(Dev::GachaType::Artifact, count, callback);
}

void Gacha::TranscendentInit(int count, const std::function<void(IndexQueue&)>& callback) {
  DrawStones(Dev::GachaType::TranscendentArtifacts, count, callback);
}

bool Gacha::CanDraw(Dev::GachaType kind) {
  return kind == Dev::GachaType::Pet || !CandidatesOf(kind).types.empty();
}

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

int Gacha::LuckyBoxInit(float per, const std::vector<float>& probability, int luckBoxNum) {
  if (engine::Random::Global().Range(0.0f, 100.0f) > per) return -1;
  const int index = DrawIndex(probability);
  if (index < 0) return -1;
  const TableManager* tables = TableManager::Instance();
  StageManager* stages = StageManager::Instance();
  if (!tables || !tables->entityLuck) return index;
  if (luckBoxNum < 0) {
    const int stage = stages ? stages->GetStage(Dev::StageType::Normal) : 1;
    const Entity_Stage::Param* row = tables->entityStage ? tables->entityStage->TryRow(0, stage) : nullptr;
    if (!row) return index;
    luckBoxNum = row->luckBoxNum;
  }
  const Entity_Luck::Param* box = tables->entityLuck->TryRow(luckBoxNum, index);
  if (!box || box->luckReward.empty()) return index;
  const auto type = static_cast<Dev::RewardType>(box->luckReward.front().type);
  std::optional<ItemResultData> result;
  if (type == Dev::RewardType::CatItem) {
    result = LuckyBoxCatInit(luckBoxNum);  // granted by the draw: the box counts what it gave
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

void Gacha::IdleLuckyBoxInit(float per, int count, const std::vector<float>& probability,
                             const std::function<void(IndexQueue&)>& callback) {
  int hits = 0;
  for (int i = 0; i < count; ++i) hits += engine::Random::Global().Range(0.0f, 100.0f) <= per ? 1 : 0;
  hits = std::max(hits, 1);
  WeightedRandomizer<int> picker;
  for (size_t i = 0; i < probability.size(); ++i) picker.AddOrUpdateWeight(static_cast<int>(i), probability[i]);
  IndexQueue drawn;
  for (int i = 0; i < hits; ++i) drawn.push(picker.GetNext());
  if (callback) callback(drawn);
}

void Gacha::PetOptionInit(const std::function<void(int)>& callback) {
  const TableManager* tables = TableManager::Instance();
  const auto* options = tables ? tables->entityPetOptionItem.get() : nullptr;
  if (!options || options->sheets.empty()) return;
  std::vector<float> weights;
  for (const auto& row : options->sheets[0].list) weights.push_back(static_cast<float>(row.gachaProbability));
  const int row = DrawIndex(weights);
  if (row >= 0 && callback) callback(row);
}

}  // namespace GameLogic
