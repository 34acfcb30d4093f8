/*
 * Draws the pass popup: its tabs, slot ladders, reward cells, reset row and countdowns, and the
 * confirmation for a reset. The Build functions and their helpers assemble the templates and hand
 * each component its pass type, slot and controls. While enabled, the ladder parts listen for
 * progress and for the shared redraw event, and read their state from the pass data again each
 * time. A tab press stores the chosen pass in the manager and then raises the menu event, on which
 * the popup switches ladders. Claims and resets go through the pass data, which saves them before
 * the views redraw.
 */
#include "rewards/PassViews.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "economy/ShopManager.h"
#include "engine/base/TextFormat.h"
#include "foundation/CachedYields.h"
#include "foundation/DebugUtil.h"
#include "foundation/EventManager.h"
#include "foundation/FormatHelper.h"
#include "foundation/LanguageLink.h"
#include "foundation/ManagerReady.h"
#include "foundation/MissionUtil.h"
#include "foundation/ObjectCreator.h"
#include "foundation/Pooling.h"
#include "foundation/tables/TableManager.h"
#include "rewards/PoolReturn.h"
#include "rewards/RewardDropData.h"
#include "ui/AlarmPopup.h"
#include "ui/CanvasSystem.h"
#include "ui/LocalizationManager.h"
#include "ui/UiBuilder.h"

// Sections: texts · tab · reward cell · step · reset row · confirmation · popup · templates

namespace {
// Null when the manager does not exist or has not built that pass yet, so callers test the result.
PassAchData* PassOf(Dev::PassAchType type) {
  const PassAchManager* passes = PassAchManager::Instance();
  return passes ? passes->Pass(type) : nullptr;
}
EventManager* Events() { return EventManager::Instance(); }
}  // namespace

// ---- texts --------------------------------------------------------------------------------------------------

std::string PassRemainText(const std::string& pattern, TimeManager::TimeSpan remain) {
  // Hours are not wrapped into days and nothing is padded with zeros: 90061 seconds become 25, 1
  // and 1.
  const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(remain).count();
  std::string out = pattern;
  const std::string parts[] = {std::to_string(seconds / 3600), std::to_string(seconds / 60 % 60),
                               std::to_string(seconds % 60)};
  for (int i = 0; i < 3; ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    // Replaces the first occurrence of each mark. A pattern that lacks one is left as it is there.
    if (auto at = out.find(mark); at != std::string::npos) out.replace(at, mark.size(), parts[i]);
  }
  return out;
}

// ---- remaining-time label -----------------------------------------------------------------------------------

void PassExpireTimeReceiver::OnEnable() {
  PassAchData* pass = PassOf(passAchType);
  // Clears a text left from an earlier showing at once when the paid track is not open.
  if (expireTimeTmp && (!pass || !pass->HasPass())) expireTimeTmp->SetText("");
  // A countdown still running is stopped first, so two routines never write to the same label.
  if (_update) StopCoroutine(_update);
  _update = StartCoroutine(IeUpdate());
}

void PassExpireTimeReceiver::OnDisable() {
  if (_update) StopCoroutine(_update);
  // The handle is emptied so that the next enable does not try to stop a finished routine.
  _update = {};
}

// Looks the product up once in the shop's data, then counts down to that expiry every second. It
// ends with an empty label when the product is not there, the time has passed or the clock is
// gone.
engine::Routine PassExpireTimeReceiver::IeUpdate() {
  auto show = [this](const std::string& text) {
    if (expireTimeTmp) expireTimeTmp->SetText(text);
  };
  const PassAchData* pass = PassOf(passAchType);
  const ShopManager* shop = ShopManager::Instance();
  // Without a pass or a shop this is an empty iterator that must not be compared. The test below
  // checks both pointers first and stops there in that case.
  const auto entry = pass && shop ? shop->ShopServerData.find(pass->ProductName()) : decltype(shop->ShopServerData.end()){};
  if (!pass || !shop || entry == shop->ShopServerData.end()) {
    show("");
    co_return;
  }
  // A missing expiry and one that does not parse both end in the failure text below.
  const std::optional<engine::DateTime> expiry =
      entry->second.expireTime ? engine::ParseDateTime(*entry->second.expireTime, "o") : std::nullopt;
  if (!expiry) {
    show("만료일 파싱 실패");
    co_return;
  }
  for (;;) {
    const TimeManager* clock = TimeManager::Instance();
    // The clock is fetched again on each turn, because the manager may go away during the wait.
    if (!clock || !clock->IsNotExpired(*expiry)) break;
    show(PassRemainText("남은 시간: {0}:{1}:{2}", clock->GetRemainUntilExpire(*expiry)));
    co_await CachedYields::OneSecond;
  }
  show("");
}

// ---- tab ----------------------------------------------------------------------------------------------------

void PassMenuChecker::Awake() {
  // Build calls this by hand once the button is set. The listener count keeps a further call from
  // binding the press twice, which would raise the menu event twice per press.
  if (!menuBtn || menuBtn->onClick.listenerCount() > 0) return;
  menuBtn->onClick.AddListener([this] {
    if (PassAchManager* passes = PassAchManager::Instance()) {
      // Set before the event, since the popup's handler reads achMenu to decide which ladder to
      // show.
      passes->achMenu = passAchType;
      passes->PassChangeMenu.Invoke();
    }
  });
}

// ---- reward cell --------------------------------------------------------------------------------------------

PassAchData* Item_passAchievement::Data() const { return PassOf(passAchType); }

void Item_passAchievement::Awake() {
  // The count test keeps one press from claiming through two listeners.
  if (thisBtn && thisBtn->onClick.listenerCount() == 0) thisBtn->onClick.AddListener([this] { Press(); });
}

// Draws what the slot pays: amount, icon and, on the paid track, the lock. Whether it can be
// claimed is left to Init.
void Item_passAchievement::ItemInit() {
  PassAchData* pass = Data();
  if (!pass) return;
  const ItemResultData reward = pass->GetItemData(passItemType, slotIdx);
  rewardType = reward.rewardType;
  if (thisTmp) thisTmp->SetText("x" + FormatHelper::Format(reward.rewardValue, 2, true));
  // The sprite is looked up by the reward type's text, so a sprite has to exist under that name.
  if (itemImg) itemImg->SetSprite(Dev::ToString(rewardType));
  if (passItemType == PassItemType::Pass) UpdateLock();
}

void Item_passAchievement::OnEnable() {
  // Runs before Init, because Init may replace the amount with the completed text.
  ItemInit();
  if (PassAchManager* passes = PassAchManager::Instance())
    _check = passes->PassAchCheck.AddListener(this, [this](Dev::PassAchType type) {
      if (type == passAchType) Init();
    });
  // The manager raises this event after it has counted a step, so a cell whose progress listener
  // ran ahead of the manager's is still redrawn with the new count.
  if (EventManager* events = Events()) _slotInit = events->PassAchSlotInitEvent.AddListener(this, [this] { Init(); });
  // OnDisable finds the pass through the same type, so passAchType must not change while the cell
  // is enabled.
  if (PassAchData* pass = Data()) _reset = pass->PassReset.AddListener(this, [this] { OnReset(); });
  Init();
}

void Item_passAchievement::OnDisable() {
  if (PassAchManager* passes = PassAchManager::Instance()) passes->PassAchCheck.RemoveListener(_check);
  if (EventManager* events = Events()) events->PassAchSlotInitEvent.RemoveListener(_slotInit);
  if (PassAchData* pass = Data()) pass->PassReset.RemoveListener(_reset);
}

void Item_passAchievement::UpdateLock() {
  PassAchData* pass = Data();
  // HasPass can close an expired pass and raise the redraw event, which leads back here. The
  // second pass through finds the flag already down, so this ends.
  if (lockGo) lockGo->SetActive(!pass || !pass->HasPass());
}

void Item_passAchievement::OnReset() {
  // Lowered first, as Init stops early on a closed cell. ItemInit then restores the amount that
  // the completed text had replaced.
  isClose = false;
  ItemInit();
  Init();
}

void Item_passAchievement::Init() {
  // Hidden first and shown again at the very end, so each early return below leaves a cell that
  // cannot be pressed.
  if (thisBtn) thisBtn->gameObject()->SetActive(false);
  PassAchData* pass = Data();
  if (!pass) return;
  if (passItemType == PassItemType::Pass) UpdateLock();
  if (isClose) return;
  // With thresholds 10, 30 and 60 and a count of 45, slot 1 is reached, so the cell of slot 2
  // stops here.
  if (pass->ReachedSlot() < slotIdx) return;
  const int position = passItemType == PassItemType::Free ? pass->RewardFreeIdxKey() : pass->RewardPassIdxKey();
  // Slots are claimed in order, so the position covers all slots up to it: position 3 means slots
  // 0 to 3 are done.
  if (position >= slotIdx) {
    if (thisTmp) thisTmp->SetText(LanguageLink::IsEnglish() ? "Completed" : "사용완료");
    isClose = true;
    return;
  }
  if (passItemType == PassItemType::Pass && !pass->HasPass()) return;
  // Every reached, unclaimed slot gets its button, not just the next one. Press turns down those
  // out of order.
  if (thisBtn) thisBtn->gameObject()->SetActive(true);
}

void Item_passAchievement::Press() {
  PassAchData* pass = Data();
  if (!pass || !thisBtn) return;
  // Hidden while the press is handled. The refusals below show it again; after a claim, Init
  // leaves it hidden.
  thisBtn->gameObject()->SetActive(false);
  // Tested again here, since the pass may have expired after the button was shown.
  if (passItemType == PassItemType::Pass && !pass->HasPass()) {
    DebugUtil::AlertMessage(DebugUtil::AlertType::NotEnoughCurrency);
    thisBtn->gameObject()->SetActive(true);
    return;
  }
  const int position = passItemType == PassItemType::Free ? pass->RewardFreeIdxKey() : pass->RewardPassIdxKey();
  // Only the slot right after the last claimed one may be taken: with position 2 that is slot 3,
  // while slot 4 is refused. Save depends on this, as it moves the position by one without being
  // told the slot.
  if (position + 1 != slotIdx || pass->ReachedSlot() < slotIdx) {
    AlarmPopup::Show(LanguageLink::IsEnglish() ? " Please complete the previous slot first." : "이전 슬롯부터 완료 처리하세요.",
                     AlarmPopupType::Temporary, 2);
    thisBtn->gameObject()->SetActive(true);
    return;
  }
  // The position is saved before the reward is granted.
  pass->Save(passItemType);
  if (PassAchManager* passes = PassAchManager::Instance()) ++passes->passClaimed;
  RewardDropData(std::make_shared<ItemResultData>(pass->GetItemData(passItemType, slotIdx)), RewardPopupType::Popup_Reward);
  // The badge is cached in the pass, so it is computed again after the claim, before this cell
  // redraws as completed.
  pass->CanClaimAnyReward();
  Init();
}

// ---- step ---------------------------------------------------------------------------------------------------

void slot_PassAchievement::OnEnable() {
  // Drops earlier subscriptions first, so enabling twice in a row does not leave two listeners
  // behind.
  OnDisable();
  if (PassAchManager* passes = PassAchManager::Instance())
    _check = passes->PassAchCheck.AddListener(this, [this](Dev::PassAchType type) {
      if (type == passAchType) Refresh();
    });
  // Catches the redraw the manager raises once the count has gone up, whatever the order of the
  // progress listeners.
  if (EventManager* events = Events()) _slotInit = events->PassAchSlotInitEvent.AddListener(this, [this] { Refresh(); });
  Refresh();
}

void slot_PassAchievement::OnDisable() {
  if (PassAchManager* passes = PassAchManager::Instance()) passes->PassAchCheck.RemoveListener(_check);
  if (EventManager* events = Events()) events->PassAchSlotInitEvent.RemoveListener(_slotInit);
  // Empty handles make a second call harmless, which matters because OnEnable starts with one.
  _check = _slotInit = {};
}

void slot_PassAchievement::Refresh() {
  // The label shows the zero-based slot number, so the first step reads 0.
  if (lvTmp) lvTmp->SetText(std::to_string(slotIdx));
  const PassAchData* pass = PassOf(passAchType);
  // Set without notifying, so drawing the progress does not count as a change made by the player.
  if (sliderBar) sliderBar->SetValueWithoutNotify(pass ? pass->FindProgress(slotIdx) : 0.0f);
}

// ---- reset row ----------------------------------------------------------------------------------------------

void Slot_PAssAchReset::OnEnable() {
  // Also clears the button's listeners, so one press opens one confirmation however often the row
  // is enabled.
  OnDisable();
  if (resetBtn) resetBtn->onClick.AddListener([this] { Reset(); });
  if (PassAchManager* passes = PassAchManager::Instance())
    _check = passes->PassAchCheck.AddListener(this, [this](Dev::PassAchType type) {
      if (type == passAchType) Refresh();
    });
  if (EventManager* events = Events()) _slotInit = events->PassAchSlotInitEvent.AddListener(this, [this] { Refresh(); });
  Refresh();
}

void Slot_PAssAchReset::OnDisable() {
  // Removes all listeners of the button, so anything else bound to it would be lost here as well.
  if (resetBtn) resetBtn->onClick.RemoveAllListeners();
  if (PassAchManager* passes = PassAchManager::Instance()) passes->PassAchCheck.RemoveListener(_check);
  if (EventManager* events = Events()) events->PassAchSlotInitEvent.RemoveListener(_slotInit);
  _check = _slotInit = {};
}

void Slot_PAssAchReset::Refresh() {
  const PassAchData* pass = PassOf(passAchType);
  // Open once the last free slot is claimed: with 10 rows that is position 9. The paid track is
  // not asked for, although a reset sends both tracks back to the start. Without rows the button
  // stays off.
  if (resetBtn) resetBtn->SetInteractable(pass && pass->Rows() > 0 && pass->RewardFreeIdxKey() >= pass->Rows() - 1);
}

void Slot_PAssAchReset::Reset() {
  // Copied to a local because the answer comes later, when this row may be gone; the callbacks
  // hold the type and not the row.
  const Dev::PassAchType type = passAchType;
  if (CanvasSystem* canvases = CanvasSystem::Instance(); canvases && canvases->canvas)
    ObjectCreator::CreateUiWithAction<Popup_PassReset>(
        Popup_PassReset::kTemplate, canvases->canvas.get(), engine::Vector3::zero(), engine::Vector3::one(),
        [type](Popup_PassReset* popup) {
          popup->Init([type](bool yes) {
            // Looked up when the answer arrives rather than kept from the press.
            PassAchData* pass = PassOf(type);
            if (!yes || !pass) return;
            // Raises PassReset, on which the reward cells reopen and show their amounts again.
            pass->PassAchReset();
            AlarmPopup::Show("패스가 리셋되었습니다.", AlarmPopupType::Temporary, 2);
          });
        });
  // The press itself counts one step for the pass, before the confirmation.
  if (PassAchManager* passes = PassAchManager::Instance()) passes->PassAchCheck.Invoke(type);
}

// ---- confirmation -------------------------------------------------------------------------------------------

void Popup_PassReset::OnEnable() {
  // The flag keeps the buttons from being bound twice. OnDisable lowers it, so a popup taken from
  // the pool binds them afresh.
  if (_isEventInit) return;
  _isEventInit = true;
  if (thisBtn) thisBtn->onClick.AddListener([this] { Yes(); });
  // Declining just puts the popup away; the decision callback is not called.
  if (closeBtn) closeBtn->onClick.AddListener([this] { ReturnToPool(*this, pooling.get()); });
}

void Popup_PassReset::OnDisable() {
  if (thisBtn) thisBtn->onClick.RemoveAllListeners();
  if (closeBtn) closeBtn->onClick.RemoveAllListeners();
  _isEventInit = false;
}

void Popup_PassReset::Yes() {
  // Called through a local copy, so the function stays alive even if the popup's own callback is
  // replaced while it runs. The popup goes back to the pool afterwards.
  if (auto decide = _onDecisionCallback) decide(true);
  ReturnToPool(*this, pooling.get());
}

// ---- popup --------------------------------------------------------------------------------------------------

void popup_full_PassAchievement::Awake() {
  // Claims all passes at once, not just the one shown.
  if (pass_Ach_AllGetBtn && pass_Ach_AllGetBtn->onClick.listenerCount() == 0)
    pass_Ach_AllGetBtn->onClick.AddListener([] {
      if (PassAchManager* passes = PassAchManager::Instance()) passes->GetAllRewards();
    });
  for (auto& link : shopLinkBtn)
    if (link) link->onClick.AddListener([this] {
        MoveShop();
        Close();
      });
  if (closeBtn && closeBtn->onClick.listenerCount() == 0) closeBtn->onClick.AddListener([this] { Close(); });
}

std::string popup_full_PassAchievement::SaleText(float discount) {
  // Rounds the percentage to two decimals, which removes float noise: 0.15 gives 1500 / 100 = 15,
  // and 0.125 gives 12.5.
  return engine::Format("{0}%", std::round(static_cast<double>(discount) * 10000) / 100);
}

void popup_full_PassAchievement::Start() {
  const TableManager* tables = TableManager::Instance();
  const Entity_ShopPackage* packages = tables ? tables->entityShop.get() : nullptr;
  for (size_t i = 0; i < saleGos.size(); ++i) {
    engine::Text* badge = saleGos[i].get();
    if (!badge) continue;
    // The badge's place in the list selects the shop row, so badges must be added in the order of
    // the pass types. A missing row counts as no discount and hides the badge.
    const auto* row = packages ? packages->TryRow(4, static_cast<int>(i)) : nullptr;
    const float discount = row ? row->discount : 0;
    badge->SetText(SaleText(discount));
    // No badge for a pass sold at its full price; the badge is the label's backing.
    engine::Transform* back = badge->transform().parent();
    (back ? back->gameObject() : badge->gameObject())->SetActive(discount > 0);
  }
}

void popup_full_PassAchievement::OnEnable() {
  // Opening the popup is itself the step that the pass mission counts.
  MissionUtil::IncreaseMissionCount(Dev::MissionType::Pass, 1);
  // Stops a countdown left over from an earlier enable, so that one routine writes the label.
  if (_countdown) StopCoroutine(_countdown);
  _countdown = StartCoroutine(IeCountdown());
  if (PassAchManager* passes = PassAchManager::Instance())
    _menuChange = passes->PassChangeMenu.AddListener(this, [this] { HandleMenuChange(); });
  const TableManager* tables = TableManager::Instance();
  // The text comes from the first row of each pass's sheet. All are filled in here, so switching
  // tabs merely shows or hides them; a pass without rows keeps its label as it was.
  for (size_t i = 0; i < passDesc.size(); ++i)
    if (passDesc[i] && tables && tables->entityPass && i < tables->entityPass->sheets.size() &&
        !tables->entityPass->sheets[i].list.empty())
      passDesc[i]->SetText(tables->entityPass->sheets[i].list[0].PassDesc());
  // Nothing has raised the menu event yet, so the current choice is applied by hand.
  HandleMenuChange();
}

void popup_full_PassAchievement::OnDisable() {
  if (_countdown) StopCoroutine(_countdown);
  // Pairs with the test in OnEnable, which stops whatever routine this handle still names.
  _countdown = {};
  if (PassAchManager* passes = PassAchManager::Instance()) passes->PassChangeMenu.RemoveListener(_menuChange);
}

void popup_full_PassAchievement::HandleMenuChange() {
  const PassAchManager* passes = PassAchManager::Instance();
  // Without the manager the stage pass is shown.
  const Dev::PassAchType shown = passes ? passes->achMenu : Dev::PassAchType::Pass_Ach_Stage_Count;
  for (const MenuEntry& entry : menuEntries)
    if (entry.view) entry.view->SetActive(entry.menuType == shown);
  // Descriptions are matched by position and ladders by their stored type, so the labels must be
  // in the order of the pass types.
  for (size_t i = 0; i < passDesc.size(); ++i)
    if (passDesc[i]) passDesc[i]->gameObject()->SetActive(static_cast<int>(i) == static_cast<int>(shown));
}

std::string popup_full_PassAchievement::ExpireText() {
  const PassAchManager* passes = PassAchManager::Instance();
  PassAchData* pass = passes ? passes->Pass(passes->achMenu) : nullptr;
  if (!pass) return std::string();
  // HasPass closes an expired pass but keeps its purchase entry. A closed pass with a readable
  // expiry is therefore reported as expired, and one without as not bought.
  if (!pass->HasPass()) return LocalizationManager::Text(pass->ExpireTime() ? "PassExpired" : "PassPurchaseDescription");
  const auto expiry = pass->ExpireTime();
  if (!expiry) return std::string();
  const TimeManager* clock = TimeManager::Instance();
  if (!clock) return std::string();
  return PassRemainText(LanguageLink::IsEnglish() ? "Time Left on Pass <color=orange>{0}:{1}:{2}"
                                                  : "패스 남은시간 <color=orange>{0}:{1}:{2}",
                        clock->GetRemainUntilExpire(*expiry));
}

// Runs until OnDisable stops it. Each turn reads the pass shown at that moment, so a change of tab
// reaches this label within about a second. Through ExpireText it also closes the paid track when
// its time runs out while the popup is open.
engine::Routine popup_full_PassAchievement::IeCountdown() {
  co_await WaitReady<TimeManager>();
  for (;;) {
    if (expireTimeTmp) expireTimeTmp->SetText(ExpireText());
    co_await engine::WaitForSecondsRealtime(1);
  }
}

// The shop's pass page is not built yet: say so rather than open nothing.
void popup_full_PassAchievement::MoveShop() { AlarmPopup::Show("준비 중입니다.", AlarmPopupType::Temporary, 2); }

void popup_full_PassAchievement::Close() { ReturnToPool(*this, pooling.get()); }

// ---- templates ----------------------------------------------------------------------------------------------

namespace {
using engine::AnchorPreset;
using engine::Color;
using engine::PivotPreset;
using engine::RectTransform;
constexpr Color kSheet{0.1f, 0.11f, 0.17f, 0.97f};
constexpr Color kButton{0.22f, 0.38f, 0.72f, 1};
constexpr Color kClose{0.7f, 0.2f, 0.2f, 1};
constexpr Color kRow{0.16f, 0.2f, 0.3f, 1};

// Builds one reward cell at offset x within its row. The paid kind also gets a cover; lockGo stays
// empty on the free kind, which UpdateLock allows for.
Item_passAchievement* Cell(RectTransform* row, Dev::PassAchType type, int slot, PassItemType track, float x) {
  RectTransform* rect = UiBuilder::Place(track == PassItemType::Free ? "Free" : "Pass", row, AnchorPreset::MiddleLeft,
                                         PivotPreset::MiddleLeft, {360, 54}, {x, 0});
  UiBuilder::Panel(rect, Color{0.24f, 0.3f, 0.45f, 1});
  auto* cell = rect->gameObject()->AddComponent<Item_passAchievement>();
  cell->passAchType = type;
  cell->slotIdx = slot;
  cell->passItemType = track;
  RectTransform* icon = UiBuilder::Place("Icon", rect, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {48, 48}, {8, 0});
  cell->itemImg = UiBuilder::Panel(icon, Color::white());
  cell->itemImg->showLabel = false;
  cell->thisTmp = UiBuilder::Label(UiBuilder::Place("Count", rect, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {160, 50}, {62, 0}), "", 28);
  engine::Button* get = UiBuilder::Button(rect, "Btn_Get", "", AnchorPreset::MiddleRight, {120, 46}, {-66, 0}, kButton, 0.4f);
  // The button is made without text of its own; the caption brings the Korean and English wording.
  UiBuilder::Caption(&get->transform(), "받기", "Claim", 26)->SetBold(true);
  cell->thisBtn = get;
  if (track == PassItemType::Pass) {
    // The cover leaves the reward readable and says why it cannot be claimed where the button would be.
    RectTransform* lock = UiBuilder::Place("Lock", rect, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
    // The cover takes no pointer hits, so it does not block what lies under it.
    UiBuilder::Panel(lock, Color{0, 0, 0, 0.45f})->SetRaycastTarget(false);
    UiBuilder::Caption(UiBuilder::Place("LockText", lock, AnchorPreset::MiddleRight, PivotPreset::MiddleRight, {130, 50}, {-6, 0}),
                       "잠김", "Locked", 26);
    cell->lockGo = lock->gameObject();
  }
  return cell;
}

// One pass's ladder: a row per slot, then the reset row.
engine::GameObject* Ladder(RectTransform* parent, Dev::PassAchType type, int rows) {
  RectTransform* view = UiBuilder::Place("Pass" + std::to_string(static_cast<int>(type)), parent, AnchorPreset::TopCenter,
                                         PivotPreset::TopCenter, {1340, 680}, {0, -185});
  // Stacks the rows, whose own offsets are therefore all zero. Ten slots and the reset row, 58
  // high with gaps of 3, take 11 * 58 + 10 * 3 = 668 of the 680 available; one more slot would
  // need 729.
  auto* column = view->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  column->spacing = 3;
  column->childAlignment = engine::TextAnchor::UpperCenter;
  for (int i = 0; i < rows; ++i) {
    RectTransform* row = UiBuilder::Place("slot_PassAchievement" + std::to_string(i), view, AnchorPreset::TopCenter,
                                          PivotPreset::TopCenter, {1320, 58}, {0, 0});
    UiBuilder::Panel(row, kRow);
    auto* step = row->gameObject()->AddComponent<slot_PassAchievement>();
    // Slot numbers start at 0 and match the table's rows, which the claims and the progress bar
    // index directly.
    step->slotIdx = i;
    step->passAchType = type;
    step->lvTmp = UiBuilder::Label(UiBuilder::Place("Lv", row, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {80, 54}, {8, 0}), "", 30);
    RectTransform* bar = UiBuilder::Place("Bar", row, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {380, 18}, {96, 0});
    step->sliderBar = UiBuilder::Bar(bar, Color{0.1f, 0.1f, 0.14f, 1}, Color{1, 0.8f, 0.2f, 1});
    // The parts share the row's 1320 from the left: the bar ends at 96 + 380 = 476, the free cell
    // spans 500 to 860 and the paid one 880 to 1240.
    Cell(row, type, i, PassItemType::Free, 500);
    Cell(row, type, i, PassItemType::Pass, 880);
  }
  // Added after the slots, so the column places it at the bottom.
  RectTransform* resetRow = UiBuilder::Place("Slot_PAssAchReset", view, AnchorPreset::TopCenter, PivotPreset::TopCenter, {1320, 58}, {0, 0});
  auto* reset = resetRow->gameObject()->AddComponent<Slot_PAssAchReset>();
  reset->passAchType = type;
  reset->resetBtn = UiBuilder::Button(resetRow, "Btn_Reset", "", AnchorPreset::MiddleCenter, {360, 54}, {0, 0}, kButton, 0.4f);
  UiBuilder::Caption(&reset->resetBtn->transform(), "패스 리셋", "Reset pass", 30)->SetBold(true);
  return view->gameObject();
}
}  // namespace

void Popup_PassReset::Build(engine::GameObject& go) {
  auto& rect = static_cast<RectTransform&>(go.transform());
  rect.SetSizeDelta({820, 420});
  UiBuilder::Panel(&rect, kSheet);
  UiBuilder::Caption(UiBuilder::Place("Desc", &rect, AnchorPreset::TopCenter, PivotPreset::TopCenter, {760, 200}, {0, -30}),
                     "패스를 리셋할까요? 진행도와 받은 보상이 처음으로 돌아갑니다.",
                     "Reset the pass? Its progress and claimed rewards start over.", 36);
  auto* popup = go.AddComponent<Popup_PassReset>();
  // The two buttons are 300 wide and 340 apart, which leaves a gap of 40 between yes and no.
  popup->thisBtn = UiBuilder::Button(&rect, "Btn_Yes", "", AnchorPreset::BottonCenter, {300, 96}, {-170, 70}, kButton, 0.4f);
  UiBuilder::Caption(&popup->thisBtn->transform(), "예", "Yes", 38)->SetBold(true);
  popup->closeBtn = UiBuilder::Button(&rect, "Btn_No", "", AnchorPreset::BottonCenter, {300, 96}, {170, 70}, kClose, 0.4f);
  UiBuilder::Caption(&popup->closeBtn->transform(), "아니오", "No", 38)->SetBold(true);
  // Both buttons hand this to ReturnToPool when the popup closes.
  popup->pooling = AddUiPooling(go);
}

void popup_full_PassAchievement::Build(engine::GameObject& go) {
  auto& rect = static_cast<RectTransform&>(go.transform());
  rect.SetSizeDelta({1400, 1040});
  UiBuilder::Panel(&rect, kSheet);
  UiBuilder::Caption(UiBuilder::Place("Title", &rect, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 70}, {0, 0}),
                     "패스", "Pass", 44)->SetBold(true);
  auto* popup = go.AddComponent<popup_full_PassAchievement>();
  // Both lists are indexed by pass type and must hold kPassCount entries in the enum's order;
  // another pass needs a name in each.
  static const char* const kTabsKo[] = {"스테이지", "레벨", "슬롯 코인", "사냥"};
  static const char* const kTabsEn[] = {"Stage", "Level", "Slot coin", "Hunt"};
  const TableManager* tables = TableManager::Instance();
  for (int i = 0; i < PassAchManager::kPassCount; ++i) {
    const auto type = static_cast<Dev::PassAchType>(i);
    // Tabs start at 230 and step by 330, so the fourth is at 1220. Being 320 wide, neighbours are
    // 10 apart.
    engine::Button* tab = UiBuilder::Button(&rect, "Tab_" + EnumToString(type), "", AnchorPreset::TopLeft, {320, 60},
                                            {60 + 170 + 330.0f * i, -100}, kRow, 0.4f);
    UiBuilder::Caption(&tab->transform(), kTabsKo[i], kTabsEn[i], 32)->SetBold(true);
    auto* left = UiBuilder::Place("ExpireTime", &tab->transform(), AnchorPreset::BottonCenter, PivotPreset::TopCenter,
                                  {320, 30}, {0, -2});
    auto* receiver = left->gameObject()->AddComponent<PassExpireTimeReceiver>();
    receiver->passAchType = type;
    receiver->expireTimeTmp = UiBuilder::Label(left, "", 22);
    auto* sale = UiBuilder::Place("Sale", &tab->transform(), AnchorPreset::TopRight, PivotPreset::MiddleCenter, {90, 36}, {-20, 0});
    UiBuilder::Panel(sale, Color{0.85f, 0.2f, 0.25f, 1})->SetRaycastTarget(false);
    // Added in pass order, which Start relies on to match a badge with its shop row.
    popup->saleGos.push_back(UiBuilder::Label(sale, "", 24));
    auto* checker = tab->gameObject()->AddComponent<PassMenuChecker>();
    checker->menuBtn = tab;
    checker->passAchType = type;
    checker->Awake();  // the tab's press, now that its button is set
    // The ladder's length is fixed when the template is built, so the tables should be loaded by
    // then. Without them the pass gets no slots, just the reset row.
    const int rows = tables && tables->entityPass && i < static_cast<int>(tables->entityPass->sheets.size())
                         ? static_cast<int>(tables->entityPass->sheets[static_cast<size_t>(i)].list.size())
                         : 0;
    popup->menuEntries.push_back({type, Ladder(&rect, type, rows)});
    // The descriptions all lie in the same place; HandleMenuChange shows the one of the current
    // pass.
    popup->passDesc.push_back(UiBuilder::Label(
        UiBuilder::Place("PassDesc" + std::to_string(i), &rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {900, 40}, {40, -138}),
        "", 30, engine::TextAlign::Left));
  }
  // A rich label, because the remaining-time text carries a colour tag.
  popup->expireTimeTmp = UiBuilder::RichLabel(
      UiBuilder::Place("ExpireTime", &rect, AnchorPreset::BottomLeft, PivotPreset::BottomLeft, {1000, 50}, {40, 112}), "", 30,
      engine::TextAlign::Left);
  popup->pass_Ach_AllGetBtn = UiBuilder::Button(&rect, "Btn_GetAll", "", AnchorPreset::BottonCenter, {420, 80}, {-230, 56}, kButton, 0.4f);
  UiBuilder::Caption(&popup->pass_Ach_AllGetBtn->transform(), "모두 받기", "Claim all", 40)->SetBold(true);
  engine::Button* shop = UiBuilder::Button(&rect, "Btn_PassShop", "", AnchorPreset::BottonCenter, {420, 80}, {230, 56}, kButton, 0.4f);
  UiBuilder::Caption(&shop->transform(), "패스 구매", "Buy pass", 40)->SetBold(true);
  // Awake binds the buttons in this list to the shop notice, after which the popup closes.
  popup->shopLinkBtn.push_back(shop);
  popup->closeBtn = UiBuilder::Button(&rect, "Btn_Close", "X", AnchorPreset::TopRight, {84, 84}, {-54, -52}, kClose, 0.5f);
  popup->pooling = AddUiPooling(go);
}
