#include "economy/Gacha.h"

#include <memory>

#include "engine/base/Random.h"
#include "foundation/tables/TableManager.h"
#include "foundation/ItemResultData.h"
#include "rewards/RewardDropData.h"
#include "stages/StageManager.h"
#include "ui/Popup_SleepMode.h"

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
  auto result = std::make_shared<ItemResultData>(static_cast<Dev::RewardType>(box->luckReward.front().type),
                                                 engine::BigDouble(box->luckReward.front().count));
  if (Popup_SleepMode* sleep = Popup_SleepMode::Instance()) sleep->Init(*result);
  if (result->rewardType != Dev::RewardType::CatItem) RewardDropData::ProcessReward(*result);
  return index;
}
