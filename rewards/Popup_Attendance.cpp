/*
 * Draws the attendance card and lets the player take the open day from it. Build lays out the
 * template with one slot per day; an enabled slot fills in its reward and then lets Refresh set
 * its button and lock from AttendanceManager's LastNum and IsDay. A tap goes through Claim, which
 * asks CanClaim first and then waits on the manager's own IeClaim routine. The slots keep no claim
 * state of their own, so a change in the manager shows only once Refresh has run.
 */
#include "rewards/Popup_Attendance.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "foundation/FormatHelper.h"
#include "foundation/LanguageLink.h"
#include "foundation/Pooling.h"
#include "foundation/tables/TableManager.h"
#include "rewards/AttendanceManager.h"
#include "rewards/PoolReturn.h"
#include "ui/BlackoutPanel.h"
#include "ui/LocalizationManager.h"
#include "ui/UiBuilder.h"

// Sections: slot · popup · template

// ---- slot ---------------------------------------------------------------------------------------------------

void AttendanceSlot::Awake() {
  // The tapped slot is not the only one listening: a claim reported by the manager redraws the
  // other slots as well.
  if (AttendanceManager* card = AttendanceManager::Instance()) card->AttendanceReward.AddListener(this, &AttendanceSlot::Refresh);
  if (getBtn && getBtn->onClick.listenerCount() == 0) getBtn->onClick.AddListener([this] { Claim(); });
}

// A language change runs this again, so its steps have to bear repeating. Refresh must stay last:
// on a claimed day it replaces the count in rewardTmp with the done text, and in the other order
// the count would cover that text again.
void AttendanceSlot::OnEnable() {
  LocalizationManager::Follow(this, _language, [this] { OnEnable(); });  // the texts follow a language change
  if (getBtnGo) getBtnGo->SetActive(false);
  if (dayTmp) dayTmp->SetText(LanguageLink::IsEnglish() ? "Day " + std::to_string(idx + 1) : std::to_string(idx + 1) + "일차");
  const TableManager* tables = TableManager::Instance();
  // The bounds are checked before the row is read; a day beyond the first sheet's list keeps the
  // icon and count it already has.
  if (tables && tables->entityAttendance && !tables->entityAttendance->sheets.empty() &&
      idx < static_cast<int>(tables->entityAttendance->sheets[0].list.size())) {
    const DailyReward& reward = tables->entityAttendance->sheets[0].list[idx].dailyReward;
    if (rewardImg) rewardImg->SetSprite(Dev::ToString(static_cast<Dev::RewardType>(reward.type)));
    if (rewardTmp) rewardTmp->SetText("x" + FormatHelper::Format(BigDouble(reward.count), 2, true));
  }
  Refresh();
}

// With LastNum at 2, slots 0 and 1 lose their button and show the lock, slot 2 shows its button
// only while IsDay holds, and slots from 3 on are left as they are, with the button that OnEnable
// has hidden.
void AttendanceSlot::Refresh() {
  const AttendanceManager* card = AttendanceManager::Instance();
  if (!card) return;
  const int lastNum = card->LastNum();
  if (idx == lastNum) {
    if (getBtnGo) getBtnGo->SetActive(card->IsDay());
    if (!card->IsDay() && lockGo) lockGo->SetActive(false);
  } else if (idx < lastNum) {
    if (getBtnGo) getBtnGo->SetActive(false);
    if (lockGo) lockGo->SetActive(true);
    if (rewardTmp) rewardTmp->SetText(LanguageLink::IsEnglish() ? "Done" : "완료");
  }
}

void AttendanceSlot::Claim() {
  const AttendanceManager* card = AttendanceManager::Instance();
  if (!card || !card->CanClaim(idx)) return;  // not this day, not today, or a claim runs
  StartCoroutine(IeClaim());
}

// The button and the screen are blocked before the wait and released after it, so a second tap
// cannot start another claim meanwhile.
engine::Routine AttendanceSlot::IeClaim() {
  AttendanceManager* card = AttendanceManager::Instance();
  if (getBtn) getBtn->SetInteractable(false);
  BlackoutPanel::Show(true);
  // Kept in a local so that the manager's routine lives in this coroutine's frame for the whole
  // wait.
  engine::Routine claim = card->IeClaim(idx);
  co_await claim;
  BlackoutPanel::Show(false);
  if (getBtn) getBtn->SetInteractable(true);
  Refresh();
}

// ---- popup --------------------------------------------------------------------------------------------------

void Popup_Attendance::Awake() {
  if (closeBtn && closeBtn->onClick.listenerCount() == 0) closeBtn->onClick.AddListener([this] { Close(); });
}

void Popup_Attendance::OnDisable() {
  if (AttendanceManager* card = AttendanceManager::Instance()) card->isOnAttendance = false;
}

// Asks the same CanClaim as a tap does, so the slot returned is one whose Claim would go ahead.
// Without a manager the result is null.
AttendanceSlot* Popup_Attendance::ClaimableSlot() const {
  const AttendanceManager* card = AttendanceManager::Instance();
  for (const auto& slot : slots)
    if (AttendanceSlot* s = slot.get(); s && card && card->CanClaim(s->idx)) return s;
  return nullptr;
}

void Popup_Attendance::Close() { ReturnToPool(*this, pooling.get()); }

// ---- template -----------------------------------------------------------------------------------------------

void Popup_Attendance::Build(engine::GameObject& go) {
  using engine::AnchorPreset;
  using engine::Color;
  using engine::PivotPreset;
  using engine::RectTransform;
  auto& rect = static_cast<RectTransform&>(go.transform());
  rect.SetSizeDelta({1500, 620});
  UiBuilder::Panel(&rect, Color{0.1f, 0.11f, 0.17f, 0.97f});
  RectTransform* title = UiBuilder::Place("Title", &rect, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 100}, {0, 0});
  UiBuilder::Caption(title, "출석 체크", "Attendance", 48)->SetBold(true);
  auto* popup = go.AddComponent<Popup_Attendance>();
  RectTransform* row = UiBuilder::Place("Slots", &rect, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {1440, 380}, {0, -20});
  auto* layout = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = 12;
  layout->childAlignment = engine::TextAnchor::MiddleCenter;
  // Seven cells stand in when the manager reports no days. Seven also fit the row: 7 x 190 plus 6
  // gaps of 12 make 1402 of its 1440 width.
  const int days = AttendanceManager::Days() > 0 ? AttendanceManager::Days() : 7;
  for (int i = 0; i < days; ++i) {
    RectTransform* cell = UiBuilder::Place("AttendanceSlot" + std::to_string(i), row, AnchorPreset::MiddleCenter,
                                           PivotPreset::MiddleCenter, {190, 360}, {0, 0});
    UiBuilder::Panel(cell, Color{0.2f, 0.26f, 0.4f, 1});
    auto* slot = cell->gameObject()->AddComponent<AttendanceSlot>();
    // The index ties the cell to its table row and to LastNum, so it has to equal the cell's place
    // in the popup's slots.
    slot->idx = i;
    slot->dayTmp = UiBuilder::Label(UiBuilder::Place("Day", cell, AnchorPreset::TopCenter, PivotPreset::TopCenter, {180, 60}, {0, -6}), "", 34);
    RectTransform* icon = UiBuilder::Place("Icon", cell, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {120, 120}, {0, 40});
    slot->rewardImg = UiBuilder::Panel(icon, Color::white());
    slot->rewardImg->showLabel = false;
    slot->rewardTmp = UiBuilder::Label(UiBuilder::Place("Count", cell, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {180, 50}, {0, -45}), "", 32);
    engine::Button* get = UiBuilder::Button(cell, "Btn_Get", "", AnchorPreset::BottonCenter, {170, 80}, {0, 50},
                                            Color{0.22f, 0.38f, 0.72f, 1}, 0.4f);
    UiBuilder::Caption(&get->transform(), "받기", "Claim", 34)->SetBold(true);
    slot->getBtn = get;
    slot->getBtnGo = get->gameObject();
    RectTransform* lock = UiBuilder::Place("Lock", cell, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
    // The shade takes no raycasts, so it does not catch taps meant for what lies under it.
    UiBuilder::Panel(lock, Color{0, 0, 0, 0.55f})->SetRaycastTarget(false);
    UiBuilder::Caption(lock, "완료", "Done", 40)->SetBold(true);
    lock->gameObject()->SetActive(false);
    slot->lockGo = lock->gameObject();
    popup->slots.push_back(slot);
  }
  popup->closeBtn = UiBuilder::Button(&rect, "Btn_Close", "X", AnchorPreset::TopRight, {84, 84}, {-54, -52},
                                      Color{0.7f, 0.2f, 0.2f, 1}, 0.5f);
  popup->pooling = AddUiPooling(go);
}
