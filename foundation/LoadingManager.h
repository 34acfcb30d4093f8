#pragma once
// The loading scene: loads the next scene behind its bar, shows the bootstrap's step lines, lets the game
// scene come up, shows the prologue once and hands over to Admin.GameStart.

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/Singleton.h"

class LoadingManager : public Singleton<LoadingManager> {
 public:
  static inline std::string nextScene;  // the scene to load, set by LoadScene

  engine::Ref<engine::Slider> loadingBar;     // 0..1
  engine::Ref<engine::Text> desc;             // the bootstrap's step line
  engine::Ref<engine::GameObject> prologue;   // the prologue screen, hidden at start
  engine::Ref<engine::Transform> canvas;      // the loading screen's canvas (the prologue is built under it)

  // Called with every line the label shows (the headless run prints them).
  static inline std::function<void(const std::string&)> onDescShown;

  static void LoadScene(std::string sceneName);  // sets nextScene and opens "Loading" alone

  void Start() override;                  // starts the loading routine
  void SetDesc(const std::string& text);  // shows a step line

 private:
  engine::Routine StartLoadingScene();
};
