#pragma once
// The nickname panel: checks the entered name locally, asks the back end whether another account holds
// it, and sets it as the account's display name. Every failure only writes the result line; the name
// stays editable and the button can be pressed again.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

class NicknameManager : public engine::Component {
 public:
  engine::Ref<engine::InputField> nicknameInputField;
  engine::Ref<engine::Text> resultText;
  std::string currentNickname;
  std::function<void(bool)> onDecisionCallback;  // optional

  bool IsNicknameRegistered() const { return isNicknameRegistered; }

  void CheckAndRegisterNickname();  // the confirm button
  // The result line for an UpdateUserTitleDisplayName error code.
  static std::string UpdateErrorText(int code, const std::string& message);

 private:
  engine::Routine IeRegister(std::string nickname);
  bool isNicknameRegistered = false;
  bool busy_ = false;  // one check at a time: a second press while the server answers does nothing
};
