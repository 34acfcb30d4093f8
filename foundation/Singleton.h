#pragma once
// The scene-singleton base of the game's managers and single screens.
//
//   class GoodsManager : public Singleton<GoodsManager> {
//    public:
//     void Awake() override { StartCoroutine(IeInit()); }   // a manager's own creation step
//   };
//   if (auto* goods = GoodsManager::Instance()) ...          // none outside "Login" when not in the scene
//
// Instance(): the cached instance while its object lives; else the first active object in the loaded scenes
// carrying a T (cached); else, only while the active scene is "Login", a new object with a T. In any other
// scene a missing manager stays missing. An instance whose object was destroyed reads as absent, so a scene
// change makes the next call search again.

#include <string>
#include <typeinfo>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

class SingletonBase : public engine::Component {
 public:
  void OnApplicationPause(bool paused) override;  // reapplies the orientation settings, paused or resumed
  void GameStart();                               // starts the first stage (called through Admin.GameStart)

  // Starts the first-stage flow on the scene's stage flow; false when there is none. The flow's own code
  // fills it as the program starts, so the base knows no stage code.
  static inline bool (*startFirstStageFlow)() = nullptr;

 protected:
  static bool ActiveSceneIsLogin();
  static std::string TypeName(const std::type_info& type);  // readable class name for a created object
};

template <class T>
class Singleton : public SingletonBase {
 public:
  static T* Instance();  // see above; may be none

  // The creation step: caches this object (the newest instance wins while the game plays). Managers that
  // override Awake to start their init routine are found by the search of Instance instead.
  void Awake() override;

 private:
  static inline engine::Ref<T> _instance;
  static inline bool _isInitialized = false;  // set by the first creation step of a T; never reset
};

// ---- template bodies

template <class T>
T* Singleton<T>::Instance() {
  if (T* cached = _instance.get()) return cached;
  if (T* found = engine::FindObjectOfType<T>()) {
    _instance = found;
    return found;
  }
  if (ActiveSceneIsLogin()) {
    engine::GameObject* go = engine::GameObject::Create(TypeName(typeid(T)));
    _instance = go->template AddComponent<T>();
  }
  return _instance.get();
}

template <class T>
void Singleton<T>::Awake() {
  T* self = static_cast<T*>(this);
  if (!_isInitialized) {
    _isInitialized = true;
    _instance = self;
  }
  if (engine::Application::isPlaying()) _instance = self;
}
