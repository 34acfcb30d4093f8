#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
// Bumped whenever a component joins an object or an object becomes active in the hierarchy: the two ways
// a search of the scenes can start finding what it missed (besides the hierarchy changes Transform counts).
uint64_t contentsCounter = 1;
}  // namespace

detail::SceneSearchStamp detail::CurrentSceneSearchStamp() {
  return {Runtime::current(), Transform::hierarchyVersion(), contentsCounter};
}

void GameObject::Init(std::unique_ptr<Transform> transform, Transform* parent) {
  transform_ = transform.get();
  transform->gameObject_ = this;
  transform->awoken_ = true;
  components_.push_back(std::move(transform));
  Runtime* rt = Runtime::current();
  if (parent) {
    parent->children_.push_back(transform_);
    transform_->parent_ = parent;
    scene_ = parent->gameObject()->scene();
    Transform::BumpHierarchy();
    parent->OnHierarchyChanged();
    PropagateActive(parent->gameObject()->activeInHierarchy());
  } else {
    scene_ = rt->buildTarget();
    scene_->AddRoot(this);
    Transform::BumpHierarchy();
    PropagateActive(true);
  }
}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> c, uint8_t callbacks) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  raw->callbacks_ = callbacks;
  components_.push_back(std::move(c));
  ++contentsCounter;
  if (activeInHierarchy_) ActivateComponent(raw);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  Transform* p = transform_->parent();
  bool parentActive = p ? p->gameObject()->activeInHierarchy() : true;
  Transform::BumpHierarchy();
  PropagateActive(parentActive && active);
}

void GameObject::PropagateActive(bool active) {
  if (activeInHierarchy_ == active) return;
  activeInHierarchy_ = active;
  if (active) ++contentsCounter;
  // Callbacks may add components or children: walk what was there when the change began.
  size_t n = components_.size();
  for (size_t i = 0; i < n && i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (active)
      ActivateComponent(c);
    else
      DeactivateComponent(c, true);
    if (activeInHierarchy_ != active) return;  // a callback flipped it back; that call finished the job
  }
  std::vector<Transform*> children = transform_->children();
  for (Transform* child : children) {
    GameObject* go = child->gameObject();
    if (child->parent() != transform_) continue;
    go->PropagateActive(active && go->activeSelf_);
  }
}

void GameObject::ActivateComponent(Component* c) {
  if (c->destroying_ || c == transform_) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    if (!activeInHierarchy_) return;
  }
  if (c->enabled_ && !c->enabledCalled_) {
    c->enabledCalled_ = true;
    c->OnEnable();
    if (c->enabled_ && c->enabledCalled_ && activeInHierarchy_) Runtime::current()->Enlist(c);
  }
}

void GameObject::DeactivateComponent(Component* c, bool stopRoutines) {
  if (c == transform_) return;
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    Runtime::current()->Delist(c);
    c->OnDisable();
  }
  if (stopRoutines) c->StopAllCoroutines();
}

void GameObject::Destroy(GameObject* obj, float delay) {
  if (obj && !obj->pendingDestroy_) Runtime::current()->MarkForDestroy(obj, delay);
}

void GameObject::Destroy(Component* component, float delay) {
  if (!component) return;
  if (auto* t = dynamic_cast<Transform*>(component)) {
    Destroy(t->gameObject(), delay);  // a transform goes with its object
    return;
  }
  Runtime::current()->MarkForDestroy(component, delay);
}

void GameObject::DestroyNow() {
  if (destroyed_) return;
  destroyed_ = true;
  pendingDestroy_ = true;
  // Children first, so a parent's OnDestroy never sees half of its subtree.
  std::vector<Transform*> children = transform_->children();
  for (Transform* child : children) child->gameObject()->DestroyNow();
  if (activeInHierarchy_) {
    activeInHierarchy_ = false;
    for (size_t i = 0; i < components_.size(); ++i) DeactivateComponent(components_[i].get(), false);
  }
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    c->StopAllCoroutines();
    if (c->awoken_ && c != transform_ && !c->destroying_) {
      c->destroying_ = true;
      c->OnDestroy();
    }
    c->destroying_ = true;
  }
  for (auto& c : components_) c->StopAllCoroutines();  // OnDestroy may have started one
  if (Transform* p = transform_->parent_) {
    std::erase(p->children_, transform_);
    Transform::BumpHierarchy();
    if (!p->gameObject()->destroyed_) p->OnHierarchyChanged();
  } else if (scene_) {
    scene_->RemoveRoot(this);
    Transform::BumpHierarchy();
  }
  transform_->parent_ = nullptr;
  delete this;
}

void GameObject::DestroyComponentNow(Component* c) {
  if (c->destroying_) return;
  DeactivateComponent(c, true);
  c->destroying_ = true;
  if (c->awoken_) c->OnDestroy();
  c->StopAllCoroutines();
  auto it = std::find_if(components_.begin(), components_.end(), [c](const auto& p) { return p.get() == c; });
  if (it != components_.end()) components_.erase(it);
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  if (obj->transform_->parent()) obj->transform_->SetParent(nullptr, true);
  Scene* persistent = Runtime::current()->persistentScene();
  if (obj->scene_ == persistent) return;
  obj->scene_->RemoveRoot(obj);
  obj->scene_ = persistent;
  persistent->AddRoot(obj);
  std::vector<Transform*> stack(obj->transform_->children().begin(), obj->transform_->children().end());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject()->scene_ = persistent;
    stack.insert(stack.end(), t->children().begin(), t->children().end());
  }
}

GameObject* GameObject::Find(std::string_view name) {
  for (Scene* s : SceneManager::loadedScenes()) {
    std::vector<GameObject*> stack(s->rootObjects().rbegin(), s->rootObjects().rend());
    while (!stack.empty()) {
      GameObject* go = stack.back();
      stack.pop_back();
      if (!go->activeInHierarchy_) continue;
      if (go->name_ == name && !go->pendingDestroy_) return go;
      const auto& ch = go->transform_->children();
      for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
    }
  }
  return nullptr;
}

}  // namespace engine
