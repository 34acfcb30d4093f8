#pragma once
// The game's scenes are composed by several folders: each folder's registration adds its own build steps
// to a scene by name, and Install gives the engine one builder per scene that runs the steps in the order
// they were added (the fixed order in which app/ calls the registrations).
//
//   SceneSteps::Add("Game", [](engine::Scene&) { engine::GameObject::Create("StageManager")->AddComponent<StageManager>(); });

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

class SceneSteps {
 public:
  using Step = std::function<void(engine::Scene&)>;

  static void Add(std::string scene, Step step);        // appended after the scene's earlier steps
  static void Install();                                // registers one engine builder per scene named so far
  static void Clear();                                  // forgets every step (a fresh composition)
  static int StepCount(std::string_view scene);         // steps added to that scene

  // A step that makes an object of that name carrying a T (a manager on its own scene object).
  template <class T>
  static void AddManager(std::string scene, std::string objectName) {
    Add(std::move(scene), [objectName = std::move(objectName)](engine::Scene&) {
      engine::GameObject::Create(objectName)->AddComponent<T>();
    });
  }
};
