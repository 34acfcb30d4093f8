/*
 * Queues scene loads and unloads and carries them out at one point of the frame, when
 * Runtime::Tick calls Process. Process handles immediate loads first, then unloads, then advances
 * the asynchronous loads. Build creates a scene and runs the builder registered under its name,
 * and UnloadNow destroys a scene's objects on the spot. The queues, the scene list and the active
 * scene live in the current Runtime, so one must exist before most of these calls; registering
 * builders does not need it.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <map>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
// A function-local static is constructed on first use, so builders can be registered during static
// initialisation of other source files. std::less<> allows lookup by string_view without building
// a string.
std::map<std::string, SceneManager::Builder, std::less<>>& builders() {
  static std::map<std::string, SceneManager::Builder, std::less<>> b;
  return b;
}
constexpr float kHeldProgress = 0.9f;
constexpr float kProgressPerFrame = 0.45f;  // a load takes two frames to reach its holding point
}  // namespace

// An index outside the list appends: with three roots, 1 inserts before the second, while -1 and 3
// both go to the end.
void Scene::AddRoot(GameObject* go, int index) {
  if (index < 0 || index >= static_cast<int>(roots_.size()))
    roots_.push_back(go);
  else
    roots_.insert(roots_.begin() + index, go);
}
void Scene::RemoveRoot(GameObject* go) { std::erase(roots_, go); }
int Scene::IndexOf(const GameObject* go) const {
  auto it = std::find(roots_.begin(), roots_.end(), go);
  return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

void SceneManager::RegisterBuilder(std::string name, Builder builder) { builders()[std::move(name)] = std::move(builder); }
bool SceneManager::HasBuilder(std::string_view name) { return builders().find(name) != builders().end(); }

// Deferred to Process, so the calling object is not destroyed in the middle of its own callback by
// a Single load. An unknown name is reported there, not here.
void SceneManager::LoadScene(std::string name, LoadSceneMode mode) {
  Runtime::current()->immediateLoads_.emplace_back(std::move(name), mode);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string name, LoadSceneMode mode) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->sceneName_ = std::move(name);
  op->mode_ = mode;
  // An unknown name fails at once: the caller still gets an operation, but it is never queued.
  if (!HasBuilder(op->sceneName_)) {
    Log::Error("Scene '" + op->sceneName_ + "' has no builder");
    op->Fail("unknown scene");
    return op;
  }
  Runtime::current()->loads_.push_back(op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  if (!GetSceneByName(name)) {
    op->Fail("scene not loaded");
    return op;
  }
  Runtime::current()->unloads_.emplace_back(std::string(name), op);
  return op;
}

Scene* SceneManager::GetActiveScene() { return Runtime::current()->activeScene(); }
bool SceneManager::SetActiveScene(Scene* scene) {
  if (!scene || !scene->isLoaded()) return false;
  Runtime::current()->activeScene_ = scene;
  return true;
}
// With duplicate names the earliest loaded scene wins. The persistent scene is not in this list
// and cannot be found by name.
Scene* SceneManager::GetSceneByName(std::string_view name) {
  for (auto& s : Runtime::current()->scenes())
    if (s->name() == name && s->isLoaded()) return s.get();
  return nullptr;
}
int SceneManager::sceneCount() { return static_cast<int>(Runtime::current()->scenes().size()); }
std::vector<Scene*> SceneManager::loadedScenes() {
  std::vector<Scene*> out;
  Runtime* rt = Runtime::current();
  for (auto& s : rt->scenes()) out.push_back(s.get());
  out.push_back(rt->persistentScene());
  return out;
}

void SceneManager::UnloadNow(Runtime* rt, Scene* scene) {
  // Destruction happens now, not at the end of the frame: the scene is gone when its unload completes.
  scene->loaded_ = false;
  // A copy, because destroying objects can change the scene's own root list; roots go last to
  // first. The persistent scene is not found in scenes_ below, so it loses its objects but stays
  // allocated.
  std::vector<GameObject*> roots = scene->rootObjects();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) (*it)->DestroyNow();
  auto& scenes = rt->scenes();
  auto it = std::find_if(scenes.begin(), scenes.end(), [scene](auto& p) { return p.get() == scene; });
  if (it != scenes.end()) scenes.erase(it);
}

Scene* SceneManager::Build(const std::string& name, LoadSceneMode mode) {
  Runtime* rt = Runtime::current();
  if (mode == LoadSceneMode::Single) {
    while (!rt->scenes().empty()) UnloadNow(rt, rt->scenes().back().get());
    rt->activeScene_ = nullptr;
  }
  rt->scenes().push_back(std::unique_ptr<Scene>(new Scene(name)));
  Scene* scene = rt->scenes().back().get();
  scene->loaded_ = true;
  if (!rt->activeScene_ || mode == LoadSceneMode::Single) rt->activeScene_ = scene;
  // While the builder runs, Runtime::buildTarget() returns this scene, even when an additive load
  // leaves another one active. Restoring the previous target lets a build inside a build return to
  // the outer scene.
  Scene* previous = rt->buildTarget_;
  rt->buildTarget_ = scene;
  auto it = builders().find(name);
  if (it != builders().end()) it->second(*scene);
  rt->buildTarget_ = previous;
  return scene;
}

void SceneManager::Process() {
  Runtime* rt = Runtime::current();
  // Each queue is moved out before it is walked, so requests added by callbacks during the walk
  // neither disturb the iteration nor run in it. A builder that calls LoadScene gets its scene in
  // the next frame.
  auto immediate = std::move(rt->immediateLoads_);
  rt->immediateLoads_.clear();
  for (auto& [name, mode] : immediate) {
    if (!HasBuilder(name)) {
      Log::Error("Scene '" + name + "' has no builder");
      continue;
    }
    Build(name, mode);
  }

  auto unloads = std::move(rt->unloads_);
  rt->unloads_.clear();
  for (auto& [name, op] : unloads) {
    // Looked up again because the scene may have gone since the request, for example through a
    // Single load handled just above.
    if (Scene* s = GetSceneByName(name)) {
      bool wasActive = rt->activeScene_ == s;
      UnloadNow(rt, s);
      // Falls back to the earliest loaded scene that remains. If none is left, the null leads to
      // the empty scene created below.
      if (wasActive) rt->activeScene_ = rt->scenes().empty() ? nullptr : rt->scenes().front().get();
      op->Complete();
    } else {
      op->Fail("scene not loaded");
    }
  }
  if (!rt->activeScene_) {
    // Objects always have a scene to live in.
    rt->scenes().push_back(std::unique_ptr<Scene>(new Scene("Untitled")));
    rt->scenes().back()->loaded_ = true;
    rt->activeScene_ = rt->scenes().back().get();
  }

  // Loads advance one step a frame; a held load waits at 0.9.
  std::vector<std::shared_ptr<SceneLoadOperation>> still;
  auto loads = std::move(rt->loads_);
  rt->loads_.clear();
  for (auto& op : loads) {
    // From 0 the first frame gives 0.45 and the second 0.9, where the load is built if activation
    // is allowed. A held load is clamped there each frame until allowSceneActivation is set.
    float p = std::min(kHeldProgress, op->progress() + kProgressPerFrame);
    op->SetProgress(p);
    if (p >= kHeldProgress && op->allowSceneActivation) {
      Build(op->sceneName(), op->mode_);
      // Completed after Build, so whoever waits on the operation finds the scene in place.
      op->Complete();
    } else {
      still.push_back(op);
    }
  }
  for (auto& op : rt->loads_) still.push_back(op);  // started by a builder this frame
  rt->loads_ = std::move(still);
}

}  // namespace engine
