/*
 * Keeps one square per deck slot in step with the deck, the stages and the attacks of the cat
 * standing there. A set event makes an indicator reread its own slot from PetManager's deck and
 * keep a copy in petItem; an unset event is compared with that copy. The display routine draws the
 * cat and then waits for its attack event, whose messages drive the fill and the bounce. Stage
 * changes run the lock check on their own path. BuildAll hands over the slot index and the parts
 * while the object is inactive, because Awake hooks up whatever references it finds.
 */
#include "pets/PetIndicator.h"

// Sections: set-up · the lock · the cat shown · the attack · taps · the battle screen's row

#include <string>

#include "engine/core/GameObject.h"
#include "foundation/Admin.h"
#include "foundation/EventManager.h"
#include "foundation/ManagerReady.h"
#include "foundation/MissionUtil.h"
#include "foundation/ObscuredPrefsManager.h"
#include "pets/DeckSlot.h"
#include "pets/PetManager.h"
#include "pets/PetSlot.h"
#include "stages/StageManager.h"
#include "ui/PowerSavingMode.h"
#include "ui/ScreenPalette.h"
#include "ui/UiBuilder.h"

using engine::AnchorPreset;
using engine::Color;
using engine::PivotPreset;
using engine::RectTransform;

namespace {
constexpr const char* kDisplayRoutine = "UpdateIndicatorDisplayRoutine";

// False while Admin does not exist yet, so a wait on this goes on until there is one.
bool FirstStartDone() {
  const Admin* admin = Admin::Instance();
  return admin && admin->isFirstStartCompleted;
}
// A part without an object is skipped, so a layout may leave some of them out.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* object = go.get()) object->SetActive(on);
}
}  // namespace

// ---- set-up

void PetIndicator::Awake() {
  // The set event's cat is ignored because the deck tells what stands in this slot. The unset
  // event needs its cat, which is compared with the one shown.
  listeners_.Bus(&EventManager::SetSlot, this, [this](const PetSlotData&) { OnPetSetSlot(); });
  listeners_.Bus(&EventManager::UnSetSlot, this, [this](const PetSlotData& cat) { OnPetUnSlot(cat); });
  listeners_.Bus(&EventManager::RedDot, this, [this](RedDotType type, bool) { OnRedDot(type); });
  _stageTransition = DeckSlotLock::FollowStages(this, [this] { UpdateLockState(); });
  if (engine::Button* b = petMainPopupOpenBtn.get()) b->onClick.AddListener([this] { OpenDetail(); });
  if (engine::Button* b = lockBtn.get()) b->onClick.AddListener([this] { OnLockBtn(); });
  // The bounce starts 20 above the holder's resting height and falls back in 0.3 s: a holder
  // resting at 0 goes from 20 to 0. The height is read once here, so moving the holder later does
  // not move the end of the bounce.
  if (engine::GameObject* holder = portImgGo.get()) {
    engine::Transform* moved = &holder->transform();
    _restY = moved->localPosition().y;
    const float rest = _restY;
    _atkTween = engine::Tweens::To([moved] { return moved->localPosition().y; },
                                   [moved](float y) {
                                     // Only y is replaced, on the position read at that moment, so
                                     // an x or z set elsewhere survives the tween.
                                     engine::Vector3 at = moved->localPosition();
                                     at.y = y;
                                     moved->SetLocalPosition(at);
                                   },
                                   rest, 0.3f, holder)
                    .From(rest + 20)
                    .SetEase(engine::Ease::InQuad)
                    .SetAutoKill(false);
    // Finishing the tween at once leaves the portrait at rest instead of bouncing on wake.
    // Auto-kill is off, so the finished tween can be restarted at each attack.
    _atkTween.Complete();
  }
  // Until the start routine knows which stage opens this slot, the square is drawn as locked.
  if (gameObject()->activeInHierarchy()) {
    Show(openLvGo, true);
    Show(lockGo, true);
    Show(redDot, false);
    Show(openGo, false);
    StartCoroutine(InitializeIndicatorRoutine(), "InitializeIndicatorRoutine");
  }
}

// The bus, the stage hook and the cat's event all hold callbacks that use this object, so each
// must be let go before it is gone.
void PetIndicator::OnDestroy() {
  listeners_.Clear();
  DeckSlotLock::StopFollowingStages(_stageTransition);
  ReleaseAttackEvent();
}

// The opening stage is looked up only once a normal stage above 0 is known, and lockStage has to
// be set before UpdateLockState compares against it.
engine::Routine PetIndicator::InitializeIndicatorRoutine() {
  co_await engine::WaitUntil(&FirstStartDone);
  co_await WaitReady<StageManager>();
  co_await engine::WaitUntil([] { return StageManager::Instance()->GetStage(Dev::StageType::Normal) > 0; });
  lockStage = DeckSlotLock::OpenStage(slotIdx);
  // A deck deployed before this indicator listened is shown too.
  const PetManager* pets = PetManager::Instance();
  // Grade None means that the display routine has not filled petItem yet; a cat already shown is
  // not drawn a second time.
  if (pets && PetManager::FindPetSlotDataByKey(pets->petSlotDic, slotIdx) && petItem.petGradeType == Dev::PetGradeType::None)
    OnPetSetSlot();
  UpdateLockState();
}

// ---- the lock

bool PetIndicator::UpdateLockState() {
  if (DeckSlotLock::Apply(lockStage, lockGo.get(), lockLvText.get())) {
    Show(openLvGo, true);
    return true;
  }
  Show(openLvGo, false);
  // In the row BuildAll makes, the label's parent is openLvGo itself; this step matters where a
  // layout wraps the label in another object.
  if (engine::Text* label = lockLvText.get())
    if (engine::Transform* parent = label->transform().parent()) parent->gameObject()->SetActive(false);
  // The open mark appears once per slot. Slot 2 uses the key "PetIndicator_firstOpen2"; once that
  // is saved, later calls skip the mark. It stays visible until a display routine starts and hides
  // it.
  const std::string key = kFirstOpenKey + std::to_string(slotIdx);
  if (!ObscuredPrefsManager::HasKey(key)) {
    Show(firstGo, true);
    ObscuredPrefsManager::Set<bool>(key, true);
  }
  return false;
}

// ---- the cat shown

void PetIndicator::OnPetSetSlot() {
  StopCoroutine(kDisplayRoutine);  // one display at a time: the latest set event wins
  StartCoroutine(UpdateIndicatorDisplayRoutine(), kDisplayRoutine);
}

// The deck may change between the event and the draw, so the slot is read only after both managers
// are ready, and an empty slot clears the square instead.
engine::Routine PetIndicator::UpdateIndicatorDisplayRoutine() {
  if (engine::GameObject* mark = firstGo.get(); mark && mark->activeSelf()) mark->SetActive(false);
  co_await WaitReady<StageManager>();
  co_await WaitReady<PetManager>();
  PetManager* pets = PetManager::Instance();
  const PetSlotData* entry = PetManager::FindPetSlotDataByKey(pets->petSlotDic, slotIdx);
  if (!entry || entry->petGradeType == Dev::PetGradeType::None) {
    ClearSlotState();
    co_return;
  }
  Show(openGo, true);
  Show(portImgGo, true);
  Show(lockGo, false);
  // Copied before the next wait: entry is a pointer obtained from the deck, and the deck can
  // change while this routine is suspended.
  petItem = *entry;
  co_await engine::WaitForEndOfFrame();
  // Both images get the same portrait: the dim one stays whole while the fill amount uncovers the
  // bright one over it.
  PetViews::ShowCat(portImg.get(), nullptr, petItem.petGroupIdx, Dev::PetGradeType::None);
  PetViews::ShowCat(fillImg.get(), nullptr, petItem.petGroupIdx, Dev::PetGradeType::None);
  const int species = petItem.petGroupIdx;
  const auto grade = static_cast<int>(petItem.petGradeType);
  // Species and grade are captured by value and the cat is looked up again at each check, so the
  // condition keeps no pointer to a cat between frames. A cat that cannot be found also ends the
  // wait, which would otherwise never finish.
  auto attack = engine::WaitUntil([species, grade] {
    const PetManager* live = PetManager::Instance();
    const PetItem* cat = live ? live->FindPetItem(species, grade) : nullptr;
    return !cat || cat->AttackIndicator;
  });
  co_await attack;
  if (PetItem* cat = pets->FindPetItem(species, grade); cat && cat->AttackIndicator) {
    SetupAttackIndicatorEvent(cat->AttackIndicator);
    if (engine::GameObject* dot = redDot.get()) dot->SetActive(cat->IsRedDot);
  }
}

void PetIndicator::OnPetUnSlot(const PetSlotData& cat) {
  // Another grade of the same species leaves this square alone. The stored copy is compared, not
  // the deck, because PetItem::SetPet raises this event before it erases the deck entry.
  if (cat.petGroupIdx == petItem.petGroupIdx && cat.petGradeType == petItem.petGradeType) ClearSlotState();
}

void PetIndicator::ClearSlotState() {
  ReleaseAttackEvent();
  // The routine may still be waiting for the attack event of the cat being cleared; left running,
  // it could attach that event to an empty square.
  StopCoroutine(kDisplayRoutine);
  Show(openGo, false);
  Show(portImgGo, false);
  Show(redDot, false);
  // Grade None is the empty mark that OpenDetail, OnRedDot and the start routine test.
  petItem = PetSlotData(0, Dev::PetGradeType::None);
}

// ---- the attack

void PetIndicator::SetupAttackIndicatorEvent(const std::shared_ptr<::AttackIndicator>& event) {
  // A cat swapped in while the last one's event was held: the new cat's is followed.
  if (_attackIndicator.lock() == event) return;
  // Without this the previous cat's event would go on writing to the same fill.
  ReleaseAttackEvent();
  _attackIndicator = event;
  _attack = event->AddListener(this, [this](const AttackEventData& data) { HandleAttackIndicator(data); });
}

void PetIndicator::ReleaseAttackEvent() {
  // The event is held weakly, so the indicator does not keep it alive. If it is already gone,
  // lock() gives null and there is no listener to remove.
  if (std::shared_ptr<::AttackIndicator> held = _attackIndicator.lock()) held->RemoveListener(_attack);
  _attackIndicator.reset();
  _attack = {};
}

void PetIndicator::HandleAttackIndicator(const AttackEventData& data) {
  // The event name and power saving decide only about the bounce; the fill below follows every
  // message.
  if (!PowerSavingMode::PowerSaving() && data.eventName == "Atk" && _atkTween) {
    _atkTween.Restart();
    ++bounces;
  }
  if (engine::Image* fill = fillImg.get()) fill->SetFillAmount(data.indicatorTime);
}

void PetIndicator::OnRedDot(RedDotType type) {
  if (type != RedDotType::Pet) return;
  // The event does not say which cat it concerns, so the indicator looks at the cat it shows; an
  // empty square gets no dot.
  const PetItem* cat = petItem.petGradeType == Dev::PetGradeType::None
                           ? nullptr : PetViews::Cat(petItem.petGroupIdx, petItem.petGradeType);
  Show(redDot, cat && cat->IsRedDot);
}

// ---- taps

void PetIndicator::OpenDetail() {
  if (petItem.petGradeType == Dev::PetGradeType::None) return;
  PetViews::OpenDetail(petItem.petGroupIdx, PetSlotType::SetMode, petItem.petGradeType);
}

void PetIndicator::OnLockBtn() {
  MissionUtil::IncreaseMissionCount(Dev::MissionType::PetIndicatorLockBtn, 1);
  if (engine::Animator* pressed = animator.get()) pressed->SetTrigger("Pressed");
}

// ---- the battle screen's row: six squares along the bottom left, beside the DPS button

void PetIndicator::BuildAll(engine::Transform* canvas) {
  if (!canvas) return;
  constexpr float kSize = 92, kGap = 8;
  // Squares of 92 with a gap of 8 step by 100: slot 0 starts at x 0, slot 3 at 300. The row is 600
  // wide, counting a gap after the last square.
  RectTransform* row = UiBuilder::Place("PetIndicators", canvas, AnchorPreset::BottomLeft, PivotPreset::BottomLeft,
                                        {kSlots * (kSize + kGap), kSize}, {190, 150});
  for (int slot = 0; slot < kSlots; ++slot) {
    RectTransform* rect = UiBuilder::Place("PetIndicator_" + std::to_string(slot), row, AnchorPreset::BottomLeft,
                                           PivotPreset::BottomLeft, {kSize, kSize}, {slot * (kSize + kGap), 0});
    engine::GameObject& go = *rect->gameObject();
    go.SetActive(false);  // every value is set before it first wakes
    UiBuilder::Panel(rect, Color{0.08f, 0.09f, 0.13f, 0.85f});
    auto* indicator = go.AddComponent<PetIndicator>();
    indicator->slotIdx = slot;
    indicator->petMainPopupOpenBtn = go.AddComponent<engine::Button>();
    RectTransform* holder = UiBuilder::Place("Port", rect, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {-8, -8}, {0, 0});
    indicator->portImgGo = holder->gameObject();
    engine::Image* dim = UiBuilder::Panel(holder, Color{0.35f, 0.35f, 0.4f, 1});
    dim->showLabel = false;
    // Raycasts are off on the portrait, the fill and the small marks, so a tap on them reaches the
    // button on the square itself.
    dim->SetRaycastTarget(false);
    indicator->portImg = dim;
    RectTransform* fill = UiBuilder::Place("Fill", holder, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
    engine::Image* filled = UiBuilder::Panel(fill, Color::white());
    filled->showLabel = false;
    filled->SetRaycastTarget(false);
    filled->SetType(engine::ImageType::Filled);
    filled->SetFillAmount(0);
    indicator->fillImg = filled;
    holder->gameObject()->SetActive(false);
    RectTransform* open = UiBuilder::Place("Open", rect, AnchorPreset::HorStretchBottom, PivotPreset::BottomCenter, {0, 6}, {0, 0});
    UiBuilder::Panel(open, Color{0.2f, 0.75f, 0.35f, 1})->SetRaycastTarget(false);
    indicator->openGo = open->gameObject();
    RectTransform* lock = UiBuilder::Place("Lock", rect, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
    UiBuilder::Panel(lock, Color{0.05f, 0.05f, 0.08f, 0.9f});
    // The lock panel has a button of its own and its raycasts are not switched off, so while it
    // covers the square a tap goes to OnLockBtn and not to the detail panel.
    indicator->lockBtn = lock->gameObject()->AddComponent<engine::Button>();
    indicator->animator = lock->gameObject()->AddComponent<engine::Animator>();
    indicator->lockGo = lock->gameObject();
    RectTransform* padlock = UiBuilder::Place("Padlock", lock, AnchorPreset::TopCenter, PivotPreset::TopCenter, {40, 40}, {0, -6});
    engine::Image* padlockImage = UiBuilder::Panel(padlock, Color::white());
    padlockImage->SetSprite("Growth_Lock");
    padlockImage->showLabel = false;
    padlockImage->SetRaycastTarget(false);
    RectTransform* openLv = UiBuilder::Place("OpenLv", lock, AnchorPreset::HorStretchBottom, PivotPreset::BottomCenter, {0, 34}, {0, 2});
    indicator->openLvGo = openLv->gameObject();
    RectTransform* label = UiBuilder::Place("LockLv", openLv, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
    indicator->lockLvText = UiBuilder::RichLabel(label, "", 18, engine::TextAlign::Center);
    RectTransform* dot = UiBuilder::Place("RedDot", rect, AnchorPreset::TopRight, PivotPreset::MiddleCenter, {22, 22}, {-4, -4});
    UiBuilder::Panel(dot, Color{0.9f, 0.15f, 0.15f, 1})->SetRaycastTarget(false);
    indicator->redDot = dot->gameObject();
    RectTransform* first = UiBuilder::Place("FirstGo", rect, AnchorPreset::TopCenter, PivotPreset::BottomCenter, {80, 28}, {0, 2});
    UiBuilder::Panel(first, palette::kSpecial)->SetRaycastTarget(false);
    UiBuilder::Caption(first, "오픈!", "Open!", 20)->SetRaycastTarget(false);
    indicator->firstGo = first->gameObject();
    first->gameObject()->SetActive(false);
    // Awake can run from here on, with the slot index, buttons and images it reads already
    // assigned.
    go.SetActive(true);
  }
}
