/*
 * Adds up rewards per type while the sleep overlay is open and shows one row for each type.
 * SleepMode::Open creates the popup and raises the power-saving flag; OnEnable registers the
 * instance as the shown one, and OnDisable undoes the registration, the totals, the rows and the
 * flag. Init keeps itemsDictionary and resultUIs in step, and each row gets a callback that reads
 * its total back through TryGetRewardValue. Build assembles the template these steps rely on.
 */
#include "ui/Popup_SleepMode.h"

#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/core/GameObject.h"
#include "foundation/DebugUtil.h"
#include "foundation/MissionUtil.h"
#include "foundation/ObjectCreator.h"
#include "foundation/Pooling.h"
#include "foundation/ItemResultData.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/BtnCloseSystem.h"
#include "ui/CanvasSystem.h"
#include "ui/ItemSleepResult.h"
#include "ui/LocalizedText.h"
#include "ui/PowerSavingMode.h"
#include "ui/UiBuilder.h"

void Popup_SleepMode::OnEnable() {
  if (!engine::PlayerPrefs::HasStore()) return;  // the template being built, not a screen opened
  shown_ = this;
  engine::Log::Info("대기모드 켜짐.");  // a diagnostic of the screen opening, not a fault
  MissionUtil::IncreaseMissionCount(Dev::MissionType::IdleMode, 1);
}

void Popup_SleepMode::OnDisable() {
  // Only the registered instance clears the reference, so a screen that has registered itself
  // since then stays reachable.
  if (shown_.get() == this) shown_ = nullptr;
  // The rows go back with the screen: a reopened screen starts with none.
  for (const auto& [type, row] : resultUIs)
    if (ItemSleepResult* shown = row.get()) shown->Pooling();
  // Both maps are emptied together, because Init takes a stored total to mean that a row entry
  // exists as well.
  itemsDictionary = {};
  resultUIs = {};
  // Cleared on disable rather than in the wake button's handler, so other ways of deactivating the
  // screen end power saving too.
  PowerSavingMode::isPowerSaving = false;
}

// The first payout of a type requests a row; later ones only raise the total. Payouts of 100 and
// then 50 of one type leave a total of 150 and one row.
void Popup_SleepMode::Init(const ItemResultData& item) {
  if (auto it = itemsDictionary.find(item.rewardType); it != itemsDictionary.end()) {
    it->second = it->second + item.rewardValue;
    // An absent entry is logged, a null one means the row is still being made, and a live row is
    // refreshed.
    auto row = resultUIs.find(item.rewardType);
    if (row == resultUIs.end())
      DebugUtil::DebugText("[SleepMode] 캐시에 " + EnumToString(item.rewardType) + "이 존재하지 않음");
    else if (ItemSleepResult* shown = row->second.get())
      shown->UpdateDisplay();  // a row still being made shows the running total once it exists
    return;
  }
  // Stored before the row is requested, so a second payout that arrives before the creation
  // callback adds to this total instead of requesting another row. The null entry below marks the
  // row as on its way.
  itemsDictionary[item.rewardType] = item.rewardValue;
  resultUIs[item.rewardType] = nullptr;
  // The callback may run after the caller's item is gone, so it carries its own copy.
  const ItemResultData copy = item;
  const Dev::RewardType type = item.rewardType;
  // Held as a Ref instead of a plain `this`, because the row can outlive the screen; the callbacks
  // then find null, and the total query answers false.
  engine::Ref<Popup_SleepMode> self = this;
  ObjectCreator::CreateUiWithAction<ItemSleepResult>(ItemSleepResult::kTemplate, items.get(), engine::Vector3::zero(),
                                                     engine::Vector3::zero(), [self, copy, type](ItemSleepResult* row) {
                                                       if (Popup_SleepMode* screen = self.get())
                                                         screen->resultUIs[type] = row;
                                                       // Set before row->Init, so the row can ask for its
                                                       // total from the start. The answer is the sum at
                                                       // that moment, which may already exceed this first
                                                       // payout.
                                                       row->totalOf = [self](Dev::RewardType kind, BigDouble& total) {
                                                         const Popup_SleepMode* screen = self.get();
                                                         return screen && screen->TryGetRewardValue(kind, total);
                                                       };
                                                       row->Init(&copy);
                                                     });
}

// Writes total only when it returns true; for a type without a payout the caller's value is left
// as it was.
bool Popup_SleepMode::TryGetRewardValue(Dev::RewardType type, BigDouble& total) const {
  auto it = itemsDictionary.find(type);
  if (it == itemsDictionary.end()) return false;
  total = it->second;
  return true;
}

// ---- the sleep button

void SleepMode::Awake() {
  // A button assigned beforehand wins; otherwise the one on this object is used, and with neither
  // nothing is bound.
  if (!sleepModeBtn) sleepModeBtn = GetComponent<engine::Button>();
  if (sleepModeBtn) sleepModeBtn->onClick.AddListener([] { Open(); });
}

void SleepMode::Open() {
  CanvasSystem* canvases = CanvasSystem::Instance();
  // The flag is raised in the creation callback, not ahead of the call, so power saving does not
  // start before there is a popup whose OnDisable can end it.
  ObjectCreator::CreateUiWithAction<Popup_SleepMode>(Popup_SleepMode::kTemplate,
                                                     canvases ? canvases->canvas.get() : nullptr,
                                                     engine::Vector3::zero(), engine::Vector3::one(),
                                                     [](Popup_SleepMode*) { PowerSavingMode::isPowerSaving = true; });
}

// ---- the template: a dim night sheet, a sleeping cat, the rows and a wake button

void Popup_SleepMode::Build(engine::GameObject& go) {
  using engine::AnchorPreset;
  using engine::PivotPreset;
  // Precondition: go's transform must be a RectTransform, since this cast does not check.
  auto& rect = static_cast<engine::RectTransform&>(go.transform());
  rect.SetAnchor(AnchorPreset::StretchAll);
  rect.SetSizeDelta({0, 0});
  UiBuilder::Panel(&rect, engine::Color{0.02f, 0.03f, 0.08f, 0.94f});
  auto* cat = UiBuilder::Place("Cat", &rect, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {300, 300}, {0, 190});
  engine::Image* catImg = UiBuilder::Panel(cat, engine::Color{0.8f, 0.8f, 1, 1});
  catImg->SetSprite("cat_grey_tabby");
  catImg->showLabel = false;
  // The picture is decoration and must not catch taps.
  catImg->SetRaycastTarget(false);
  auto* title = UiBuilder::Place("Title", &rect, AnchorPreset::TopCenter, PivotPreset::TopCenter, {1200, 110}, {0, -60});
  engine::Text* titleText = UiBuilder::Label(title, "대기 모드 Zzz", 58);
  titleText->SetBold(true);
  titleText->gameObject()->AddComponent<LocalizedText>()->SetTexts("대기 모드 Zzz", "Sleep mode Zzz");
  auto* caption = UiBuilder::Place("Caption", &rect, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter,
                                   {1200, 70}, {0, 0});
  UiBuilder::Label(caption, "잠든 동안 모은 보상", 36)
      ->gameObject()->AddComponent<LocalizedText>()->SetTexts("잠든 동안 모은 보상", "Collected while asleep");
  // Anchored at the middle with its pivot on top, the strip runs from 60 to 260 units below the
  // centre. The caption, 70 high around the centre, ends at 35, which leaves a gap of 25.
  auto* rows = UiBuilder::Place("Items", &rect, AnchorPreset::MiddleCenter, PivotPreset::TopCenter, {1200, 200}, {0, -60});
  auto* layout = rows->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = 24;
  layout->childAlignment = engine::TextAnchor::UpperCenter;
  auto* wake = UiBuilder::Place("Btn_Close", &rect, AnchorPreset::BottonCenter, PivotPreset::BottomCenter, {360, 110},
                                {0, 90});
  UiBuilder::Panel(wake, engine::Color{0.25f, 0.45f, 0.8f, 1});
  auto* wakeButton = wake->gameObject()->AddComponent<engine::Button>();
  UiBuilder::Label(wake, "깨우기", 44)->gameObject()->AddComponent<LocalizedText>()->SetTexts("깨우기", "Wake up");
  auto* closer = wake->gameObject()->AddComponent<BtnCloseSystem>();
  closer->closeType = CloseType::Pooling;
  // The target is the root, so the whole screen goes back to its pool and not just the button.
  closer->targetTran = &go.transform();
  wakeButton->onClick.AddPersistentListener([closer] { closer->SetBtn(); });
  auto* pooling = go.AddComponent<::Pooling>();
  pooling->poolingDirectoryType = PoolingDirectoryType::UI;
  // The popup component is added while the object is inactive, so `items` is assigned before the
  // component can be enabled. The earlier active state is put back afterwards.
  const bool active = go.activeSelf();
  go.SetActive(false);
  go.AddComponent<Popup_SleepMode>()->items = &rows->transform();
  go.SetActive(active);
}
