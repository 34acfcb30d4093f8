#pragma once
// The prologue screen of the first start: its text types itself out over 10 s; the close button hides the
// screen, which is what the loading scene waits for.

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class Popup_Prologue : public engine::Component {
 public:
  static constexpr float kTypeSeconds = 10;

  engine::Ref<engine::Text> thisTmp;     // the label holding the prologue text
  engine::Ref<engine::Button> closeBtn;  // hides the screen

  void Start() override;  // takes the label's text and types it back in

  // The screen under parent, hidden, built as its template would be.
  static engine::GameObject* Build(engine::Transform* parent);
};
