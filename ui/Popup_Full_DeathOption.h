#pragma once
// The advice shown after the hero dies on a normal stage. For now it opens and closes its template; its
// advice slots come with the shell.

#include "engine/core/Component.h"

class Popup_Full_DeathOption : public engine::Component {
 public:
  static constexpr const char* kTemplate = "Popup_Full_DeathOption";

  static void ShowPopup();  // opens it under the main canvas (a missing template only logs)
  void HidePopup();         // closes it
  void OnToggleChanged(bool on) { isOn = on; }
  static Popup_Full_DeathOption* Last() { return _last.get(); }  // the last one opened, if still there

  bool isOn = false;

 private:
  static inline engine::Ref<Popup_Full_DeathOption> _last;
};
