#pragma once
// The toast: a short text that scales in at the top of the screen, stays some seconds and goes back to its
// pool. One live toast per kind: a second toast of a kind re-uses the first one's object, takes the new text
// and restarts its timing. Its tweens run on unscaled time, so a paused game still shows and clears it.

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "foundation/EnumNames.h"

class Pooling;

GAME_ENUM(AlarmPopupType, Temporary, Persistent)

class AlarmPopup : public engine::Component {
 public:
  struct Toast {
    std::string text;
    AlarmPopupType type = AlarmPopupType::Temporary;
    float seconds = 0;
  };

  static constexpr float kHeight = 64;  // a strip as wide as its text

  engine::Ref<engine::Text> descTmp;  // the label
  engine::Ref<::Pooling> pooling;     // its way back to the pool

  static inline engine::Ref<AlarmPopup> _persistentInstance;  // the live Persistent toast, or none
  static inline engine::Ref<AlarmPopup> _temporaryInstance;   // the live toast of every other kind, or none

  // Shows a toast: Persistent in its own slot, every other kind in the temporary one.
  static void Show(std::string text, AlarmPopupType type, float seconds);
  static const std::optional<Toast>& LastShown();  // the last toast asked for
  static void ClearLastShown();                    // forgets it (tests)

  void Init(std::string text, float seconds);  // new text, scale in again, stay `seconds` after that
  void SetTween(float seconds);                // builds the scale-in once; its end starts the close step
  void Pooling();                              // empties its slot and goes back to the pool

 private:
  engine::Tween _tween;      // the kept scale-in
  engine::Tween closeTween;  // the close step: a delay, then the scale-out
  static inline std::optional<Toast> last_;
};
