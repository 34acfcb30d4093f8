#pragma once
// The menu buttons of the game screen. A tap refuses, in this order, while the game is loading, offline,
// in a dungeon or while the mission pointer leads the player; then the menu's unlock is checked (a stage
// for `isOpenBtn` menus, the player level otherwise) and its popup is made by name with the click sound.
// A menu whose screen is not built yet says so in a toast ("준비 중입니다." / "Coming soon.").
//
// Sections: MenuOpener, the openers with badges, chat, draw and mail openers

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

 protected:
  // The refusals every opener shares; true when the tap goes on.
  bool PassesRefusals() const;
};

// ---- the openers with badges

// The badge follows the bus's red-dot event for its kind; a tap refreshes it and counts some missions.
class MenuOpener_RedDot : public MenuOpener {
 public:
  RedDotType redDotType = RedDotType::None;
  engine::Ref<engine::GameObject> redDotGo;

  void Awake() override;      // badge hidden
  void OnEnable() override;   // the base, then (once) the bus's red-dot event
  void OnDisable() override;
  void MenuOpen() override;
  virtual void OnRedDot(RedDotType type, bool on);

 protected:
  EventSubscription redDotEvent;
};

// The badge is lit by the event only, and hidden by a tap.
class MenuOpener_CatSlotRedDot : public MenuOpener_RedDot {
 public:
  void MenuOpen() override;
  void OnRedDot(RedDotType type, bool on) override;
};

// ---- chat, draw and mail

class MenuOpener_Chat : public MenuOpener {
 public:
  void MenuOpen() override;  // no loading, dungeon, level or sound step
};

class MenuOpener_GachaMain : public MenuOpener {
 public:
  Dev::GachaType gachaType = Dev::GachaType::Pet;
  void MenuOpen() override;  // preselects the draw type, then the base
};

class MenuOpener_Post : public MenuOpener {
 public:
  void MenuOpen() override;  // the mail box from its level (the level toast is Korean only)
};
