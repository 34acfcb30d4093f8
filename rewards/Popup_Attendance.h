#pragma once
// The attendance card on screen: one slot per card day. A slot's button claims its day when that day is the
// next and today is open; claimed days show done.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/GameEvent.h"

class Pooling;
class LocalizationManager;

class AttendanceSlot : public engine::Component {
 public:
  int idx = 0;  // row index (day idx + 1)
  engine::Ref<engine::Image> rewardImg;
  engine::Ref<engine::Text> rewardTmp;
  engine::Ref<engine::Text> dayTmp;
  engine::Ref<engine::GameObject> getBtnGo;  // shown while the day is claimable
  engine::Ref<engine::Button> getBtn;
  engine::Ref<engine::GameObject> lockGo;    // shown once the day is claimed

  void Awake() override;     // follows the card's claims
  void OnEnable() override;  // the day's reward and the button state
  void Claim();              // the button: claims the day under the blackout panel
  void Refresh();            // the button state

 private:
  engine::Routine IeClaim();
  std::weak_ptr<LocalizationManager> _language;  // the texts' store it follows
};

class Popup_Attendance : public engine::Component {
 public:
  std::vector<engine::Ref<AttendanceSlot>> slots;  // one per card day, in order
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<::Pooling> pooling;

  void Awake() override;
  void OnDisable() override;  // the start routine's card is no longer showing
  AttendanceSlot* ClaimableSlot() const;  // the slot whose day may be claimed now, or none
  void Close();

  static void Build(engine::GameObject& go);  // the template: sheet, title, a row of slots, close button
};
