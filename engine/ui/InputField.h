#pragma once
// A single-line text input. A click focuses it; typed text (UTF-8 from the window's text input, or a
// script's EventSystem::TypeText) goes to the focused field, conjoining Hangul letters composed into
// syllables; Backspace removes one code point (never half a character); Return ends the edit. While an
// input method composes, its marked text shows after the text without being part of it.

#include <string>
#include <string_view>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class InputField : public Selectable {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);               // valid UTF-8 only, cut at the limit; notifies onValueChanged
  size_t characterLimit = 0;                    // in code points; 0: none
  Ref<Text> textComponent;                      // shows the text (and the marked text)
  Ref<Text> placeholder;                        // shown while the text is empty
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  bool isFocused() const;
  void ActivateInputField();    // takes the keyboard focus
  void DeactivateInputField();  // gives it up and raises onEndEdit
  static InputField* focused(); // the field holding the focus, or null

  void AppendText(std::string_view utf8);  // what the player typed; invalid UTF-8 is dropped whole
  void Backspace();                        // the marked text first, else the last code point
  void SetComposition(std::string marked); // the input method's text being composed ("" when done)

  void OnDisable() override;  // a hidden field loses the focus
  void OnDestroy() override;

 protected:
  void OnClick(const UiPointerEvent&) override { ActivateInputField(); }

 private:
  void Show();
  std::string text_;
  std::string marked_;
};

}  // namespace engine
