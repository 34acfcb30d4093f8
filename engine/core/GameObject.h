#pragma once
// A named object in a scene: a Transform, a list of components, a tag, a layer and an active flag.
// Creation returns a pointer valid for now; keep a Ref<GameObject> to hold on to it across frames.
// Destroy is deferred to the end of the frame.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  // A new active object under `parent`, or a root of the scene being built (else the active scene).
  template <class TransformT = Transform>
  static GameObject* Create(std::string name, Transform* parent = nullptr) {
    auto* go = new GameObject(std::move(name));
    go->Init(std::make_unique<TransformT>(), parent);
    return go;
  }
  static void Destroy(GameObject* obj, float delay = 0);    // at the end of the frame (or after delay)
  static void Destroy(Component* component, float delay = 0);
  static void DontDestroyOnLoad(GameObject* obj);          // moves the root into the persistent scene
  static GameObject* Find(std::string_view name);          // active objects in loaded scenes

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  Transform& transform() const { return *transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool isDestroying() const { return pendingDestroy_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T> && !std::is_base_of_v<Transform, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c), CallbackMaskOf<T>());
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;  // self first, then depth-first
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;                                 // self first, then upwards
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  ~GameObject() override;

 private:
  friend class Runtime;
  friend class Transform;
  friend class Scene;
  friend class SceneManager;
  explicit GameObject(std::string name) : name_(std::move(name)) {}
  void Init(std::unique_ptr<Transform> transform, Transform* parent);
  void Attach(std::unique_ptr<Component> c, uint8_t callbacks);
  void PropagateActive(bool active);
  void ActivateComponent(Component* c);
  void DeactivateComponent(Component* c, bool stopRoutines);
  void DestroyNow();
  void DestroyComponentNow(Component* c);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool pendingDestroy_ = false;
  bool destroyed_ = false;
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

// ---- template bodies

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) {
      out.push_back(t);
      if (firstOnly) return;
    }
  for (Transform* child : transform_->children()) {
    child->gameObject()->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}
template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}
template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (T* found = t->gameObject()->GetComponent<T>()) return found;
  return nullptr;
}

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

}  // namespace engine

#include "engine/core/Scene.h"

namespace engine {

namespace detail {
// What a search of the loaded scenes depends on: the runtime, its hierarchy (objects created, moved,
// activated or destroyed) and the components attached. While the stamp stays the same, a search that found
// nothing finds nothing again.
struct SceneSearchStamp {
  const void* runtime = nullptr;
  uint64_t hierarchy = 0;
  uint64_t contents = 0;
  bool operator==(const SceneSearchStamp&) const = default;
};
SceneSearchStamp CurrentSceneSearchStamp();
}  // namespace detail

// The first component of type T in the loaded scenes (active objects only unless asked).
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  // Routines poll for managers a scene may not have, every frame: a miss is remembered until the scene
  // changes, so those polls do not walk the whole scene each time.
  static thread_local detail::SceneSearchStamp missed[2];
  const detail::SceneSearchStamp stamp = detail::CurrentSceneSearchStamp();
  if (missed[includeInactive] == stamp) return nullptr;
  for (Scene* s : SceneManager::loadedScenes())
    for (GameObject* root : s->rootObjects())
      if (root->activeInHierarchy() || includeInactive)
        if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
  missed[includeInactive] = stamp;
  return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (Scene* s : SceneManager::loadedScenes())
    for (GameObject* root : s->rootObjects()) {
      auto found = root->GetComponentsInChildren<T>(includeInactive);
      out.insert(out.end(), found.begin(), found.end());
    }
  return out;
}

}  // namespace engine
