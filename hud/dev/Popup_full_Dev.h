#pragma once
// The developer panel: a message to the developers (display name + "/" + the text, through the operator
// notices), and the developer tools: the screenshot upload, the server-function check, the wipe of the
// account's user data and the game-speed hook. Built only with IDLECATS_DEV_TOOLS.

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/InputField.h"

class Pooling;

class Popup_full_Dev : public engine::Component {
 public:
  static constexpr const char* kTemplate = "Popup_full_Dev";
  static constexpr const char* kButton = "Btn_Dev";  // the game screen's button that opens it

  engine::Ref<engine::InputField> input;
  engine::Ref<engine::Button> getBtn;   // send
  engine::Ref<engine::Button> poolbtn;  // close
  engine::Ref<::Pooling> pooling;

  void Awake() override;                // binds send and close unless the template bound them
  void SendMsg(const std::string& text);  // to the developers, then the input is cleared

  static void Build(engine::GameObject& go);  // the template
};

// The panel's template and the game screen's button that opens it (with the game-speed keys on it).
void RegisterDevTools();
