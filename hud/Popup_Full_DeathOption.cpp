/*
 * Offers ways to grow stronger after a death and lets the player silence that offer for a while.
 * ShowPopup first weighs the last popup's toggle against the moment OnToggleChanged stored, then
 * creates a popup from the template and keeps it as the instance. HidePopup returns it to its pool
 * without clearing that instance, because the next ShowPopup still reads its toggle. Build
 * assembles the template with its objects inactive, so that both Awake methods find their fields
 * filled in. The hooks at the end let other systems show and hide the popup without including this
 * class.
 */
#include "hud/Popup_Full_DeathOption.h"

#include "ui/GameScreenHooks.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/ObjectCreator.h"
#include "foundation/Pooling.h"
#include "growth/PopUp_Full_Upgrade.h"
#include "ui/CanvasSystem.h"
#include "ui/LocalizedText.h"
#include "ui/MenuOpener.h"
#include "ui/UiBuilder.h"

namespace {
// Seconds since the engine started, so a stored moment means something only within the same run.
// Storing and comparing must both use this clock.
double SteadyNow() { return static_cast<double>(engine::Time::realtimeSinceStartup()); }
}  // namespace

// Both conditions must hold to stay quiet: the toggle is still on, and fewer than
// toggleResetMinutes have passed. With the toggle switched on at 100 s, a death at 220 s is 2
// minutes later and returns early; one at 400 s is exactly 5 minutes later, fails the strict
// comparison and shows the popup.
void Popup_Full_DeathOption::ShowPopup() {
  if (Popup_Full_DeathOption* last = _instance.get(); last && last->toggle && last->toggle->isOn()) {
    const double minutes = (SteadyNow() - lastToggleOnTime) / 60.0;
    if (lastToggleOnTime >= 0 && minutes < toggleResetMinutes) return;
    // The wait is over. Switching off notifies OnToggleChanged with false, which leaves the stored
    // moment alone.
    last->toggle->SetIsOn(false);
  }
  // Prefers the canvas system's own place for death UI, then its general canvas; with no canvas
  // system the parent is null.
  CanvasSystem* canvases = CanvasSystem::Instance();
  engine::Transform* parent = canvases && canvases->Ui_DeathTf ? canvases->Ui_DeathTf.get()
                              : canvases                       ? canvases->canvas.get()
                                                               : nullptr;
  ObjectCreator::CreateUiWithAction<Popup_Full_DeathOption>(kTemplate, parent, engine::Vector3::zero(),
                                                            engine::Vector3::one(),
                                                            [](Popup_Full_DeathOption* popup) {
                                                              // From here on this popup's toggle is the one the
                                                              // next death consults, so it must start switched
                                                              // off.
                                                              _instance = popup;
                                                              if (popup->toggle) popup->toggle->SetIsOn(false);
                                                            });
}

void Popup_Full_DeathOption::HidePopup() {
  // Falls back to a lookup when the link was not set, and merely deactivates an object that has no
  // Pooling at all.
  if (::Pooling* link = _pooling ? _pooling.get() : GetComponent<::Pooling>())
    link->SetPooling();
  else
    gameObject()->SetActive(false);
}

void Popup_Full_DeathOption::OnToggleChanged(bool on) {
  // Switching off stores nothing and needs nothing: ShowPopup looks at the moment only while the
  // toggle is on, so switching it off again cancels the silence at once.
  if (on) lastToggleOnTime = SteadyNow();
}

// Does not hide anything. A popup still on screen can't be reached through Last afterwards, so
// hide it before calling this.
void Popup_Full_DeathOption::Forget() {
  _instance = nullptr;
  lastToggleOnTime = -1;
}

void Popup_Full_DeathOption::Awake() {
  if (!toggle) return;
  // Cleared silently and before the listener is added, so this reset can never count as the
  // player's choice.
  toggle->SetIsOnWithoutNotify(false);
  toggleListener_ = toggle->onValueChanged.AddListener([this](bool on) { OnToggleChanged(on); });
}

void Popup_Full_DeathOption::OnDestroy() {
  // The listener captures this popup, so it must go before the popup does. An id of 0 means none
  // was added.
  if (toggle && toggleListener_) toggle->onValueChanged.RemoveListener(toggleListener_);
  toggleListener_ = 0;
}

// ---- the advice buttons

void Popup_Death_Slot::Awake() {
  if (!thisBtn) thisBtn = GetComponent<engine::Button>();
  // A persistent listener means the template has already wired the button; adding GetBtn as well
  // would make one tap act twice.
  if (thisBtn && thisBtn->onClick.GetPersistentEventCount() == 0) thisBtn->onClick.AddListener([this] { GetBtn(); });
}

void Popup_Death_Slot::GetBtn() {
  switch (deathPopupType) {
    case DeathPopupType::Growth: MenuOpener::CreateMenu("PopUp_Full_Upgrade"); return;
    case DeathPopupType::ChaCostume:
      // The costume window is a part of the growth screen, so the screen is opened first and then
      // switched over. If no screen comes back, or it lacks the component, the switch is skipped.
      if (engine::GameObject* growth = MenuOpener::CreateMenu(PopUp_Full_Upgrade::kTemplate))
        if (auto* screen = growth->GetComponent<PopUp_Full_Upgrade>()) screen->ChaCostumeWindow();
      return;
    case DeathPopupType::Buff: MenuOpener::CreateMenu("Popup_full_Buff"); return;
    case DeathPopupType::Ads: MenuOpener::CreateMenu("Popup_Ad"); return;
  }
  // Reached only by a value outside the four kinds, such as a bad cast, since every case returns.
  throw std::out_of_range("Popup_Death_Slot: unknown DeathPopupType");
}

// ---- the template: a dark full-screen sheet, a title, four picture buttons and the toggle

namespace {
// One row per advice button: what it opens, its object name, its sprite and its caption in two
// languages. Rows run from left to right on screen.
struct Advice {
  Popup_Death_Slot::DeathPopupType type;
  const char* name;
  const char* picture;
  const char* ko;
  const char* en;
};
constexpr Advice kAdvice[] = {
    {Popup_Death_Slot::DeathPopupType::Growth, "Slot_Growth", "sword_broad", "성장하기", "Grow"},
    {Popup_Death_Slot::DeathPopupType::ChaCostume, "Slot_ChaCostume", "hero_king", "코스튬", "Costumes"},
    {Popup_Death_Slot::DeathPopupType::Buff, "Slot_Buff", "fx_star", "버프", "Buffs"},
    {Popup_Death_Slot::DeathPopupType::Ads, "Slot_Ads", "Gem", "광고 보상", "Ad rewards"},
};

// Creates the label with the Korean text, then hands both texts to LocalizedText. The label is
// returned for further styling, as the title does with bold.
engine::Text* Caption(engine::Transform* parent, const char* ko, const char* en, float size) {
  engine::Text* label = UiBuilder::Label(parent, ko, size);
  label->gameObject()->AddComponent<LocalizedText>()->SetTexts(ko, en);
  return label;
}
}  // namespace

void Popup_Full_DeathOption::Build(engine::GameObject& go) {
  using engine::AnchorPreset;
  using engine::PivotPreset;
  auto& rect = static_cast<engine::RectTransform&>(go.transform());
  rect.SetSizeDelta({1920, 1080});  // the whole screen around the death anchor at its centre
  UiBuilder::Panel(&rect, engine::Color{0.05f, 0.02f, 0.04f, 0.86f});
  auto* title = UiBuilder::Place("Title", &rect, AnchorPreset::TopCenter, PivotPreset::TopCenter, {1400, 120}, {0, -280});
  Caption(title, "쓰러졌습니다! 더 강해지는 방법", "You fell! Ways to grow stronger", 60)->SetBold(true);

  // The bound must match the number of rows in kAdvice. Centres fall at -510, -170, 170 and 510,
  // so the 300-wide buttons leave gaps of 40 and the row is centred.
  for (int i = 0; i < 4; ++i) {
    const Advice& advice = kAdvice[i];
    auto* slotRect = UiBuilder::Place(advice.name, &rect, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter,
                                      {300, 360}, {-510.0f + 340.0f * static_cast<float>(i), 20});
    engine::GameObject& slotGo = *slotRect->gameObject();
    slotGo.SetActive(false);  // its kind is set before it wakes
    UiBuilder::Panel(slotRect, engine::Color{0.2f, 0.24f, 0.4f, 1});
    auto* button = slotGo.AddComponent<engine::Button>();
    auto* pictureRect = UiBuilder::Place("Picture", slotRect, AnchorPreset::TopCenter, PivotPreset::TopCenter,
                                         {220, 220}, {0, -24});
    engine::Image* picture = UiBuilder::Panel(pictureRect, engine::Color::white());
    picture->SetSprite(advice.picture);
    picture->showLabel = false;
    // Keeps the picture from taking the tap meant for the button beneath it.
    picture->SetRaycastTarget(false);
    auto* captionRect = UiBuilder::Place("Caption", slotRect, AnchorPreset::HorStretchBottom, PivotPreset::BottomCenter,
                                         {0, 100}, {0, 6});
    Caption(captionRect, advice.ko, advice.en, 40);
    auto* slot = slotGo.AddComponent<Popup_Death_Slot>();
    slot->deathPopupType = advice.type;
    // Set before activation, so Awake does not have to search for the button.
    slot->thisBtn = button;
    slotGo.SetActive(true);
  }

  auto* toggleRect = UiBuilder::Place("Toggle", &rect, AnchorPreset::BottonCenter, PivotPreset::BottomCenter,
                                      {700, 90}, {-220, 240});
  UiBuilder::Panel(toggleRect, engine::Color{0.15f, 0.15f, 0.2f, 1});
  auto* boxRect = UiBuilder::Place("Box", toggleRect, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {64, 64}, {14, 0});
  UiBuilder::Panel(boxRect, engine::Color::white())->SetRaycastTarget(false);
  auto* checkRect = UiBuilder::Place("Checkmark", boxRect, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter,
                                     {44, 44}, {0, 0});
  engine::Image* check = UiBuilder::Panel(checkRect, engine::Color{0.2f, 0.7f, 0.3f, 1});
  check->SetRaycastTarget(false);
  // The label stretches over the 700-wide row but is 100 narrower and shifted right by 50, so it
  // spans 100 to 700 and clears the box, which ends at 14 + 64 = 78.
  auto* labelRect = UiBuilder::Place("Label", toggleRect, AnchorPreset::StretchAll, PivotPreset::MiddleCenter,
                                     {-100, 0}, {50, 0});
  Caption(labelRect, "5분 동안 보지 않기", "Do not show for 5 minutes", 36);
  auto* toggle = toggleRect->gameObject()->AddComponent<engine::Toggle>();
  // The toggle shows the check mark while it is on and hides it while off.
  toggle->SetGraphic(check);

  auto* closeRect = UiBuilder::Place("Btn_Close", &rect, AnchorPreset::BottonCenter, PivotPreset::BottomCenter,
                                     {320, 100}, {380, 235});
  UiBuilder::Panel(closeRect, engine::Color{0.7f, 0.2f, 0.2f, 1});
  auto* close = closeRect->gameObject()->AddComponent<engine::Button>();
  Caption(closeRect, "닫기", "Close", 42);

  auto* pooling = go.AddComponent<::Pooling>();
  pooling->poolingDirectoryType = PoolingDirectoryType::UI;  // closes with every popup
  // The caller's active state is remembered and restored at the end. Were the popup to wake before
  // its toggle is assigned, Awake would return early and never listen to it.
  const bool active = go.activeSelf();
  go.SetActive(false);  // the popup wakes with its toggle set
  auto* popup = go.AddComponent<Popup_Full_DeathOption>();
  popup->_pooling = pooling;
  popup->toggle = toggle;
  go.SetActive(active);
  close->onClick.AddPersistentListener([popup] { popup->HidePopup(); });
}

// ---- what the subsystems ask of the death advice: the hero's death shows it, a stage flow hides it
namespace {
// The initializer exists for its side effect: the comma expression fills both hooks during static
// initialization, before any death can occur, and then yields true.
[[maybe_unused]] const bool kServesSubsystems =
    (GameScreenHooks::showDeathAdvice = &Popup_Full_DeathOption::ShowPopup,
     GameScreenHooks::hideDeathAdvice = [] {
       if (Popup_Full_DeathOption* popup = Popup_Full_DeathOption::Last()) popup->HidePopup();
     },
     true);
}  // namespace
