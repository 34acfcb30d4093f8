/*
 * Runs the slot machine: coins pay for spins, a reel animation times each press, and the items
 * left waiting are then handled one by one. A press goes through GachaSlotMachine, which resets
 * the machine and starts IeSpin; that moves the reel while IeDraws pays and rolls, and ends in
 * Result if items wait or in Idle if none do. The state guards against overlapping presses, and
 * slotItemList holds the loop back until RemoveFirstAndReorder has emptied it. The level is kept
 * in the prefs, and Upgrade pays for raising it.
 */
#include "economy/SlotMachineManager.h"

#include <algorithm>

#include "combat/StatData.h"
#include "economy/Gacha.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenShortcuts.h"
#include "foundation/Admin.h"
#include "foundation/DataSoManager.h"
#include "foundation/DebugUtil.h"
#include "foundation/DropItem.h"
#include "foundation/EventManager.h"
#include "foundation/GameMath.h"
#include "foundation/GoodsManager.h"
#include "foundation/KeyUtil.h"
#include "foundation/MissionUtil.h"
#include "foundation/ObjectCreator.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/TablesReady.h"
#include "growth/EquipManager.h"
#include "growth/EquipScreens.h"
#include "rewards/MissionPointerUtil.h"
#include "stages/StageManager.h"
#include "engine/ui/RectTransformUtility.h"
#include "rewards/SellGoldFx.h"
#include "ui/CanvasSystem.h"
#include "ui/RectAnchorExtensions.h"
#include "ui/PopupManager.h"

namespace {

// The goods are indexed by the enum's number. The result points into the manager's own vector, so
// changes through it reach the real balance; it is null without a manager or for a type past the
// end.
GoodsData* Wallet(Dev::RewardType type) {
  GoodsManager* goods = GoodsManager::Instance();
  const auto i = static_cast<size_t>(type);
  return goods && i < goods->goodsDatas.size() ? &goods->goodsDatas[i] : nullptr;
}

bool PayOneCoin() {
  GoodsData* coins = Wallet(Dev::RewardType::SlotMachineCoin);
  if (!coins || coins->Value() < engine::BigDouble(1)) return false;
  coins->SetValue(coins->Value() - engine::BigDouble(1));
  return true;
}

bool HasCoin() {
  const GoodsData* coins = Wallet(Dev::RewardType::SlotMachineCoin);
  return coins && coins->Value() >= engine::BigDouble(1);
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.get()) g->SetActive(on);
}

}  // namespace

// ---- start

void SlotMachineManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

void SlotMachineManager::OnDestroy() {
  // The tween moves the reel's transform, so it must not run on after the machine is gone.
  if (reelTween) reelTween.Kill();
}

engine::Routine SlotMachineManager::IeInit() {
  if (!ObscuredPrefsManager::HasKey(SlotMachineLvKey)) {
    lv = 1;
    ObscuredPrefsManager::Set<int>(SlotMachineLvKey, 1);
  } else {
    lv = ObscuredPrefsManager::Get<int>(SlotMachineLvKey, 1);
  }
  SetActive(itemNotiGo, false);
  co_await WaitReady<TableManager>();
  co_await Admin::WaitFirstStart();
  // The correction is made in memory only and the stored value stays as it was: a stored 0 runs as
  // 1 until RaiseLevel next saves.
  if (lv < 1 || lv > kMaxLv) {
    engine::Log::Warning("slotMachineLv " + std::to_string(lv) + " is outside 1-100; the machine runs at " +
                         std::to_string(std::clamp(lv, 1, kMaxLv)));
    lv = std::clamp(lv, 1, kMaxLv);
  }
  RefreshChooserText();
  isInit = true;
}

// ---- the chooser

void SlotMachineManager::SpawnGachaNum(int count) {
  // A request for 0 or less becomes one spin, so a press makes at least one attempt.
  spawnGachaNum = std::clamp(count, 1, kMaxSpins);
  RefreshChooserText();
}

std::string SlotMachineManager::ChooserText() const {
  return std::string(isSlotMachineLoop ? "▶" : "") + std::to_string(spawnGachaNum);
}

void SlotMachineManager::RefreshChooserText() {
  if (engine::Text* text = slotChooserBtnTmp.get()) text->SetText(ChooserText());
}

// ---- spins

void SlotMachineManager::SetState(SlotMachineState state) {
  // Result has no branch of its own below, so the awake cat from Rolling stays until Idle. Rolling
  // also puts the reel back at its start, which IeSpin relies on.
  slotMachineState = state;
  RefreshChooserText();
  if (state == SlotMachineState::Rolling) {
    if (engine::Transform* reel = scrollPivotPos.get()) reel->SetLocalPosition(engine::Vector3::zero());
    SetActive(goldCatWakeupGo, true);
    SetActive(goldCatSleepGo, false);
  } else if (state == SlotMachineState::Idle) {
    SetActive(goldCatWakeupGo, false);
    SetActive(goldCatSleepGo, true);
  }
}

void SlotMachineManager::Press() {
  // A looping machine that is Rolling passes this test, but GachaSlotMachine then returns without
  // starting anything. Waiting items block a press in either mode, since a new spin would clear
  // them.
  if (!slotItemList.empty() || (!isSlotMachineLoop && slotMachineState == SlotMachineState::Rolling) || !HasCoin()) {
    MissionPointerUtil::PointerPooling.Invoke();
    return;
  }
  GachaSlotMachine();
}

// Items still in the list are dropped without pay, so call this only once they have been dealt
// with. The state is left alone: after the last item it may stay Result, which does not stop the
// next press.
void SlotMachineManager::ResetMachine() {
  SetActive(itemNotiGo, false);
  SetActive(finishFx, false);
  slotItemList.clear();
  slotMachineInit.Invoke();
}

void SlotMachineManager::GachaSlotMachine() {
  if (slotMachineState == SlotMachineState::Rolling) return;
  ResetMachine();
  StartCoroutine(IeSpin(), "IeSpin");
}

engine::Routine SlotMachineManager::IeSpin() {
  // Must come before the reel's position is read, because it sets the reel back to zero; otherwise
  // the tween would start where the last one ended.
  SetState(SlotMachineState::Rolling);
  if (engine::Transform* reel = scrollPivotPos.get()) {
    engine::Vector3 end = reel->localPosition();
    end.y = kReelEndY;
    reelTween = engine::DOLocalMove(*reel, end, kReelSeconds).SetEase(engine::Ease::OutCirc);
  }
  // The flag lives in this coroutine and IeDraws writes to it through a pointer, so this one must
  // not end before the draws do. The WaitUntil below keeps that promise.
  bool drawsDone = false;
  StartCoroutine(IeDraws(&drawsDone), "IeDraws");
  // The reel sets the pace whether or not it is on screen, so a headless run spins as a window does.
  co_await engine::WaitForSeconds(kReelSeconds);
  // Draws take a frame each, so a large count at a low frame rate can outlast the reel.
  co_await engine::WaitUntil([&drawsDone] { return drawsDone; });
  // Waiting items end the turn here even in loop mode; RemoveFirstAndReorder starts the next spin
  // after the last of them.
  if (!slotItemList.empty()) {
    SetState(SlotMachineState::Result);
    SetActive(itemNotiGo, true);
    SetActive(finishFx, true);
    co_return;
  }
  SetState(SlotMachineState::Idle);
  // Idle has to be set first, or GachaSlotMachine would turn the next press away. Without a coin
  // the loop rests, with its switch still on.
  if (isSlotMachineLoop && HasCoin()) StartCoroutine(IePressNextFrame(), "IePressNextFrame");
}

engine::Routine SlotMachineManager::IeDraws(bool* done) {
  // Read once, so a change of the chooser during the spin counts from the next press.
  const int count = spawnGachaNum;
  for (int i = 0; i < count; ++i) {
    // A shortage skips this spin with its alert; the press keeps Rolling until the reel ends, so a coin
    // arriving meanwhile cannot start a second press over this one.
    if (!PayOneCoin()) {
      // With 3 coins and a count of 5 there are three draws and then two alerts, unless coins
      // arrive in between.
      DebugUtil::AlertMessage(DebugUtil::AlertType::NotEnoughCurrency);
      continue;
    }
    if (!GameLogic::Gacha::RouletteInit([this](GameLogic::Gacha::EquipQueue& rolled) { Result(rolled); })) {
      if (GoodsData* coins = Wallet(Dev::RewardType::SlotMachineCoin)) coins->SetValue(coins->Value() + engine::BigDouble(1));
      break;  // the level has no weights to roll by: the coin goes back
    }
    // Counts only spins that rolled, not shortages or a returned coin.
    ++spins;
    co_await engine::WaitForNextFrame{};
  }
  *done = true;
}

engine::Routine SlotMachineManager::IePressNextFrame() {
  co_await engine::WaitForNextFrame{};
  // If another press started a spin during that frame, the Rolling check makes this call do
  // nothing.
  GachaSlotMachine();
}

// Copies the front pair, grade first and equipment type second, without taking it off the queue.
// An empty queue keeps the previous item.
void SlotMachineManager::Result(std::queue<std::pair<int, int>>& rolled) {
  if (rolled.empty()) return;
  if (!lastDrawnItem) lastDrawnItem.emplace();
  lastDrawnItem->equipItemGradeType = static_cast<Dev::EquipItemGradeType>(rolled.front().first);
  lastDrawnItem->SetEquipItemType(static_cast<Dev::EquipType>(rolled.front().second));
}

void SlotMachineManager::GetReward(float gradeToCostKey) {
  const TableManager* tables = TableManager::Instance();
  StageManager* stages = StageManager::Instance();
  // Without a stage manager the pay is that of stage 1; a stage with no row pays nothing at all.
  const int stage = stages ? stages->GetStage(Dev::StageType::Normal) : 1;
  const Entity_Stage::Param* row = tables && tables->entityStage ? tables->entityStage->TryRow(0, stage) : nullptr;
  if (!row) {
    engine::Log::Warning("SlotMachineManager.GetReward: no stage row " + std::to_string(stage) + "; nothing paid");
    return;
  }
  // A mobGold of 200 with a factor of 1.5 makes 300, before the player's gold bonus is applied.
  engine::BigDouble gold(row->mobGold * static_cast<double>(gradeToCostKey));
  if (const DataSoManager* data = DataSoManager::Load(DataSoManager::kPath); data)
    gold = GameMath::GetCustomPercentageValue(gold, data->StatData->goldObtainStruct.GetGoldObtain());
  // The gold is the player's whether or not its label can be shown: credit it first.
  if (GoodsData* wallet = Wallet(Dev::RewardType::Gold)) wallet->SetValue(wallet->Value() + gold);
  // From here on it is display only: the amount is already in the wallet, and the label's callback
  // holds its own copy of it.
  CanvasSystem* canvases = CanvasSystem::Instance();
  ObjectCreator::CreateUiWithAction<DropItem>(
      KeyUtil::DropItemKey, canvases ? canvases->dropItemTf.get() : nullptr, engine::Vector3::zero(),
      engine::Vector3::one(), [gold](DropItem* label) {
        label->Init(Dev::RewardType::Gold, gold);
        if (PopupManager* popups = PopupManager::Instance()) popups->InsertDropItems(label->gameObject());
      });
  // The coins fly from the spin button to the gold counter.
  if (auto* spin = slotBtn ? dynamic_cast<engine::RectTransform*>(&slotBtn->transform()) : nullptr)
    sellGoldFx = SellGoldFx::Spawn(engine::RectTransformUtility::WorldToScreenPoint(nullptr, RectAnchorExtensions::WorldCentre(*spin)));
}

// Also true before the first sale, and when the effect was switched off before landing, so a
// caller waiting on it is not held up.
bool SlotMachineManager::SellGoldFxDone() const {
  const auto* fx = sellGoldFx ? sellGoldFx->GetComponent<SellGoldFx>() : nullptr;
  return !fx || !sellGoldFx->activeInHierarchy() || fx->landed();
}

// ---- pending items

void SlotMachineManager::OpenItemMenu() {
  if (slotItemList.empty()) {
    engine::Log::Error("<color=red>SlotMachineManager.OpenItemMenu: no item is waiting</color>");
    return;
  }
  CanvasSystem* canvases = CanvasSystem::Instance();
  ObjectCreator::CreateUiWithAction<MainItemOpenTran>(
      MainItemOpenTran::kTemplate, canvases ? canvases->canvas.get() : nullptr, engine::Vector3::zero(), engine::Vector3::one(),
      [this](MainItemOpenTran* window) {
        // Entry 1 is read below, so ClearItems has to leave at least two entries.
        if (window->equipItem.size() < 2) window->ClearItems();
        // Checked again because this runs in the window's callback, when the list may no longer be
        // what it was at the call.
        if (slotItemList.empty()) return;
        WeaponDetailSlot* right = window->weaponDetailSlots[1].get();
        if (!window->weaponDetailSlots[0] || !right) return;
        // Only an empty right side takes the front item, so a window that already holds one keeps
        // it. Init comes last because the items must be in place by then.
        if (window->equipItem[1].equipItemGradeType == Dev::EquipItemGradeType::None) {
          window->equipItem[1] = slotItemList.front();
          right->equipItem = slotItemList.front();
        }
        window->Init();
      });
}

void SlotMachineManager::RemoveFirstAndReorder() {
  // The front item is the one OpenItemMenu offers, so erasing it moves the window on to the next:
  // of three waiting, the second is shown.
  if (!slotItemList.empty()) slotItemList.erase(slotItemList.begin());
  if (!slotItemList.empty()) {
    OpenItemMenu();
    return;
  }
  ResetMachine();
  if (isSlotMachineLoop) GachaSlotMachine();
}

void SlotMachineManager::SellAndNext(const EquipItem& right) {
  // An empty right side earns no gold and no mission count, but the queue still moves on. The
  // grade is read before the erase, which would shift the list under a reference into it.
  if (right.equipItemGradeType != Dev::EquipItemGradeType::None) {
    GetReward(GameLogic::Gacha::SellFactor(right.equipItemGradeType));
    MissionUtil::IncreaseMissionCount(Dev::MissionType::EquipItemSet, 1);
  }
  RemoveFirstAndReorder();
}

// ---- level

const Entity_SlotGacha::Sheet* SlotMachineManager::GradeSheet(int level) {
  const TableManager* tables = TableManager::Instance();
  if (!tables || !tables->entitySlotGacha || level < 1) return nullptr;
  const auto& sheets = tables->entitySlotGacha->sheets;
  // Sheets count from 0 and levels from 1, so level 1 reads sheets[0]; a level past the last sheet
  // gives null.
  return static_cast<size_t>(level) <= sheets.size() ? &sheets[static_cast<size_t>(level - 1)] : nullptr;
}

const Entity_SlotGachaPay::Param* SlotMachineManager::UpgradeCost() const {
  const TableManager* tables = TableManager::Instance();
  // At kMaxLv there is nothing left to buy, so the cost is null; level 1 asks for row 0.
  if (lv < 1 || lv >= kMaxLv || !tables || !tables->entitySlotGachaPay) return nullptr;
  return tables->entitySlotGachaPay->TryRow(0, lv - 1);
}

bool SlotMachineManager::HasRedDot() const {
  const Entity_SlotGachaPay::Param* cost = UpgradeCost();
  const GoodsManager* goods = GoodsManager::Instance();
  // A null cost switches the dot off, which covers the top level.
  return cost && goods &&
         goods->GetGoodsValue(static_cast<Dev::RewardType>(cost->currencyType)) >= engine::BigDouble(cost->levelUpCost);
}

bool SlotMachineManager::Upgrade() {
  if (lv >= kMaxLv) {
    MissionPointerUtil::PointerPooling.Invoke();
    return false;
  }
  const Entity_SlotGachaPay::Param* cost = UpgradeCost();
  // A missing cost or wallet takes the same path as a shortage: the alert, the pointer and false.
  GoodsData* wallet = cost ? Wallet(static_cast<Dev::RewardType>(cost->currencyType)) : nullptr;
  bool paid = false;
  if (wallet && wallet->Value() >= engine::BigDouble(cost->levelUpCost)) {
    wallet->SetValue(wallet->Value() - engine::BigDouble(cost->levelUpCost));
    MissionUtil::IncreaseMissionCount(Dev::MissionType::SlotMachineUpgrade, 1);
    RaiseLevel();
    paid = true;
  } else {
    DebugUtil::AlertMessage(DebugUtil::AlertType::NotEnoughCurrency);
    MissionPointerUtil::PointerPooling.Invoke();
  }
  // Sent after the level has risen, so it weighs the remaining goods against the next price: 500
  // held, 300 paid and 400 asked next leaves 200, and the dot goes off.
  if (EventManager* bus = EventManager::Instance()) bus->RedDot.Invoke(RedDotType::SlotUpgrade, HasRedDot());
  return paid;
}

// Takes no payment itself; Upgrade has charged before calling it. At the top it only writes kMaxLv
// again and raises no event.
void SlotMachineManager::RaiseLevel() {
  if (lv >= kMaxLv) {
    ObscuredPrefsManager::Set<int>(SlotMachineLvKey, kMaxLv);
    return;
  }
  ++lv;
  // Saved before the event, so a listener finds the field and the stored level in step.
  ObscuredPrefsManager::Set<int>(SlotMachineLvKey, lv);
  OnSlotInitEvent.Invoke();
}
