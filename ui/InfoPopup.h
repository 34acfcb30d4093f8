#pragma once
// The information popup: a text that scales in and hides again after 2 s, or (SystemShow) a text with a
// countdown that stays up and quits the application one second after it showed 00:00. Made on first use
// and kept for the scene. A running countdown always quits: a toast meanwhile is not shown, and a second
// countdown replaces it only when it ends sooner.
// It is a small strip as wide as its text, below the top HUD, or just above the control it speaks of; once
// that control leaves the screen (its panel closed), the toast goes with it.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class InfoPopup : public engine::Component {
 public:
  engine::Ref<engine::Text> descTmp;  // the label

  static inline engine::Ref<InfoPopup> _instance;  // the popup once made, shown or hidden

  static constexpr float kHeight = 72;
  static constexpr engine::Vector2 kUsualPosition{0, 170};  // below the top HUD, above the field

  static void Show(std::string text);                    // a text for a moment, at its usual place
  static void ShowNear(std::string text, const engine::RectTransform& target);  // just above the target
  static void SystemShow(std::string text, int seconds);  // a text with a countdown that ends the application

  void Init(std::string text);                    // scale in, 2 s up, scale out, hide
  void SystemInit(std::string text, int seconds);  // scale in and count down; stays up
  void LateUpdate() override;                      // hides a toast whose control has left the screen

 private:
  static InfoPopup* Open();  // the instance, made under the main canvas when there is none
  void ScaleIn();
  void Fit();  // as wide as the text
  void PlaceAbove(const engine::RectTransform& target);
  engine::Routine StartCountdown(std::string baseText, int totalSeconds);

  engine::Tween _appearTween;
  engine::Tween _disappearTween;
  engine::Coroutine countdown;  // the running countdown, or none
  int remaining_ = 0;           // its seconds left
  engine::Ref<engine::RectTransform> _near;  // the control a toast speaks of, while it stands above it
};
