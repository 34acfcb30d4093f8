#pragma once
// The full-screen transparent panel that swallows input while a server call, a purchase or an ad runs.
// Made on the first "on" and kept for the scene (never pooled). It is not counted: one "off" hides it
// whatever number of "on" came before.

#include "engine/core/Component.h"

class BlackoutPanel : public engine::Component {
 public:
  static inline engine::Ref<BlackoutPanel> _instance;  // the panel once made

  static void Show(bool isOn);  // on: shown above everything; off: hidden (nothing made for an early off)
};
