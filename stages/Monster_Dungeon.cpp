#include "stages/Monster_Dungeon.h"

#include <algorithm>
#include <memory>

#include "combat/MonsterAttackManager.h"
#include "combat/MoveToTarget.h"
#include "engine/core/GameObject.h"
#include "foundation/CachedYields.h"
#include "foundation/DebugUtil.h"
#include "foundation/ObjectCreator.h"
#include "foundation/Pooling.h"
#include "stages/SpawnManager.h"

engine::Routine Monster_Dungeon::IeWearModel(std::string key, std::shared_ptr<bool> worn) {
  monsterName = key;
  if (!_3dAnimator) {
    auto model = std::make_shared<engine::Ref<engine::GameObject>>();
    std::function<void(engine::GameObject*)> callback = [model, key](engine::GameObject* go) {
      if (!go) return;
      go->SetName(key);
      *model = go;
    };
    engine::Routine create = ObjectCreator::CreateMonster3DModel(num, monsterType, key, &transform(),
                                                                 engine::Vector3::zero(), engine::Vector3{0, -90, 0},
                                                                 engine::Vector3::zero(), engine::Vector3::one(),
                                                                 callback);
    co_await create;
    engine::GameObject* go = model->get();
    if (!go) {
      DebugUtil::DebugText("몬스터 생성 실패.", DebugUtil::LogType::Error);
      co_return;
    }
    _3dAnimator = go->GetComponent<engine::Animator>();
    go->SetActive(true);
  }
  if (engine::Animator* animator = _3dAnimator.get()) {
    if (!MeshRenderer) MeshRenderer = animator->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
    if (worn) *worn = true;
  }
}

void Monster_Dungeon::RemoveFromLiveList() {
  SpawnManager* spawns = SpawnManager::Instance();
  if (!spawns) return;
  const engine::Ref<Monster> self(this);
  std::erase(spawns->monsters, self);
}

void Monster_Dungeon::StartAttackAndWalk() {
  if (MonsterAttackManager* attack = monsterAttackManager.get()) attack->Init();
  if (MoveToTarget* move = _moveToTarget.get()) move->Init();
}

engine::Routine Monster_Dungeon::IE_UpdateMonsterHpBarPosition() {
  while (true) {
    co_await CachedYields::EndOfFrame;
    if (monsterAniType == MonsterAniType::Die) {
      HandleMonsterDeath();
      co_return;
    }
    MoveMonsterHpBarToScreenPosition();
  }
}

void Monster_Dungeon::StageMove(const StageData&) {
  SetHpBarPooling();
  monsterAniType = MonsterAniType::Die;
  RemoveFromLiveList();
  Pooling();
}

void Monster_Dungeon::Pooling() {
  if (!gameObject()->activeInHierarchy()) return;
  SetHpBarPooling();
  StopAllCoroutines();
  if (::Pooling* link = pooling.get()) {
    if (!link->SetMonsterPooling(num, monsterType, this)) gameObject()->SetActive(false);
  } else {
    gameObject()->SetActive(false);
  }
}
