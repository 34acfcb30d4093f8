#pragma once
// The bootstrap of the game scene: loads the four data holders, fixes the screen settings, then waits for
// the managers to report ready in a fixed order while the loading scene shows a line for each; completes
// the first start once no whole-save restore runs (goods events, a chat greeting) and, called by the loading scene, puts the hero, the cats and the first stage on the field.

#include <functional>
#include <map>
#include <string>
#include <typeinfo>

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/Singleton.h"

class DataSoManager;
class ImageSoManager;
class MonsterSoManager;
class PoolSoManager;
class PlayFabLeaderboard;  // the stage ranking on the main screen (server/)

class Admin : public Singleton<Admin> {
 public:
  std::map<std::string, engine::Ref<engine::Text>> tmpsDic;   // labels by name (registered by the labels)
  std::map<std::string, engine::Ref<engine::Image>> imgsDic;  // images by name (registered by the images)
  DataSoManager* dataSoManager = nullptr;                     // the data holders; loaded when not set
  PoolSoManager* poolSoManager = nullptr;
  MonsterSoManager* monsterSoManager = nullptr;
  ImageSoManager* imageSoManager = nullptr;
  bool gpgsLogin = false;                                     // not read by the bootstrap
  bool isFirstStartCompleted = false;                         // set once, at the end of the first start
  engine::Ref<PlayFabLeaderboard> playFabLeaderboard;         // registered by the leaderboard once it has started

  // Called instead of waiting for ever when start-up cannot complete (a table it needs did not load); the
  // app quits with an error. Without a handler the application is asked to quit.
  static inline std::function<void(const std::string& reason)> onStartupFailed;
  // When set, a manager the first start waits for counts as ready only once this also answers true for
  // its class (TableManager for the tables' step): start-up tests hold the managers back with it.
  static inline std::function<bool(const std::type_info& manager)> isReleased;

  static void ScreenSetting();  // orientation, auto-rotation to landscape only, 60 fps, never sleep

  void Awake() override;        // screen settings, holders, then the first-start routine
  void GameStart();             // the hero, the cats, then the first stage

 private:
  engine::Routine IeFirstStartWindow();
  engine::Routine CheckInit(std::string systemName, bool (*condition)());
};
