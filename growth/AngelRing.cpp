/*
 * Runs the ring's cycle: the gauge charges, a tap or auto mode fires it, the buff counts down and
 * charging starts again. IeStart waits for RingManager and starts IeCharge, which sets isFullGauge
 * at the end; RingBuffStart lets only a full gauge through to IeFire, which restarts IeStart when
 * the time is up. The coroutines are stopped by name before a restart, so the new run replaces the
 * old one. Charge and countdown share one gauge picture and one label, and both stand still while
 * Dev::IsPlay is false.
 */
#include "growth/AngelRing.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "foundation/DebugUtil.h"
#include "foundation/EnumNames.h"
#include "foundation/EventManager.h"
#include "foundation/FormatHelper.h"
#include "foundation/GoodsManager.h"
#include "foundation/KeyUtil.h"
#include "foundation/ManagerReady.h"
#include "foundation/MissionUtil.h"
#include "foundation/ObscuredPrefsManager.h"
#include "growth/RingManager.h"
#include "server/NetworkUtil.h"
#include "ui/AlarmPopup.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenPalette.h"
#include "ui/UiBuilder.h"

using engine::AnchorPreset;
using engine::Color;
using engine::PivotPreset;
using engine::RectTransform;

namespace {
using RT = Dev::RewardType;

bool Korean() { return LocalizationManager::Language() == LanguageType::Ko; }

void Toast(const char* ko, const char* en) { AlarmPopup::Show(Korean() ? ko : en, AlarmPopupType::Temporary, 2); }

// Null when the goods manager is absent or its list is too short for the ticket. The pointer leads
// into the manager's list, so it is looked up for each use and not kept.
GoodsData* Tickets() {
  GoodsManager* goods = GoodsManager::Instance();
  const auto i = static_cast<size_t>(RT::AutoAngelRingTicket);
  return goods && i < goods->goodsDatas.size() ? &goods->goodsDatas[i] : nullptr;
}

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.get()) g->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->SetText(text);
}

}  // namespace

void AngelRing::Awake() {
  // A firing cut short by closing the game would leave its stored flag true, so both flags start
  // out false.
  ObscuredPrefsManager::Set<bool>(KeyUtil::IsAngelRingKey, false);
  ObscuredPrefsManager::Set<bool>(KeyUtil::AutoAngelRingKey, false);
  Show(autoOnGo, false);
  if (engine::Button* b = ringBtn.get()) b->onClick.AddListener([this] { RingBuffStart(); });
  if (engine::Button* b = autoAngelRingBtn.get()) b->onClick.AddListener([this] { OnAutoButton(); });
  if (EventManager* bus = EventManager::Instance())
    _ringUpgrade = bus->RingUpgradeEvent.AddListener(this, [this] { RefreshPictures(); });
  StartCoroutine(IeStart(), "IeStart");
}

void AngelRing::OnDestroy() {
  // The listener captures this, so it must leave the bus before the object goes; the bus itself
  // may already be gone.
  if (EventManager* bus = EventManager::Instance())
    if (_ringUpgrade) bus->RingUpgradeEvent.RemoveListener(_ringUpgrade);
  _ringUpgrade = {};
}

// Runs at start and after each firing. The pictures are set after the wait, because
// RefreshPictures falls back to RING_CLAW without a RingManager.
engine::Routine AngelRing::IeStart() {
  co_await WaitReady<RingManager>();
  if (RingManager* rings = RingManager::Instance()) rings->angelRing = this;
  RefreshPictures();
  StartRing();
  RefreshCaption();
}

void AngelRing::StartRing() {
  StopCoroutine("IeCharge");
  StartCoroutine(IeCharge(), "IeCharge");
}

engine::Routine AngelRing::IeCharge() {
  RefreshCaption();
  if (engine::Text* label = ringTmp.get()) label->gameObject()->SetActive(true);
  Show(ringOnFxGo, false);
  isFullGauge = false;
  _chargeTime = 0;
  ringCoolTime = GetStoneLevel(Dev::RingStoneType::RecoveryStone);
  // Written as a negation so that NaN takes the fallback too; a time of zero would fill the gauge
  // at once. _logged keeps the warning from repeating on every charge.
  if (!(ringCoolTime > 0)) {
    if (!_logged) engine::Log::Warning(engine::Format("[AngelRing] charge time {0} s; charging for {1} s", ringCoolTime, kFallbackCharge));
    _logged = true;
    ringCoolTime = kFallbackCharge;
  }
  _chargeTotal = FormatHelper::Format(BigDouble(ringCoolTime), 1, false) + "s";
  TimeImg(0, ringCoolTime);
  SetText(ringTmp, engine::Format("{0:F1}s/", 0.0f) + _chargeTotal);
  while (!ChargeFrame()) co_await engine::WaitForNextFrame{};
  Show(ringOnFxGo, true);
  // ChargeFrame returns before drawing its last step, so the full gauge is drawn here.
  if (engine::Image* fill = fillPowerImg.get()) fill->SetFillAmount(fillPower);
  SetText(ringTmp, "");
  isFullGauge = true;
  // isFullGauge has to be set by now, or RingBuffStart would refuse after the ticket is spent. In
  // manual mode isAuto ends the test before any ticket is touched.
  if (isAuto && SpendTicket()) RingBuffStart();
}

// Advances the charge by one frame and returns true when it is full. With a charge time of 30 s,
// 12 s in, the label starts with 12.0s/ and the gauge shows 0.4 of fillPower.
bool AngelRing::ChargeFrame() {
  if (Dev::IsPlay) {
    _chargeTime += engine::Time::deltaTime();
    SetText(ringTmp, engine::Format("{0:F1}s/", std::min(_chargeTime, ringCoolTime)) + _chargeTotal);
  }
  if (_chargeTime >= ringCoolTime) return true;
  TimeImg(_chargeTime, ringCoolTime);
  return false;
}

void AngelRing::RingBuffStart() {
  // IeFire clears isFullGauge as its first step, so taps during a firing or a charge end here.
  if (!isFullGauge) {
    if (MissionUtil::putPointersAway) MissionUtil::putPointersAway();
    return;
  }
  StopCoroutine("IeFire");
  StartCoroutine(IeFire(), "IeFire");
}

engine::Routine AngelRing::IeFire() {
  isFullGauge = false;
  // Stored before the event goes out, so a listener that reads the key finds the new state; the
  // end of the firing keeps the same order.
  ObscuredPrefsManager::Set<bool>(KeyUtil::IsAngelRingKey, true);
  EventManager* bus = EventManager::Instance();
  if (bus) bus->AngleRingTrigger.Invoke(true);
  const float duration = kActiveSeconds;
  float remaining = kActiveSeconds;
  if (engine::Text* label = ringTmp.get()) {
    label->gameObject()->SetActive(true);
    label->SetText("");
  }
  MissionUtil::IncreaseMissionCount(Dev::MissionType::Ring_Count, 1);
  if (bus) bus->AchCheckEvent.Invoke(Dev::AchievementType::Ach_Ring_Count);
  isAngelRingTime = true;
  ++firings;
  while (true) {
    if (Dev::IsPlay) {
      remaining -= engine::Time::deltaTime();
      TimeImg(remaining, duration);
      SetText(ringTmp, engine::Format("{0:F1}s/{1}s", std::max(remaining, 0.0f), duration));
    }
    if (remaining <= 0) break;
    co_await engine::WaitForNextFrame{};
  }
  Show(ringOnFxGo, false);
  isFullGauge = false;
  isAngelRingTime = false;
  ObscuredPrefsManager::Set<bool>(KeyUtil::IsAngelRingKey, false);
  // Fetched again: the manager may have gone during the frames since the start.
  if (EventManager* after = EventManager::Instance()) after->AngleRingTrigger.Invoke(false);
  TimeImg(0, 1);
  StopCoroutine("IeStart");
  StartCoroutine(IeStart(), "IeStart");
}

// Pays for one automatic firing. On false the gauge stays full and waits for a tap; after the last
// ticket it still returns true, since that firing is paid for.
bool AngelRing::SpendTicket() {
  GoodsData* tickets = Tickets();
  if (!tickets || tickets->Value() < BigDouble(1)) {
    Toast(kNoTicketText, kNoTicketTextEn);
    return false;
  }
  // Rounded to a whole count, so the comparison with zero below is exact.
  tickets->SetValue((tickets->Value() - BigDouble(1)).Round());
  if (tickets->Value() == BigDouble(0)) SetAuto(false);  // the last ticket: auto mode ends quietly
  RefreshCaption();
  return true;
}

void AngelRing::OnAutoButton() {
  MissionUtil::IncreaseMissionCount(Dev::MissionType::AutoAngelRing, 1);
  AutoSwitch();
}

void AngelRing::AutoSwitch() {
  if (!NetworkUtil::IsConnected()) return;  // it shows its own notice
  if (isAuto) {
    Toast("오토 비활성", "Auto skill is now turned off.");
    SetAuto(false);
  } else {
    const GoodsData* tickets = Tickets();
    // Turning on needs a ticket in hand but spends none; later full gauges pay through
    // SpendTicket.
    if (!tickets || tickets->Value() <= BigDouble(0)) {
      DebugUtil::AlertMessage(DebugUtil::AlertType::NotEnoughCurrency);
      return;
    }
    if (engine::ParticleSystem* ps = autoAngelPs.get()) FxUtility::PlayUpgradeFx(ps, _tweenAutoAngelPsFx, false, 0.5f);
    Toast("오토 활성", "Auto skill is now turned on.");
    SetAuto(true);
    RingBuffStart();  // a full gauge fires at once, without a ticket
  }
  RefreshCaption();
}

// Keeps the flag, the stored key and the marker together. The ON and OFF captions are not touched,
// so callers follow up with RefreshCaption.
void AngelRing::SetAuto(bool on) {
  isAuto = on;
  ObscuredPrefsManager::Set<bool>(KeyUtil::AutoAngelRingKey, on);
  Show(autoOnGo, on);
}

void AngelRing::RefreshCaption() {
  Show(autoOnTextGo, isAuto);
  Show(autoOffTextGo, !isAuto);
}

void AngelRing::RefreshPictures() {
  const RingManager* rings = RingManager::Instance();
  const std::string name = EnumToString(rings ? rings->ringType : Dev::RingType::RING_CLAW);
  for (const auto* image : {&ringImg, &ringImgBg, &ringFrameImg})
    if (engine::Image* i = image->get()) i->SetSprite(name);
}

float AngelRing::GetStoneLevel(Dev::RingStoneType type) {
  const RingManager* rings = RingManager::Instance();
  if (!rings || rings->stoneData.empty()) return kNoStoneSeconds;
  const StoneData* stone = rings->Stone(type);
  if (!stone) {
    engine::Log::Warning(engine::Format("No StoneData found for RingStoneType: {0}", EnumToString(type)));
    return kNoStoneSeconds;
  }
  const BigDouble& v = stone->value;
  if (v.IsZero()) return 0;
  // Exponents outside float's range of about 1e-38 to 3.4e38 are settled before the cast. A
  // mantissa of 2.5 with exponent 1 gives 25.
  if (v.Exponent() > 38) return FLT_MAX;
  if (v.Exponent() < -38) return 0;
  return static_cast<float>(v.Mantissa() * std::pow(10.0, static_cast<double>(v.Exponent())));
}

// A full gauge is fillPower, not 1: 5 s of 20 s gives 0.25 * fillPower. The clamp catches a
// countdown slightly below zero, and a maxTime of zero draws an empty gauge instead of dividing by
// it.
void AngelRing::TimeImg(float time, float maxTime) {
  engine::Image* fill = fillPowerImg.get();
  if (!fill) return;
  const float share = maxTime > 0 ? std::clamp(time / maxTime, 0.0f, 1.0f) : 0.0f;
  fill->SetFillAmount(share * fillPower);
}

// ---- the HUD piece: the ring's button with its gauge and text, and the auto button beside it (under the
// goods, left of the side menu: the left column holds the mission bar)

AngelRing* AngelRing::BuildHud(engine::Transform* canvas) {
  if (!canvas) return nullptr;
  RectTransform* rect = UiBuilder::Place("Btn_AngelRing", canvas, AnchorPreset::TopRight, PivotPreset::TopRight, {340, 170}, {-240, -115});
  engine::GameObject& go = *rect->gameObject();
  go.SetActive(false);  // every reference is set before it first wakes
  auto* ring = go.AddComponent<AngelRing>();
  RectTransform* button = UiBuilder::Place("RingBtn", rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {170, 170}, {0, 0});
  engine::Image* back = UiBuilder::Panel(button, Color{0.16f, 0.2f, 0.3f, 0.92f});
  ring->ringImgBg = back;
  back->showLabel = false;
  ring->ringBtn = button->gameObject()->AddComponent<engine::Button>();
  RectTransform* fill = UiBuilder::Place("FillPower", button, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  engine::Image* fillImage = UiBuilder::Panel(fill, Color{0.95f, 0.8f, 0.3f, 0.45f});
  fillImage->SetType(engine::ImageType::Filled);
  fillImage->SetFillMethod(engine::FillMethod::Vertical);
  fillImage->SetRaycastTarget(false);
  fillImage->showLabel = false;
  ring->fillPowerImg = fillImage;
  RectTransform* picture = UiBuilder::Place("RingImg", button, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {120, 120}, {0, 10});
  engine::Image* ringPicture = UiBuilder::Panel(picture, Color::white());
  ringPicture->showLabel = false;
  ringPicture->SetRaycastTarget(false);
  ring->ringImg = ringPicture;
  RectTransform* ready = UiBuilder::Place("RingOnFx", button, AnchorPreset::TopCenter, PivotPreset::TopCenter, {170, 40}, {0, 0});
  UiBuilder::Caption(ready, "준비", "Ready", 28)->SetColor(palette::kGoldText);
  ring->ringOnFxGo = ready->gameObject();
  RectTransform* text = UiBuilder::Place("RingTmp", button, AnchorPreset::BottonCenter, PivotPreset::BottomCenter, {170, 44}, {0, 4});
  ring->ringTmp = UiBuilder::RichLabel(text, "", 26, engine::TextAlign::Center);

  // Starts at x 180, past the 170 wide ring button, and ends at 330, inside the 340 wide root.
  RectTransform* autoBtn = UiBuilder::Place("AutoAngelRingBtn", rect, AnchorPreset::BottomLeft, PivotPreset::BottomLeft, {150, 60}, {180, 0});
  UiBuilder::Panel(autoBtn, Color{0.2f, 0.24f, 0.34f, 0.92f});
  ring->autoAngelRingBtn = autoBtn->gameObject()->AddComponent<engine::Button>();
  RectTransform* on = UiBuilder::Place("AutoOn", autoBtn, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  UiBuilder::Caption(on, "오토 ON", "Auto ON", 28)->SetColor(palette::kGoldText);
  ring->autoOnTextGo = on->gameObject();
  RectTransform* off = UiBuilder::Place("AutoOff", autoBtn, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  UiBuilder::Caption(off, "오토 OFF", "Auto OFF", 28);
  ring->autoOffTextGo = off->gameObject();
  RectTransform* autoOn = UiBuilder::Place("AutoOnFx", autoBtn, AnchorPreset::TopCenter, PivotPreset::BottomCenter, {150, 8}, {0, 0});
  UiBuilder::Panel(autoOn, palette::kGoldText)->SetRaycastTarget(false);
  ring->autoOnGo = autoOn->gameObject();
  // Waking comes last because Awake skips a button that is not set yet, which would leave it
  // without a listener.
  go.SetActive(true);
  return ring;
}
