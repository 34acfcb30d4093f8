/*
 * Runs the life of objects and their components: creation, activation, destruction, and searches
 * by class or name. Attach files a component under its class and activates it if the object is
 * active; PropagateActive carries activation changes down the tree through ActivateComponent and
 * DeactivateComponent. Callbacks can re-enter nearly every step, so flags are set before a
 * callback runs and checked again after it. Destroy only queues a request with the Runtime, while
 * DestroyNow and DestroyComponentNow do the teardown.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <deque>
#include <typeindex>
#include <unordered_map>

#include "engine/core/LiveObjects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
// Bumped whenever a component joins an object or an object becomes active in the hierarchy: the two ways
// a search of the scenes can start finding what it missed (besides the hierarchy changes Transform counts).
uint64_t contentsCounter = 1;

// ---- components filed by class (LiveObjects.h)
}  // namespace
struct detail::ClassFile {
  std::vector<Component*> members;  // unordered: a search sorts what it finds
};
namespace {
using detail::ClassFile;
// One file per exact class, found by type when filing and by address when unfiling. Files are not
// removed when they empty, so queries can keep pointers to them.
struct LiveFiles {
  std::deque<ClassFile> files;  // stable addresses, creation order
  std::unordered_map<std::type_index, ClassFile*> byClass;
  std::unordered_map<const Component*, ClassFile*> fileOf;
  uint64_t firstMembers = 0;  // files that went from empty to holding a member: undecided ones to look at again
};
LiveFiles& Live() {
  static LiveFiles* live = new LiveFiles;  // never destroyed: components may outlive static destruction
  return *live;
}

void File(Component* c) {
  LiveFiles& live = Live();
  // typeid gives the dynamic class, so a derived component is filed under its own class, not its
  // base.
  ClassFile*& file = live.byClass[std::type_index(typeid(*c))];
  if (!file) file = &live.files.emplace_back();
  if (file->members.empty()) ++live.firstMembers;
  file->members.push_back(c);
  live.fileOf[c] = file;
}

void Unfile(const Component* c) {
  LiveFiles& live = Live();
  // Looked up by address because ~Component also comes here, and by then typeid would report plain
  // Component. A second call finds nothing and returns, as does one for a transform, which is not
  // filed.
  auto it = live.fileOf.find(c);
  if (it == live.fileOf.end()) return;
  std::vector<Component*>& members = it->second->members;
  auto at = std::find(members.begin(), members.end(), c);
  if (at != members.end()) {
    *at = members.back();
    members.pop_back();
  }
  live.fileOf.erase(it);
}

// Where a search of the scenes meets the object: scene, root and child positions, so that comparing two
// paths orders objects as the depth-first walk does (an object before its children).
bool SearchPath(const GameObject& go, const std::vector<Scene*>& scenes, std::vector<uint32_t>& path) {
  path.clear();
  const Transform* t = &go.transform();
  for (const Transform* p = t->parent(); p; t = p, p = p->parent()) {
    const auto& siblings = p->children();
    path.push_back(static_cast<uint32_t>(std::find(siblings.begin(), siblings.end(), t) - siblings.begin()) + 1);
  }
  const Scene* scene = go.scene();
  const auto s = std::find(scenes.begin(), scenes.end(), scene);
  if (s == scenes.end()) return false;
  const auto& roots = scene->rootObjects();
  const auto r = std::find(roots.begin(), roots.end(), t->gameObject());
  if (r == roots.end()) return false;
  path.push_back(static_cast<uint32_t>(r - roots.begin()));
  path.push_back(static_cast<uint32_t>(s - scenes.begin()));
  // Collected from the leaf up, so it is reversed to lead with the scene. The third child of the
  // second root in the first scene becomes {0, 1, 3}; its parent {0, 1} is a prefix and sorts
  // first.
  std::reverse(path.begin(), path.end());
  return true;
}
}  // namespace

// Finds every filed component the query accepts, in scene walk order. All members of a file share
// one class, so testing the front member settles the file for this query for good; later calls
// look only at new files and undecided ones.
std::vector<Component*> detail::LiveComponentsOfClass(ClassQuery& q, bool includeInactive) {
  LiveFiles& live = Live();
  auto classify = [&](size_t index) {
    const ClassFile& file = live.files[index];
    // An empty file has no member to test, so it stays undecided until firstMembers shows that
    // some file has gained one.
    if (file.members.empty()) return false;
    if (q.is(file.members.front())) q.match.push_back(&file);
    return true;
  };
  if (q.undecidedCheckedAt != live.firstMembers) {
    std::erase_if(q.undecided, classify);
    q.undecidedCheckedAt = live.firstMembers;
  }
  for (; q.filesSeen < live.files.size(); ++q.filesSeen)
    if (!classify(q.filesSeen)) q.undecided.push_back(q.filesSeen);

  struct Found {
    Component* c;
    std::vector<uint32_t> path;
  };
  std::vector<Found> found;
  std::vector<Scene*> scenes;
  for (const ClassFile* file : q.match)
    for (Component* c : file->members) {
      const GameObject* go = c->gameObject();
      if (!go || (!includeInactive && !go->activeInHierarchy())) continue;
      if (scenes.empty()) scenes = SceneManager::loadedScenes();
      Found f{c, {}};
      if (SearchPath(*go, scenes, f.path)) found.push_back(std::move(f));
    }
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    if (a.path != b.path) return a.path < b.path;
    if (a.c->gameObject() != b.c->gameObject()) return a.c->gameObject() < b.c->gameObject();
    // Two on one object: in the order they were attached.
    const std::vector<Component*> all = a.c->gameObject()->GetComponents<Component>();
    return std::find(all.begin(), all.end(), a.c) < std::find(all.begin(), all.end(), b.c);
  });
  std::vector<Component*> out;
  out.reserve(found.size());
  for (const Found& f : found) out.push_back(f.c);
  return out;
}

void detail::UnfileComponent(const Component* c) { Unfile(c); }

// Removing a component changes none of these three values, so an equal stamp does not show that an
// earlier find is still alive.
detail::SceneSearchStamp detail::CurrentSceneSearchStamp() {
  return {Runtime::current(), Transform::hierarchyVersion(), contentsCounter};
}

void GameObject::Init(std::unique_ptr<Transform> transform, Transform* parent) {
  transform_ = transform.get();
  transform->gameObject_ = this;
  // The transform bypasses Attach. It is marked awake here and skipped by the activate and
  // deactivate steps, so it gets none of those callbacks.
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
  // Filed before activation, so a search made inside Awake or OnEnable already finds it. On an
  // inactive object Awake waits for the first activation.
  File(raw);
  ++contentsCounter;
  if (activeInHierarchy_) ActivateComponent(raw);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  Transform* p = transform_->parent();
  bool parentActive = p ? p->gameObject()->activeInHierarchy() : true;
  Transform::BumpHierarchy();
  // An object is active only if it and all its ancestors are; under an inactive parent this call
  // changes nothing.
  PropagateActive(parentActive && active);
  transform_->OnActiveSelfChanged();
}

void GameObject::PropagateActive(bool active) {
  if (activeInHierarchy_ == active) return;
  activeInHierarchy_ = active;
  if (active) ++contentsCounter;
  // Callbacks may add components or children: walk what was there when the change began.
  size_t n = components_.size();
  // Components added by a callback lie beyond n; Attach has already activated them if the object
  // is active. The second bound covers removals.
  for (size_t i = 0; i < n && i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (active)
      ActivateComponent(c);
    else
      DeactivateComponent(c, true);
    if (activeInHierarchy_ != active) return;  // a callback flipped it back; that call finished the job
  }
  // Copied because callbacks may reparent children while the loop runs; one that has moved away is
  // skipped, as its new parent now decides its state.
  std::vector<Transform*> children = transform_->children();
  for (Transform* child : children) {
    GameObject* go = child->gameObject();
    if (child->parent() != transform_) continue;
    go->PropagateActive(active && go->activeSelf_);
  }
}

// Order is Awake once, then OnEnable, then the frame loop. A disabled component still gets Awake,
// but the rest waits until it is enabled.
void GameObject::ActivateComponent(Component* c) {
  if (c->destroying_ || c == transform_) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    // Awake may have deactivated the object; OnEnable then waits for the next activation.
    if (!activeInHierarchy_) return;
  }
  if (c->enabled_ && !c->enabledCalled_) {
    c->enabledCalled_ = true;
    c->OnEnable();
    // Checked again because OnEnable may have disabled the component or deactivated the object.
    if (c->enabled_ && c->enabledCalled_ && activeInHierarchy_) Runtime::current()->Enlist(c);
  }
}

void GameObject::DeactivateComponent(Component* c, bool stopRoutines) {
  if (c == transform_) return;
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    // Leaves the frame loop before OnDisable runs. OnDisable is called only if OnEnable was, which
    // keeps the two paired.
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
  // Set first, so a nested call or a SetActive from a callback returns at once.
  destroyed_ = true;
  pendingDestroy_ = true;
  // Children first, so a parent's OnDestroy never sees half of its subtree.
  std::vector<Transform*> children = transform_->children();
  for (Transform* child : children) child->gameObject()->DestroyNow();
  if (activeInHierarchy_) {
    // Cleared before the callbacks, so a component attached during teardown is not activated.
    activeInHierarchy_ = false;
    for (size_t i = 0; i < components_.size(); ++i) DeactivateComponent(components_[i].get(), false);
  }
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    c->StopAllCoroutines();
    // A component that never woke gets no OnDestroy. The transform is marked awake from the start,
    // so it has to be excluded by name.
    if (c->awoken_ && c != transform_ && !c->destroying_) {
      c->destroying_ = true;
      // Unfiled before OnDestroy, so searches made from the callback no longer return it.
      Unfile(c);
      c->OnDestroy();
    }
    c->destroying_ = true;
    Unfile(c);
  }
  for (auto& c : components_) c->StopAllCoroutines();  // OnDestroy may have started one
  if (Transform* p = transform_->parent_) {
    std::erase(p->children_, transform_);
    Transform::BumpHierarchy();
    // A parent that is itself being destroyed is not told about the change.
    if (!p->gameObject()->destroyed_) p->OnHierarchyChanged();
  } else if (scene_) {
    scene_->RemoveRoot(this);
    Transform::BumpHierarchy();
  }
  transform_->parent_ = nullptr;
  // Frees the components through their owning pointers too; nothing may touch this object
  // afterwards.
  delete this;
}

void GameObject::DestroyComponentNow(Component* c) {
  if (c->destroying_) return;
  DeactivateComponent(c, true);
  c->destroying_ = true;
  Unfile(c);
  if (c->awoken_) c->OnDestroy();
  c->StopAllCoroutines();
  // Searched only after the callbacks, since they may have changed the list. Erasing frees the
  // component, so c is dangling from here on.
  auto it = std::find_if(components_.begin(), components_.end(), [c](const auto& p) { return p.get() == c; });
  if (it != components_.end()) components_.erase(it);
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  // Only a root can move between scenes, so a child is detached from its parent first.
  if (obj->transform_->parent()) obj->transform_->SetParent(nullptr, true);
  Scene* persistent = Runtime::current()->persistentScene();
  if (obj->scene_ == persistent) return;
  obj->scene_->RemoveRoot(obj);
  obj->scene_ = persistent;
  persistent->AddRoot(obj);
  // Each object stores its own scene, so the whole subtree must be updated, inactive objects
  // included.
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
    // Roots and children are pushed in reverse so the stack pops them in order, giving a
    // depth-first walk with parents first.
    std::vector<GameObject*> stack(s->rootObjects().rbegin(), s->rootObjects().rend());
    while (!stack.empty()) {
      GameObject* go = stack.back();
      stack.pop_back();
      // Nothing below an inactive object can be active, so its subtree is dropped whole. A match
      // awaiting destruction is passed over, but its children are still searched.
      if (!go->activeInHierarchy_) continue;
      if (go->name_ == name && !go->pendingDestroy_) return go;
      const auto& ch = go->transform_->children();
      for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
    }
  }
  return nullptr;
}

}  // namespace engine
