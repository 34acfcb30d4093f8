#pragma once
// The interface shell's popup templates, built in code: "AlarmPopup", "BlackoutPanel", "InfoPopup" and
// "LocalizationSelect". Register adds them to the template registry and their names to the pool holder's
// general list (the bootstrap then builds the holder's dictionaries).

class UiTemplates {
 public:
  static void Register();
};
