#pragma once
// The angel ring on the battle HUD: a gauge charges over the recovery stone's seconds; once full a tap (or
// auto mode, one ticket per firing) makes the ring active for one second of battle time, during which the
// hero makes its angel attack and the attack, gold and lucky-box stones count. Then it charges again. Time
// runs only while the battle does (Dev::IsPlay), so a paused flow pauses the ring too.

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/Dev.h"
#include "foundation/GameEvent.h"
#include "ui/FxUtility.h"

class AngelRing : public engine::Component {
 public:
  static constexpr float kActiveSeconds = 1;     // the active window
  static constexpr float kNoStoneSeconds = 200;  // the charge without stone data
  static constexpr float kFallbackCharge = 1;    // a charge time of 0 or less would fire every frame
  static constexpr const char* kNoTicketText = "오토 티켓이 없습니다.";
  static constexpr const char* kNoTicketTextEn = "No auto tickets left.";

  engine::Ref<engine::Button> ringBtn;
  engine::Ref<engine::Text> ringTmp;  // charge or active-time text
  float ringCoolTime = 0;             // the charge time, read at the start of each charge
  bool isFullGauge = false;
  bool isAngelRingTime = false;
  engine::Ref<engine::GameObject> ringOnFxGo;  // shown while ready and active
  engine::Ref<engine::Image> ringImg, ringImgBg, ringFrameImg, fillPowerImg;
  float fillPower = 1;  // the fill that stands for a full gauge
  engine::Ref<engine::GameObject> autoOnTextGo, autoOffTextGo;
  engine::Ref<engine::Button> autoAngelRingBtn;
  bool isAuto = false;  // off at every start
  engine::Ref<engine::ParticleSystem> autoAngelPs;
  TweenSlot _tweenAutoAngelPsFx;  // ends that effect, kept between uses
  engine::Ref<engine::GameObject> autoOnGo;
  int firings = 0;  // firings since this component started

  bool IsFullGauge() const { return isFullGauge; }
  bool IsAngelRingTime() const { return isAngelRingTime; }

  void Awake() override;
  void OnDestroy() override;

  void RingBuffStart();  // the ring's tap: fires when full; otherwise puts the mission pointers away
  void StartRing();      // (re)starts the charge
  void OnAutoButton();   // the auto button: counts the click, then switches auto mode
  // The value of the first stone of that type, as a float; 200 without stone data.
  static float GetStoneLevel(Dev::RingStoneType type);
  void TimeImg(float time, float maxTime);  // fill = clamp(time / maxTime) x fillPower
  // One frame of the charge: the battle's frame time added, the text and the gauge; true once full.
  bool ChargeFrame();

  // The ring on the HUD, under the canvas (named "Btn_AngelRing").
  static AngelRing* BuildHud(engine::Transform* canvas);

 private:
  engine::Routine IeStart();
  engine::Routine IeCharge();
  engine::Routine IeFire();
  void AutoSwitch();
  bool SpendTicket();  // at a full gauge in auto mode: one ticket, or a toast and false
  void SetAuto(bool on);
  void RefreshCaption();
  void RefreshPictures();
  EventSubscription _ringUpgrade;
  bool _logged = false;  // the bad charge time was reported
  float _chargeTime = 0;    // seconds charged
  std::string _chargeTotal;  // the charge time as the text shows it
};
