#include "ui/AlarmPopup.h"

void AlarmPopup::Show(std::string text, AlarmPopupType type, float seconds) {
  last_ = Toast{std::move(text), type, seconds};
}

const std::optional<AlarmPopup::Toast>& AlarmPopup::LastShown() { return last_; }

void AlarmPopup::ClearLastShown() { last_.reset(); }
