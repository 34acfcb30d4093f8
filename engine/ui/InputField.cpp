/*
 * Edits one text through SetText, which composes, limits, shows and then notifies; typing and
 * deleting from the text both end there. One focus reference is shared by all fields, so focusing
 * one ends the edit of another. Marked text is kept apart and reaches only the label.
 */
#include "engine/ui/InputField.h"

#include "engine/base/Utf8.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
Ref<InputField> focusedField;
}  // namespace

InputField* InputField::focused() { return focusedField.get(); }
bool InputField::isFocused() const { return focusedField.get() == this; }

void InputField::ActivateInputField() {
  if (!IsInteractable() || isFocused()) return;
  if (InputField* other = focused()) other->DeactivateInputField();
  focusedField = this;
}

void InputField::DeactivateInputField() {
  if (!isFocused()) return;
  // Cleared before onEndEdit, so a handler that calls this again returns at the check above.
  focusedField = nullptr;
  marked_.clear();
  Show();
  onEndEdit.Invoke(text_);
}

void InputField::OnDisable() { DeactivateInputField(); }
void InputField::OnDestroy() {
  if (isFocused()) focusedField = nullptr;
}

void InputField::SetText(std::string text) {
  std::vector<char32_t> cps;
  if (!DecodeUtf8(text, cps)) cps.clear();
  cps = ComposeHangul(cps);
  // Counted after composing, so three conjoining letters that form one syllable use one place.
  if (characterLimit && cps.size() > characterLimit) cps.resize(characterLimit);
  std::string next = EncodeUtf8(cps);
  // Still shown, since AppendText may have cleared the marked text while the limit left the text
  // unchanged.
  if (next == text_) return Show();
  text_ = std::move(next);
  Show();
  onValueChanged.Invoke(text_);
}

void InputField::AppendText(std::string_view utf8) {
  std::vector<char32_t> typed;
  // Checked here because SetText turns invalid input into an empty text, which would lose what was
  // already typed.
  if (utf8.empty() || !DecodeUtf8(utf8, typed)) return;
  marked_.clear();
  SetText(text_ + std::string(utf8));
}

void InputField::Backspace() {
  if (!marked_.empty()) {
    marked_.erase(LastCodePointStart(marked_));
    return Show();
  }
  if (text_.empty()) return;
  SetText(text_.substr(0, LastCodePointStart(text_)));
}

void InputField::SetComposition(std::string marked) {
  std::vector<char32_t> cps;
  marked_ = DecodeUtf8(marked, cps) ? EncodeUtf8(ComposeHangul(cps)) : std::string();
  Show();
}

void InputField::Show() {
  if (Text* label = textComponent.get()) label->SetText(text_ + marked_);
  if (Text* hint = placeholder.get()) hint->gameObject()->SetActive(text_.empty() && marked_.empty());
}

}  // namespace engine
