#pragma once
// The game screen, built in code where an editor would have laid it out: the top-left HUD (portrait,
// level, nickname), the goods counters, the experience bar and the DPS button at the bottom, the menu bar
// with its badges and locks, the hero's HP gauge, and the settings popup ("Popup_Setting", seven switch rows
// and the language row that opens the picker).

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "foundation/RedDotType.h"

class GameScreen {
 public:
  static constexpr const char* kSettingPopup = "Popup_Setting";
  static constexpr const char* kFirstMissionTutorial = "Tutorial_FirstMission";  // its offer, off until enabled

  // One menu button as the editor would have set it.
  struct MenuEntry {
    std::string objectName;  // the button object ("Btn_" + what it opens); the autoplay driver finds it
    std::string ko, en;      // its caption
    std::string menuName;    // popup template, or the stage-lock key for isOpenBtn
    int openLv = 0;
    bool isOpenBtn = false;
    RedDotType redDotType = RedDotType::None;  // None: no badge
    enum class Kind { Plain, RedDot, Chat, Gacha, Post } kind = Kind::Plain;
  };
  static const std::vector<MenuEntry>& MenuEntries();  // the menu bar and the side buttons, in order

  static engine::GameObject* Build(engine::Transform* canvas);  // the screen under the main canvas
  static void RegisterTemplates();                              // "Popup_Setting"
  // The menu button that opens `name` (its object name, popup or caption), or none.
  static engine::GameObject* FindMenuButton(const std::string& name);
  // The object name of that button, also of the screen's other buttons (sleep, DPS, rank) by their object name
  // with or without "Btn_"; "" when the screen has none.
  static std::string MenuButtonName(const std::string& name);
  static std::vector<std::string> ButtonNames();  // the object names of every button above, in screen order
};
