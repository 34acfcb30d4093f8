#pragma once
// The toast: a short text that shows for some seconds. For now Show records the toast it was asked for;
// the template and its tween come with the interface shell.

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "foundation/EnumNames.h"

GAME_ENUM(AlarmPopupType, Temporary, Persistent)

class AlarmPopup : public engine::Component {
 public:
  struct Toast {
    std::string text;
    AlarmPopupType type = AlarmPopupType::Temporary;
    float seconds = 0;
  };

  static void Show(std::string text, AlarmPopupType type, float seconds);  // shows a toast
  static const std::optional<Toast>& LastShown();                          // the last toast asked for
  static void ClearLastShown();                                            // forgets it (tests)

 private:
  static inline std::optional<Toast> last_;
};
