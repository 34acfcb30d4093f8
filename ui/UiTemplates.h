#pragma once
// The interface shell's popup templates, built in code: "AlarmPopup", "BlackoutPanel", "InfoPopup" and
// "LocalizationSelect". Register adds them to the template registry and their names to the pool holder's
// general list (the bootstrap then builds the holder's dictionaries).

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

class UiTemplates {
 public:
  static void Register();
  // A screen template built in code under that name (its root a rectangle, built inactive so every field is
  // set before its components first wake), listed in the pool holder's general list.
  static void RegisterUi(const std::string& name, std::function<void(engine::GameObject&)> build);
};
