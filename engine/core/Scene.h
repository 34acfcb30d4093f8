#pragma once
// Scenes are built in code: a builder registered under the scene's name makes its objects. A scene opens
// alone (others unloaded) or additively; an asynchronous load can hold its activation, and then its
// progress stops at 0.9 until activation is allowed.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/AsyncOperation.h"

namespace engine {

class GameObject;
class Runtime;

enum class LoadSceneMode { Single, Additive };

class Scene {
 public:
  const std::string& name() const { return name_; }
  bool isLoaded() const { return loaded_; }
  const std::vector<GameObject*>& rootObjects() const { return roots_; }
  int rootCount() const { return static_cast<int>(roots_.size()); }

 private:
  friend class Runtime;
  friend class GameObject;
  friend class Transform;
  friend class SceneManager;
  explicit Scene(std::string name) : name_(std::move(name)) {}
  void AddRoot(GameObject* go, int index = -1);
  void RemoveRoot(GameObject* go);
  int IndexOf(const GameObject* go) const;

  std::string name_;
  bool loaded_ = false;
  std::vector<GameObject*> roots_;
};

// A scene load in flight. While allowSceneActivation is false the load holds at progress 0.9.
class SceneLoadOperation final : public AsyncOperation {
 public:
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return sceneName_; }

 private:
  friend class SceneManager;
  std::string sceneName_;
  LoadSceneMode mode_ = LoadSceneMode::Single;
  int framesLoading_ = 0;
};

// Static facade over the current runtime's scenes.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  static void RegisterBuilder(std::string name, Builder builder);  // replaces an earlier one of that name
  static bool HasBuilder(std::string_view name);

  static void LoadScene(std::string name, LoadSceneMode mode = LoadSceneMode::Single);  // at the next frame
  static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string name,
                                                            LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  static Scene* GetSceneByName(std::string_view name);  // loaded scenes only
  static int sceneCount();                               // loaded scenes, without the persistent one
  static std::vector<Scene*> loadedScenes();             // with the persistent one, load order

  // Frame loop: advances loads and unloads (the runtime calls it once a frame).
  static void Process();

 private:
  static Scene* Build(const std::string& name, LoadSceneMode mode);
  friend class Runtime;
  static void UnloadNow(Runtime* rt, Scene* scene);
};

}  // namespace engine
