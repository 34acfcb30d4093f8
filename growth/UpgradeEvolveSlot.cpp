/*
 * Shows evolution tracks and passes presses on to the evolution manager, which decides every
 * purchase and reset. A press starts a repeating routine that calls Upgrade until release or
 * disable, and the result code picks the effect, label or event that follows. Init redraws a whole
 * row from the manager's data and runs on enable, on the refresh callback and on evelveReset. The
 * reset-all button follows the same event to keep its price current. Subscriptions made on enable
 * are undone on disable, so a hidden view does not react.
 */
#include "growth/UpgradeEvolveSlot.h"

#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/LiveObjects.h"
#include "combat/StatData.h"
#include "foundation/DataSoManager.h"
#include "foundation/DebugUtil.h"
#include "foundation/EventManager.h"
#include "foundation/FormatHelper.h"
#include "growth/EvolveManager.h"
#include "growth/GrowthStats.h"
#include "growth/StatUpgradeSlot.h"
#include "combat/GetStat.h"
#include "ui/AlarmPopup.h"
#include "ui/LocalizationUtil.h"

namespace {
void Toast(const std::string& text) { AlarmPopup::Show(text, AlarmPopupType::Temporary, 2); }
std::string Gems(int amount) { return FormatHelper::FormatGoodsAmount(Dev::RewardType::Gem, std::to_string(amount)); }
}  // namespace

// ---- a track's row

void UpgradeEvolveSlot::Awake() {
  evolveType = static_cast<EvolveType>(slotIdx);
  // The row may stay null here when the manager or its data is not there yet; Init tries again.
  if (EvolveManager* evolves = EvolveManager::Instance())
    if (const EvolveData* data = evolves->Data(slotIdx)) _evolveTableParam = data->table();
}

void UpgradeEvolveSlot::OnEnable() {
  if (engine::Button* reset = slotResetBtn.get()) reset->onClick.AddListener([this] { HandleResetButtonClick(); });
  _listeners.Subscribe(this, upgradeBtn.get(), [this] { OnPointerDown(); }, [this] { OnPointerUp(); }, [this] { Init(); }, {});
  // The test on _evolveReset keeps one subscription at a time; a second would overwrite the
  // handle, and the first could no longer be removed.
  if (EvolveManager* evolves = EvolveManager::Instance(); evolves && !_evolveReset)
    _evolveReset = evolves->evelveReset.AddListener(this, [this] { Init(); });
  Init();
}

void UpgradeEvolveSlot::OnDisable() {
  if (engine::Button* reset = slotResetBtn.get()) reset->onClick.RemoveAllListeners();
  _listeners.Unsubscribe(upgradeBtn.get());
  // Searches for a manager that is still alive rather than asking for the instance, since this can
  // run while the scene is closing.
  if (EvolveManager* evolves = engine::FindLiveObjectOfType<EvolveManager>(); evolves && _evolveReset)
    evolves->evelveReset.RemoveListener(_evolveReset);
  _evolveReset = {};
  // The effect's tween is ended with the row, so it does not go on running behind a closed window.
  if (_tweenUpgradeFx && _tweenUpgradeFx->IsActive()) _tweenUpgradeFx->Kill();
  _tweenUpgradeFx.reset();
  // Dropping the flag ends the hold even if no release arrives, as when the window closes under
  // the finger.
  _isClick = false;
  StopCoroutine("IeUpgrade");
}

std::string UpgradeEvolveSlot::DescText(int type) {
  // Init passes -1 when the track has no data, which lands here. The range test must precede the
  // cast, as the value is used as an enum from then on.
  if (type < 0 || type >= EnumCount<EvolveType>()) return "알 수 없는 진화 타입</color>";
  const auto kind = static_cast<EvolveType>(type);
  // Attack and health show one decimal, the rest two: 12.34 reads "12.3%" for Atk and "12.34%" for
  // other tracks.
  const bool wide = kind == EvolveType::Atk || kind == EvolveType::MaxHP;
  float value = GetStat::GetEvolveStatValue(kind);
  if (kind == EvolveType::LuckboxRatio) {  // the whole lucky-box chance, of which evolution is a part
    const DataSoManager* data = DataSoManager::Load(DataSoManager::kPath);
    // If the data asset does not load, the value stays at evolution's own part.
    if (data) value = data->StatData->luckyBoxStruct.GetLuckyBox();
  }
  return LocalizationUtil::GetKoreanStatName(kind) + "\n<color=#00F52E>" +
         engine::Format(wide ? "{0:F1}" : "{0:F2}", value) + "%</color>";
}

void UpgradeEvolveSlot::Init() {
  evolveType = static_cast<EvolveType>(slotIdx);
  GrowthSlotUtil::ShowPortrait(portImg.get(), GrowthSlotUtil::Images(&ImageSO::evolveSprs), slotIdx);
  EvolveManager* evolves = EvolveManager::Instance();
  const EvolveData* data = evolves ? evolves->Data(slotIdx) : nullptr;
  // Recomputed before the description is built, because DescText reads stat values and would
  // otherwise show those from before a purchase or reset.
  GrowthStats::Recompute();
  if (engine::Text* desc = descTmp.get()) desc->SetText(DescText(data ? slotIdx : -1));
  // A track without data counts as level 1, so its reset label reads as restricted instead of
  // showing a price.
  const int lv = data ? data->Lv : 1;
  if (engine::Text* value = valueTmp.get()) value->SetText(engine::Format("<color=#00F52E>lv.{0}</color>", lv));
  if (engine::Text* reset = slotResetBtnTmp.get())
    reset->SetText(lv <= 1 ? std::string("리셋 제한") : Gems(evolves ? evolves->ResetPrice(slotIdx) : 0));
  if (engine::Text* buy = upgradeBtnTmp.get()) {
    // Fills in the row if Awake came too early. The label then goes by order: completed at the
    // maximum level, else the cost, else blank when no row is known.
    if (!_evolveTableParam && data) _evolveTableParam = data->table();
    if (data && lv >= data->MaxLevel()) buy->SetText(GrowthSlotUtil::LocalText("Completed"));
    else if (_evolveTableParam)
      buy->SetText(FormatHelper::FormatGoodsAmount(Dev::RewardType::LevelUpPoint, std::to_string(_evolveTableParam->levelUpCost)));
    else buy->SetText("");
  }
}

void UpgradeEvolveSlot::Upgrade() {
  EvolveManager* evolves = EvolveManager::Instance();
  if (!evolves) return;
  const EvolveManager::Result result = evolves->Upgrade(slotIdx);
  // At the maximum only the label changes; no event is raised, so a button still held does not
  // refresh the other views on each repeat.
  if (result == EvolveManager::Result::AtMaximum) {
    if (engine::Text* buy = upgradeBtnTmp.get()) buy->SetText(GrowthSlotUtil::LocalText("Completed"));
    return;
  }
  if (result == EvolveManager::Result::NoRow) return;
  if (result == EvolveManager::Result::Done)
    FxUtility::PlayUpgradeFx(upgradePs.get(), _tweenUpgradeFx, false, 0.3f);
  // The stats are current (recomputed by the purchase, or unchanged): the refreshes share them.
  GrowthStats::SharedPass shared;
  if (EventManager* bus = EventManager::Instance()) bus->event_SlotUpgradeEvent.Invoke();
  // When a purchase was turned down for another reason, this makes the listening rows and the
  // reset-all button redraw from the manager's data.
  if (result != EvolveManager::Result::Done) evolves->evelveReset.Invoke();
}

void UpgradeEvolveSlot::HandleResetButtonClick() {
  EvolveManager* evolves = EvolveManager::Instance();
  if (!evolves) return;
  switch (evolves->Reset(slotIdx)) {
    case EvolveManager::Result::TooLow: Toast("레벨이 낮아 리셋할 수 없습니다."); return;
    case EvolveManager::Result::TooFewGems: DebugUtil::AlertMessage(DebugUtil::AlertType::NotEnoughCurrency); return;
    case EvolveManager::Result::Done:
      // Listeners are told first, then this row redraws its level, price and value.
      if (EventManager* bus = EventManager::Instance()) bus->event_SlotUpgradeEvent.Invoke();
      Init();
      return;
    default: return;
  }
}

// Press and release share _isClick: the routine repeats while it is set.
void UpgradeEvolveSlot::OnPointerDown() { GrowthSlotUtil::PressHold(*this, _isClick, IeUpgrade()); }

void UpgradeEvolveSlot::OnPointerUp() { GrowthSlotUtil::ReleaseHold(*this, _isClick); }

engine::Routine UpgradeEvolveSlot::IeUpgrade() {
  // The inner routine is held in a local, so it lives as long as this one waits on it. Its
  // callback uses this row, which is why OnDisable stops the coroutine.
  auto repeat = GrowthSlotUtil::IeRepeatWhileHeld(_isClick, [this] { Upgrade(); });
  co_await repeat;
}

// ---- reset all

void EvolveUpgrade::OnEnable() {
  if (engine::Button* reset = resetBtn.get()) reset->onClick.AddListener([this] { ResetLvPoint(); });
  if (EvolveManager* evolves = EvolveManager::Instance(); evolves && !_evolveReset)
    _evolveReset = evolves->evelveReset.AddListener(this, [this] { Refresh(); });
  Refresh();
}

void EvolveUpgrade::OnDisable() {
  if (engine::Button* reset = resetBtn.get()) reset->onClick.RemoveAllListeners();
  if (EvolveManager* evolves = engine::FindLiveObjectOfType<EvolveManager>(); evolves && _evolveReset)
    evolves->evelveReset.RemoveListener(_evolveReset);
  _evolveReset = {};
}

void EvolveUpgrade::Refresh() {
  const EvolveManager* evolves = EvolveManager::Instance();
  // The price shows as 0 while there is no manager.
  if (engine::Text* label = resetTmp.get())
    label->SetText(Gems(evolves ? evolves->ResetAllPrice() : 0) + " " + GrowthSlotUtil::LocalText("Reset All"));
}

void EvolveUpgrade::ResetLvPoint() {
  EvolveManager* evolves = EvolveManager::Instance();
  if (!evolves) return;
  switch (evolves->ResetAll()) {
    case EvolveManager::Result::AlreadyReset: Toast("이미 초기화 상태입니다."); return;
    case EvolveManager::Result::TooFewGems: DebugUtil::AlertMessage(DebugUtil::AlertType::NotEnoughCurrency); return;
    // A completed reset ends here without a toast; the label is redrawn by Refresh when
    // evelveReset is raised.
    default: return;
  }
}
