/*
 * Draws one kind and level per spawn and overwrites with them the hp, originhp and atk that the
 * inherited Init sets. The drawn level lives on in stageNum, which GetAtk reads, so IeSet3D has to
 * store it first. Without a stage manager or row the monster falls back to 1 HP and 0 attack.
 * IeWaitDeath fills the gap that the gold monster's IE_Die leaves between death motion and
 * removal.
 */
#include "stages/Monster_DungeonDefence.h"

#include <algorithm>

#include "combat/Monster_Normal.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/TextFormat.h"
#include "stages/StageManager.h"

namespace {
const Entity_Stage::Param* NormalRow(int level) {
  StageManager* stages = StageManager::Instance();
  return stages ? stages->StageRow(Dev::StageType::Normal, level) : nullptr;
}
}  // namespace

engine::Routine Monster_DungeonDefence::IeSet3D() {
  StageManager* stages = StageManager::Instance();
  const Entity_Stage::Param* row = stages ? stages->CurrentRow(Dev::StageType::DungeonDefence) : nullptr;
  std::string key;
  int level = 1;
  if (row) {
    const int kinds = static_cast<int>(std::min(row->monsterKey.size(), row->monsterLvWeights.size()));
    // Keys and levels are parallel lists, so an index counts only when both have it. Surplus
    // weights fold onto the last kind: with 3 kinds, a drawn 4 becomes 2. The inner max keeps the
    // clamp's bounds in order when there are no kinds.
    const int i = std::clamp(RandomMonsterIndexWithWeight(row->monsterWeights), 0, std::max(0, kinds - 1));
    if (kinds > 0) {
      key = row->monsterKey[static_cast<size_t>(i)];
      level = row->monsterLvWeights[static_cast<size_t>(i)];
    }
  }
  hp = GetHp(level);
  originhp = hp;
  // Has to precede GetAtk, which would otherwise read the row of the old stageNum.
  stageNum = level;
  atk = GetAtk();
  engine::Log::Info(engine::Format("선택된 몬스터: {0}, 스테이지: {1}", key, level));
  engine::Routine wear = IeWearModel(key, nullptr);  // a pooled monster keeps its model
  co_await wear;
}

engine::BigDouble Monster_DungeonDefence::GetHp(int level) {
  const Entity_Stage::Param* row = NormalRow(level);
  return engine::BigDouble(row ? row->mobHp : 1.0);
}

engine::BigDouble Monster_DungeonDefence::GetAtk() {
  const Entity_Stage::Param* row = NormalRow(stageNum);
  return engine::BigDouble(row ? row->mobAtk : 0.0);
}

int Monster_DungeonDefence::RandomMonsterIndexWithWeight(const std::vector<float>& weights) {
  if (weights.empty()) {
    engine::Log::Error("weights 배열이 비어있습니다.");
    return 0;
  }
  double total = 0;
  for (float w : weights) total += std::max(w, 0.0f);
  if (total <= 0) {
    engine::Log::Error("weights 배열의 총합이 0 이하입니다. 첫 번째 인덱스를 반환합니다.");
    return 0;
  }
  return IndexAtDraw(weights, engine::Random::Global().Value());
}

int Monster_DungeonDefence::IndexAtDraw(const std::vector<float>& weights, float r) {
  double total = 0;
  for (float w : weights) total += std::max(w, 0.0f);
  // Weights 1, 3, 6 and r 0.35 give a target of 3.5; the running sums 1, 4 reach it at index 1.
  const double target = total * r;
  double sum = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    sum += std::max(weights[i], 0.0f);
    if (sum >= target) return static_cast<int>(i);
  }
  // Serves an empty list, or an r above 1 whose target no sum reaches.
  return std::max(0, static_cast<int>(weights.size()) - 1);
}

engine::Routine Monster_DungeonDefence::IeWaitDeath() {
  engine::Routine wait = Monster_Normal::IeWaitDeathClip(_3dAnimator, 0.9f);
  co_await wait;
}

engine::Routine MonsterAttack_Defence::IeInit() {
  engine::Routine base = MonsterAttackManager::IeInit();
  co_await base;
  auto known = engine::WaitUntil([this] { return monster.get() != nullptr; });
  co_await known;
  // Written after the base routine has finished, so this pause replaces whatever value that left.
  if (Monster* m = monster.get()) m->waitAttackTime = kWaitAttackTime;
}
