#pragma once
// Every object that shows up during play is made here by a text key: taken idle from the pools, or made new
// on a miss, then named after the key (which is what sends it back to the right pool), placed under a parent
// and handed to a callback. Placement: the parent is set keeping the world position (the scene root when
// there is none), then the local position and local scale.
//
//   ObjectCreator::CreateUiWithAction<Popup_Reward>("Popup_Reward", CanvasSystem::Instance()->canvas.get(),
//       Vector3::zero(), Vector3::one(), [&](Popup_Reward* p) { p->Init(reward); });
//   StartCoroutine(ObjectCreator::CreateMonsterBase<Monster_Normal>(MonsterType::Normal, nullptr, {}, pos,
//       Vector3::one(), onObject, onMonster));
//
// The routines run on the caller's object (or the routine host) and stop with it; they hand objects over
// inactive, except monster bases and cat actors, so the caller finishes its set-up before showing them.
//
// Sections: synchronous creation, asynchronous creation, sound

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "foundation/DebugUtil.h"
#include "foundation/Dev.h"
#include "foundation/KeyUtil.h"
#include "foundation/PoolingSystem.h"

class FxManager;

class ObjectCreator {
 public:
  template <class T>
  using Action = std::function<void(T*)>;
  using ObjectCallback = std::function<void(engine::GameObject*)>;  // the object, or none on failure

  // ---- synchronous creation (none and no callback for a name neither pooled nor a template)
  template <class T>  // a screen object from the UI pool; onAction gets its T (or the object for GameObject)
  static engine::GameObject* CreateUiWithAction(std::string_view name, engine::Transform* targetTransform,
                                                engine::Vector3 pos, engine::Vector3 scale, Action<T> onAction = {});
  template <class T>  // the same from the general pool
  static engine::GameObject* CreateWithAction(std::string_view name, engine::Transform* targetTransform,
                                              engine::Vector3 pos, engine::Vector3 scale, Action<T> onAction = {});
  static void FxCreatorFromString(std::string_view name, engine::Transform* targetTransform, engine::Vector3 pos,
                                  engine::Vector3 scale);  // an effect, shown at once

  // ---- asynchronous creation
  // An object by asset key, turned like `rotate` (no rotation without one), handed over inactive.
  static engine::Routine CreatorFromStringReturnGoCoroutine(std::string keyName,
                                                            engine::Ref<engine::Transform> targetTransform,
                                                            engine::Ref<engine::Transform> rotate, engine::Vector3 pos,
                                                            engine::Vector3 scale, ObjectCallback callback);
  // The effect of that kind the settings name, after the kind's delay, offset by the settings; inactive.
  static engine::Routine FxCreatorFromStringReturnGoCoroutine(engine::Ref<FxManager> fxManager,
                                                              Dev::PetFxType petFxType,
                                                              engine::Ref<engine::Transform> targetTransform,
                                                              engine::Ref<engine::Transform> rotate,
                                                              engine::Vector3 pos, engine::Vector3 scale,
                                                              ObjectCallback callback);
  // A monster base of that type, turned by Euler degrees and active; onAction gets its T a frame later.
  template <class T>
  static engine::Routine CreateMonsterBase(Dev::MonsterType monsterType, engine::Ref<engine::Transform> targetTransform,
                                           engine::Vector3 eulerRotate, engine::Vector3 pos, engine::Vector3 scale,
                                           ObjectCallback callback, Action<T> onAction = {});
  // A monster model by key with a local rotation of Euler degrees, inactive (mobNum, vector3 and scale unread).
  static engine::Routine CreateMonster3DModel(int mobNum, Dev::MonsterType monsterType, std::string keyName,
                                              engine::Ref<engine::Transform> targetTransform, engine::Vector3 vector3,
                                              engine::Vector3 eulerRotate, engine::Vector3 pos, engine::Vector3 scale,
                                              ObjectCallback callback);
  // A cat actor's body (never pooled), active; co_await it for the object or none.
  static engine::Task<engine::GameObject*> PetCreatorFromStringReturnGo(std::string name,
                                                                        engine::Ref<engine::Transform> targetTransform,
                                                                        engine::Vector3 pos, engine::Vector3 scale);

  // ---- sound
  // One of the names at random, after delayTime, at volume 0.5, when the sound-effect switch is on; a clip
  // is loaded by address once and played from the cache after that.
  static void PlaySound(std::vector<std::string> soundNames, float delayTime);
  // The interface shell's side of it, filled by the shell's own code as the program starts (nothing plays
  // while empty): the sound-effect switch and the routine that plays a clip by address at a volume.
  static inline bool (*sfxSwitchOn)() = nullptr;
  static inline engine::Routine (*playSfxAddress)(std::string address, float volume) = nullptr;

  // Names `go` after the key and places it (see above); the rotation is left alone.
  static void Place(engine::GameObject& go, std::string_view key, engine::Transform* parent, engine::Vector3 pos,
                    engine::Vector3 scale);

 private:
  template <class T>
  static void Hand(engine::GameObject* go, const Action<T>& onAction);
  template <class T>
  static engine::GameObject* CreateActive(engine::GameObject* go, std::string_view name,
                                          engine::Transform* targetTransform, engine::Vector3 pos,
                                          engine::Vector3 scale, const Action<T>& onAction);
  static std::string TypeName(const std::type_info& type);
  static engine::Routine IePlaySound(std::vector<std::string> soundNames, float delayTime);
};

// ---- template bodies

template <class T>
void ObjectCreator::Hand(engine::GameObject* go, const Action<T>& onAction) {
  if (!onAction) return;
  if constexpr (std::is_same_v<T, engine::GameObject>) {
    onAction(go);
  } else if (T* component = go->GetComponent<T>()) {
    onAction(component);
  } else {
    DebugUtil::DebugText(go->name() + " has no " + TypeName(typeid(T)) + " component", DebugUtil::LogType::Error);
  }
}

template <class T>
engine::GameObject* ObjectCreator::CreateActive(engine::GameObject* go, std::string_view name,
                                                engine::Transform* targetTransform, engine::Vector3 pos,
                                                engine::Vector3 scale, const Action<T>& onAction) {
  if (!go) return nullptr;
  Place(*go, name, targetTransform, pos, scale);
  go->SetActive(true);
  Hand(go, onAction);
  return go;
}

template <class T>
engine::GameObject* ObjectCreator::CreateUiWithAction(std::string_view name, engine::Transform* targetTransform,
                                                      engine::Vector3 pos, engine::Vector3 scale, Action<T> onAction) {
  PoolingSystem* pools = PoolingSystem::Instance();
  return CreateActive(pools ? pools->UiInstantiate(name) : nullptr, name, targetTransform, pos, scale, onAction);
}

template <class T>
engine::GameObject* ObjectCreator::CreateWithAction(std::string_view name, engine::Transform* targetTransform,
                                                    engine::Vector3 pos, engine::Vector3 scale, Action<T> onAction) {
  PoolingSystem* pools = PoolingSystem::Instance();
  return CreateActive(pools ? pools->GameObjectsInstantiate(name) : nullptr, name, targetTransform, pos, scale,
                      onAction);
}

template <class T>
engine::Routine ObjectCreator::CreateMonsterBase(Dev::MonsterType monsterType,
                                                 engine::Ref<engine::Transform> targetTransform,
                                                 engine::Vector3 eulerRotate, engine::Vector3 pos,
                                                 engine::Vector3 scale, ObjectCallback callback, Action<T> onAction) {
  const std::string& key = KeyUtil::GetMonsterKey(monsterType);
  PoolingSystem* pools = PoolingSystem::Instance();
  if (key.empty() || !pools) {
    DebugUtil::DebugText("ObjectCreator: no monster base for this type", DebugUtil::LogType::Error);
    if (callback) callback(nullptr);
    co_return;
  }
  auto result = std::make_shared<std::pair<bool, engine::Ref<engine::GameObject>>>(false, nullptr);
  pools->CreateMonsterBase(monsterType, [result](engine::GameObject* go) { *result = {true, go}; });
  while (!result->first) co_await engine::WaitForEndOfFrame{};
  engine::GameObject* go = result->second.get();
  if (!go) {
    DebugUtil::DebugText("ObjectCreator: failed to load " + key, DebugUtil::LogType::Error);
    if (callback) callback(nullptr);
    co_return;
  }
  Place(*go, key, targetTransform.get(), pos, scale);
  go->transform().SetRotation(engine::Quaternion::Euler(eulerRotate));
  go->SetActive(true);
  if (callback) callback(go);
  co_await engine::WaitForNextFrame{};
  if (onAction)
    if (engine::GameObject* still = result->second.get()) Hand(still, onAction);
}
