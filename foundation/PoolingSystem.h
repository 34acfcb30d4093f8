#pragma once
// The object pools of the game scene. Objects never get destroyed when they leave the screen: Pooling puts
// them, inactive, into a group named after them (one empty object per name), and the next take of that name
// hands one out again. A miss makes a new object from the pool holder's templates (synchronous takes) or
// through the asset system by key (asynchronous takes, which end by calling back with the object or none).
// Monster bases wait per type in a first-in, first-out list.
//
// Sections: takes, asynchronous takes, queries, returns

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "foundation/Dev.h"
#include "foundation/Singleton.h"

class FxManager;
class Monster;
class PoolSO;

class PoolingSystem : public Singleton<PoolingSystem> {
 public:
  using ObjectCallback = std::function<void(engine::GameObject*)>;  // the object, or none on failure

  std::map<std::string, std::string> poolDic;                       // name to template; not read by the pools
  engine::Ref<engine::Transform> uiPoolTransform;                   // parent of the groups of screen objects
  std::map<Dev::MonsterType, std::deque<engine::Ref<engine::Transform>>> MonsterBaseTr;  // idle bases per type
  std::map<std::string, engine::Ref<engine::Transform>> _poolGroups;  // name to its group
  engine::Ref<engine::Transform> monsterBasePools;                  // where idle monster bases wait

  // ---- takes: an idle object of that name (inactive, still in its group) or a new instance of the holder's
  // template; none, with a debug text, for a name that is neither.
  engine::GameObject* GameObjectsInstantiate(std::string_view poolName);
  engine::GameObject* UiInstantiate(std::string_view poolName);  // a new one is made under the main canvas
  engine::GameObject* FxGameObjectsInstantiate(std::string_view poolName);
  engine::GameObject* PlayerGameObjectsInstantiate(std::string_view poolName);

  // ---- asynchronous takes, run as routines on this object
  void GameObjectsInstantiateCoroutine(std::string keyName, ObjectCallback callback);  // by asset key
  // The effect of that kind the settings name; a new one is named key + "_" + the kind.
  void PetFxGameObjectsInstantiateCoroutine(engine::Ref<FxManager> fxManager, Dev::PetFxType petFxType,
                                            ObjectCallback callback);
  void CreateMonsterBase(Dev::MonsterType monsterType, ObjectCallback callback);  // handed over active
  void CreateMonster3DModel(std::string keyName, Dev::MonsterType monsterType, ObjectCallback callback);
  // A new cat actor (never pooled), awaited by the caller: the object or none.
  static engine::Task<engine::GameObject*> PetGameObjectsInstantiate(std::string key);

  // ---- queries
  bool ContainsPoolGroup(std::string_view name) const;
  bool MonsterPoolCheck(Dev::MonsterType monsterType) const;  // that type has an idle base
  engine::Transform* FindChildTransform(std::string_view childName) const;  // a direct child of this object
  bool IsIdleInPool(const engine::GameObject* go) const;  // inactive and inside the group of its name

  // ---- returns
  void Pooling(engine::GameObject* target);  // deactivates it and puts it in the group of its name
  // Returns a monster's base to its type's list and its model to the model's group; false when the model
  // has no animator (the base is stored all the same) or an argument is missing.
  bool MonsterPooling(engine::GameObject* target, Dev::MonsterType monsterType, Monster* monster);
  void ResetMonsterPosition(engine::GameObject* target, Dev::MonsterType monsterType);  // stores the base

  // ---- what the pools ask of the folders above, filled by their own code as the program starts (none
  // while empty)
  static inline engine::Transform* (*uiCanvas)() = nullptr;  // the main canvas new screen objects go under
  // A monster's model object (its animator's: the monster's own, else the first among its children,
  // inactive ones included), which the monster then forgets; none when it wears no model.
  static inline engine::GameObject* (*detachMonsterModel)(Monster& monster) = nullptr;

 private:
  engine::GameObject* Take(std::string_view poolName, const std::map<std::string, std::string>* templates,
                           engine::Transform* parent, bool errorOnMiss);
  engine::GameObject* TakeIdle(std::string_view name, bool activate);
  engine::Transform* Group(std::string_view name) const;
  static const PoolSO* Holder();

  engine::Routine IeGameObjectsInstantiate(std::string keyName, ObjectCallback callback);
  engine::Routine IePetFxGameObjectsInstantiate(engine::Ref<FxManager> fxManager, Dev::PetFxType petFxType,
                                                ObjectCallback callback);
  engine::Routine IeCreateMonsterBase(Dev::MonsterType monsterType, ObjectCallback callback);
  engine::Routine IeCreateMonster3DModel(std::string keyName, ObjectCallback callback);
};
