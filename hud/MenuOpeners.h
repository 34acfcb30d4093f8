#pragma once
// The game screen's menu openers that read the features they open: badges that follow the red-dot event,
// and the chat, draw and mail buttons.
//
// Sections: the openers with badges, chat, draw and mail openers

#include "engine/core/GameObject.h"
#include "foundation/Dev.h"
#include "foundation/GameEvent.h"
#include "foundation/RedDotType.h"
#include "ui/MenuOpener.h"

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

class PlayFabInventory;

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
  engine::Ref<PlayFabInventory> playfabInventory;  // the mail box's data; the scene's cache when unset
  void MenuOpen() override;  // the mail box from its level (the level toast is Korean only)
};
