#pragma once
// The advice shown after the hero dies: buttons that lead to ways of growing stronger, and a do-not-show
// toggle remembered in memory for five minutes. The five minutes run on the steady clock of the engine, so
// a change of the device's clock or time zone neither hides the advice for hours nor brings it back early.

#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

class Pooling;

class Popup_Full_DeathOption : public engine::Component {
 public:
  static constexpr const char* kTemplate = "popup_full_deathOption";
  static inline float toggleResetMinutes = 5;

  engine::Ref<::Pooling> _pooling;
  engine::Ref<engine::Toggle> toggle;  // do not show again for a while

  static void ShowPopup();  // after a death: shows it, unless the toggle was switched on under five minutes ago
  void HidePopup();         // back to its pool; the instance and its toggle stay for the five-minute rule
  void OnToggleChanged(bool on);  // on: remembers the moment
  static Popup_Full_DeathOption* Instance() { return _instance.get(); }  // the last one created, if it lives
  static Popup_Full_DeathOption* Last() { return Instance(); }
  static void Forget();  // a new game forgets the last popup and its moment

  void Awake() override;      // toggle off, listened to
  void OnDestroy() override;  // stops listening

  static void Build(engine::GameObject& go);  // the template

 private:
  static inline engine::Ref<Popup_Full_DeathOption> _instance;
  static inline double lastToggleOnTime = -1;  // steady seconds; -1: never switched on
  int toggleListener_ = 0;
};

// One advice button: opens the screen of its kind of help.
class Popup_Death_Slot : public engine::Component {
 public:
  enum class DeathPopupType { Growth = 0, ChaCostume = 1, Buff = 2, Ads = 3 };
  DeathPopupType deathPopupType = DeathPopupType::Growth;
  engine::Ref<engine::Button> thisBtn;

  void Awake() override;  // binds GetBtn unless the template bound the button
  void GetBtn();          // opens the screen of its kind (a screen not built yet toasts as a menu does)
};
