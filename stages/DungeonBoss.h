#pragma once
// The one boss of a dungeon run: made from its monster base at its place, given the dungeon's stage and
// shown once the base has handed it over. Without a boss the run simply runs out its time.

#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "foundation/ObjectCreator.h"
#include "stages/StageManager.h"

// `onMissing` runs when the base hands over no object.
template <class M>
engine::Routine SpawnDungeonBoss(Dev::MonsterType type, Dev::StageType stage, engine::Vector3 at,
                                 std::function<void()> onMissing = {}) {
  auto object = std::make_shared<engine::Ref<engine::GameObject>>();
  std::function<void(engine::GameObject*)> onObject = [object, onMissing](engine::GameObject* go) {
    if (go)
      *object = go;
    else if (onMissing)
      onMissing();
  };
  std::function<void(M*)> onMonster = [type, stage](M* boss) {
    StageManager* stages = StageManager::Instance();
    boss->stageNum = stages ? stages->GetStage(stage) : 1;
    boss->Init(type, stage);
  };
  engine::Routine create = ObjectCreator::CreateMonsterBase<M>(type, nullptr, engine::Vector3::zero(), at,
                                                               engine::Vector3::one(), onObject, onMonster);
  co_await create;
  auto ready = engine::WaitUntil([object] { return object->get() != nullptr; });  // named: outlives the wait
  co_await ready;
  if (engine::GameObject* go = object->get()) go->SetActive(true);
}
