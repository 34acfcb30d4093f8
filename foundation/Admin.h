#pragma once
// The bootstrap of the game scene: loads the four data holders, fixes the screen settings, then waits for
// the tables and the managers to report ready in a fixed order while the loading scene shows a line for each;
// completes the first start once no whole-save restore runs (goods events, a chat greeting) and, called by the
// loading scene, puts the hero, the cats and the first stage on the field. The managers live above
// foundation: the game's composition hands Admin its steps and what it does with them (GameStartSteps).

#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/ReadySignal.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/ManagerReady.h"
#include "foundation/Singleton.h"

class DataSoManager;
class ImageSoManager;
class MonsterSoManager;
class PoolSoManager;
class PlayFabLeaderboard;  // the stage ranking on the main screen (server/)

// What the first start waits for and does above foundation, in the order it waits; handed to Admin by the
// composition of the game scene. Each part may be empty (a bare test scene): then nothing is waited for or done.
struct GameStartSteps {
  struct Step {
    std::string loadingText;                     // shown with "!" once the step is ready
    const engine::ReadySignal* ready = nullptr;  // the manager's readiness (and its release, see Admin::isReleased)
    const std::type_info* manager = nullptr;     // the manager's class, for the release
  };
  std::vector<Step> managers;              // after the tables, in this order
  bool (*isRestoring)() = nullptr;         // a whole-save restore runs: the first start waits for its end
  void (*greet)() = nullptr;               // once the first start is complete (the chat greeting)
  void (*putActorsOnField)() = nullptr;    // the hero and the cats, before the first stage
};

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
  // The live Admin's first start is complete (false without one; never makes one, not even in "Login").
  static bool FirstStartCompleted();
  // Raised with isFirstStartCompleted by the Admin that completed its first start; lowered with it, or
  // when that Admin goes away. The routines waiting for the first start wait on it.
  static const engine::ReadySignal& FirstStartReady() { return ManagerReady<Admin>(); }
  static engine::WaitForSignal WaitFirstStart() { return {&FirstStartReady()}; }
  // Sets the flag and its signal together (the first start, and tests standing in for it).
  void SetFirstStartCompleted(bool completed);
  engine::Ref<PlayFabLeaderboard> playFabLeaderboard;         // registered by the leaderboard once it has started
  GameStartSteps steps;  // handed over by the composition while the scene is built, before the tables load

  // Called instead of waiting for ever when start-up cannot complete (a table it needs did not load); the
  // app quits with an error. Without a handler the application is asked to quit.
  static inline std::function<void(const std::string& reason)> onStartupFailed;
  // When set, a manager the first start waits for counts as ready only once this also answers true for
  // its class (TableManager for the tables' step): start-up tests hold the managers back with it. The
  // composition's readiness checks ask it (IsReleased).
  static inline std::function<bool(const std::type_info& manager)> isReleased;

  static void ScreenSetting();  // orientation, auto-rotation to landscape only, 60 fps, never sleep
  static bool IsReleased(const std::type_info& manager) { return !isReleased || isReleased(manager); }

  void Awake() override;        // screen settings, holders, then the first-start routine
  void GameStart();             // the hero, the cats, then the first stage

 private:
  engine::Routine IeFirstStartWindow();
  engine::Routine CheckInit(std::string systemName, const engine::ReadySignal& ready, const std::type_info& manager);
};
