#pragma once
// The menu buttons of every screen. A tap refuses, in this order, while the game is loading, offline,
// in a dungeon or while the mission pointer leads the player; then the menu's unlock is checked (a stage
// for `isOpenBtn` menus, the player level otherwise) and its popup is made by name with the click sound.
// A menu whose screen is not built yet says so in a toast ("준비 중입니다." / "Coming soon.").
//
// The openers with badges, chat, draw and mail are the game screen's (hud/MenuOpeners.h).

#include <set>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "foundation/Dev.h"
#include "foundation/GameEvent.h"
#include "foundation/RedDotType.h"

// ---- MenuOpener

class MenuOpener : public engine::Component {
 public:
  static constexpr const char* kClickSound = "Bag 06";
  static constexpr float kToastSeconds = 2;

  std::string menuName;  // the popup template, or (isOpenBtn) the configuration key of its stage lock
  int openLv = 0;        // the player level from which it opens
  bool isOpenBtn = false;
  engine::Ref<engine::Button> menuBtn;
  bool beforeCloseUi = false;  // close every open popup first

  void OnEnable() override;   // no name or button: turns itself off; else the tap opens the menu
  void OnDisable() override;  // every code listener of the button goes

  virtual void MenuOpen();   // the tap: refusals, then the unlock and the popup
  virtual void PlaySound();  // the click and the popup

  // The popup of that name under the main canvas (position zero, scale one); none, with a toast and one
  // log line per name in the run, when no screen of that name is built yet.
  static engine::GameObject* CreateMenu(std::string_view name);
  static void ShowLevelTooLow(int openLv, bool koreanOnly = false);  // the level toast
  static std::string DungeonAlert();                                // in the current language
  static bool MenuLocked();                                          // the mission pointer leads
  static void ForgetMissingScreens();  // a new game screen logs its missing screens again

  // What the refusals and unlocks read of the subsystems above the toolkit; each owner fills its own from its
  // file as the program starts. Until then: level 0, no pointer lock, connected, no unlock.
  static inline int (*playerLevel)() = nullptr;
  static inline bool (*pointerHoldsMenus)() = nullptr;
  static inline bool (*isConnected)() = nullptr;  // shows the offline notice itself when not
  static inline void (*openStageLockedMenu)(const std::string& menuName) = nullptr;  // an `isOpenBtn` menu

 protected:
  // The refusals every opener shares; true when the tap goes on.
  bool PassesRefusals() const;
  static int PlayerLevel();  // through the level gate; 0 until it is filled
};
