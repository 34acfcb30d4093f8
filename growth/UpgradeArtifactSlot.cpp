/*
 * Runs the artifact rows: each attempt spends one stone, draws against the chance of the current
 * level, and on success stores the next level and redraws the row. The base class holds the whole
 * flow, from Init through GetData and BtnCheck for display to Upgrade for an attempt, while the
 * two subclasses supply the level record, table row, storage and hold timing. Enabling a row
 * attaches its listeners and disabling it detaches them and ends a hold. Two small components at
 * the end wire the tab's all-upgrade and bulk sell buttons.
 */
#include "growth/UpgradeArtifactSlot.h"

#include <algorithm>
#include <memory>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/EventManager.h"
#include "foundation/FormatHelper.h"
#include "foundation/GoodsManager.h"
#include "foundation/tables/ArtifactValue.h"
#include "foundation/tables/TableManager.h"
#include "growth/Alarm.h"
#include "growth/GrowthSlotUtil.h"
#include "growth/GrowthStats.h"
#include "growth/UpgradeButtonLook.h"
#include "growth/UpgradeManager.h"
#include "foundation/ItemResultData.h"
#include "rewards/RewardDropData.h"
#include "ui/FxUtility.h"

using GrowthSlotUtil::Goods;
using GrowthSlotUtil::Held;
using GrowthSlotUtil::Images;
using GrowthSlotUtil::LocalText;

namespace {
void Play(const engine::Ref<engine::ParticleSystem>& ps) {
  if (engine::ParticleSystem* p = ps.get()) p->Play();
}
}  // namespace

// These ids are handed to UpgradeButtonLook::Fire, which compares them with its own, so both
// classes must hash the same trigger names.
const int ArtifactSlotBase::Disabled = engine::Animator::StringToHash("Disabled");
const int ArtifactSlotBase::Pressed = engine::Animator::StringToHash("Pressed");
const int ArtifactSlotBase::Normal = engine::Animator::StringToHash("Normal");

// ---- set-up

void ArtifactSlotBase::Awake() {
  if (engine::GameObject* panel = rewardPayGo.get()) panel->SetActive(false);
  if (engine::GameObject* lock = lockGo.get()) lock->SetActive(false);
}

void ArtifactSlotBase::OnEnable() {
  if (engine::Button* refund = rewardPayBtn.get()) refund->onClick.AddListener([this] { ReturnReward(); });
  auto refresh = [this] { Init(); };
  // The last argument is an empty function unless the row listens to the step choice, which the
  // transcendent constructor turns on.
  _listeners.Subscribe(
      this, thisBtn.get(), [this] { OnPointerDown(); }, [this] { OnPointerUp(); }, refresh,
      _listensToStepChoice ? std::function<void()>(refresh) : std::function<void()>());
  Init();
}

// Undoes OnEnable, so that enabling the row again doesn't attach its handlers twice. Clearing
// _isClick matters as well, since the hold loop runs on that flag.
void ArtifactSlotBase::OnDisable() {
  if (engine::Button* refund = rewardPayBtn.get()) refund->onClick.RemoveAllListeners();
  _listeners.Unsubscribe(thisBtn.get());
  StopCoroutine("IeUpgrade");
  _isClick = false;
}

// ---- the texts

void ArtifactSlotBase::Init() {
  if (!CheckType()) return;
  GrowthSlotUtil::ShowPortrait(portImg.get(), Portraits(), slotIdx);
  // Has to run on each refresh, because it also updates _shown, from which Upgrade works out the
  // gain it announces.
  GetData();
  if (const ArtifactLevelRecord* record = Record(); record && valueTmp)
    valueTmp->SetText(engine::Format("<color=#00F52E>lv.{0}</color>", record->lv));
  BtnCheck();
}

// The table stores fractions and the row shows percent: a start of 0.05 with 0.01 a level gives
// (0.01 * 10 + 0.05) * 100 = 15 at level 10. Without a record or table row it returns zero and
// leaves the old text in place.
BigDouble ArtifactSlotBase::GetData() {
  ArtifactRow row;
  const ArtifactLevelRecord* record = Record();
  if (!record || !Row(row)) return _shown = BigDouble::Zero();
  const float percent = (row.levelUpValue * static_cast<float>(record->lv) + row.startValue) * 100;
  if (descTmp) descTmp->SetText(row.name + "\n<size=80%><color=#00F52E>" + ValueText(percent) + "%</color>");
  return _shown = BigDouble(percent);
}

// More than a test: at the maximum it also writes the label, sets the look and may open the refund
// panel, so calling it changes the row. With a maximum of 50, level 49 passes and level 50 does
// not.
bool ArtifactSlotBase::LimitCheck() {
  ArtifactRow row;
  const ArtifactLevelRecord* record = Record();
  if (!record || !Row(row)) return false;
  if (static_cast<double>(record->lv) < row.maxLevel) return true;
  if (HasGoods()) RewarPayOpen();
  // A finished row keeps the normal look even though BtnCheck makes its button non-interactable;
  // the dimmed look is left for a lack of stones.
  UpgradeButtonLook::Fire(thisAnimator.get(), Normal);
  if (nextTmp) nextTmp->SetText(LocalText("Completed"));
  return false;
}

bool ArtifactSlotBase::HasGoods() const {
  ArtifactRow row;
  return Row(row) && Held(row.currencyType) >= BigDouble::One();
}

float ArtifactSlotBase::GetProbability() const {
  const TableManager* tables = TableManager::Instance();
  const ArtifactLevelRecord* record = Record();
  if (!tables || !tables->artifactsProbability || !record) return 0;
  // The table is keyed by the level the artifact has now, not the one it would reach: going from 4
  // to 5 uses row 4.
  const auto* row = tables->artifactsProbability->TryRow(0, record->lv);
  return row ? row->levelUpProbability : 0;  // a level past the table never succeeds
}

std::string ArtifactSlotBase::ChanceText() const {
  ArtifactRow row;
  const BigDouble stones = Row(row) ? Held(row.currencyType).Round() : BigDouble::Zero();
  // With 7 stones and a chance of 30 this reads "Success Rate 30%" in the current language, then
  // "7/1" on the next line: stones held against the one an attempt costs.
  return engine::Format("{0} {1}%\n{2}/1", LocalText("Success Rate"), GetProbability(), stones.ToString());
}

void ArtifactSlotBase::BtnCheck() {
  if (!LimitCheck()) {
    if (thisBtn) thisBtn->SetInteractable(false);
    return;
  }
  const bool affordable = HasGoods();
  UpgradeButtonLook::Fire(thisAnimator.get(), affordable ? Normal : Disabled);
  if (thisBtn) thisBtn->SetInteractable(affordable);
  if (nextTmp) nextTmp->SetText(ChanceText());
}

void ArtifactSlotBase::RewarPayOpen() {
  ArtifactRow row;
  if (!Row(row)) return;
  if (engine::GameObject* panel = rewardPayGo.get()) panel->SetActive(true);
  const BigDouble gems = Held(row.currencyType) * BigDouble(kGemsPerStone);
  if (rewardPayTmp) rewardPayTmp->SetText(FormatHelper::FormatGoodsAmount(Dev::RewardType::Gem, gems.ToString()));
}

void ArtifactSlotBase::ReturnReward() {
  ArtifactRow row;
  const ArtifactLevelRecord* record = Record();
  // Checks the maximum and the stones again at the click instead of relying on the panel being
  // visible.
  if (!record || !Row(row) || static_cast<double>(record->lv) < row.maxLevel || !HasGoods()) return;
  GoodsData* stones = Goods(row.currencyType);
  if (!stones) return;
  // Has to be read before the balance is set to zero below; 7 stones give 700 gems.
  const BigDouble gems = stones->Value() * BigDouble(kGemsPerStone);
  RewardDropData(std::make_shared<ItemResultData>(Dev::RewardType::Gem, gems), RewardPopupType::Popup_Reward);
  stones->SetValue(BigDouble::Zero());
  if (engine::GameObject* panel = rewardPayGo.get()) panel->SetActive(false);
}

// ---- an attempt

void ArtifactSlotBase::Upgrade() {
  // At the maximum no stone is spent; the row is just drawn again.
  if (!LimitCheck()) return Init();
  ArtifactRow row;
  ArtifactLevelRecord* record = Record();
  GoodsData* stones = Row(row) ? Goods(row.currencyType) : nullptr;
  if (!record || !stones || stones->Value() < BigDouble::One()) return;
  // The stone goes before the draw, so a failed attempt costs it too.
  GrowthSlotUtil::TakeOne(*stones);
  // Returned by value, so it keeps the old percentage when Init overwrites _shown further down.
  const BigDouble before = GetData();
  const float probability = GetProbability();
  // The attempt succeeds when the draw is at or below the chance: at 30 percent, a draw of 12
  // passes and 45 fails.
  if (engine::Random::Global().Range(0.0f, 100.0f) > probability) {
    OnFailed(probability);
    Play(failPs);
    return;
  }
  // Must come before Init: firing Pressed clears a waiting Disabled trigger, so the other order
  // would lose the dimming that Init asks for when the last stone was just spent.
  UpgradeButtonLook::Fire(thisAnimator.get(), Pressed);
  SetLevel(record->lv + 1);
  Init();
  Play(sucessPs);
  // Init has already put the new level's percentage in _shown, so going from 15 to 16 announces a
  // gain of 1.
  Alarm::Init(FormatHelper::Format(_shown - before, 2, false) + "% <sprite name=StatusUp>");
  if (nextTmp) nextTmp->SetText(ChanceText());
  // Needed after the chance text above: when this attempt reached the maximum, that text replaced
  // "Completed", and this call writes it back.
  Init();
}

void ArtifactSlotBase::OnPointerDown() { GrowthSlotUtil::PressHold(*this, _isClick, IeUpgrade()); }

void ArtifactSlotBase::OnPointerUp() { GrowthSlotUtil::ReleaseHold(*this, _isClick); }

// ---- artifacts

ArtifactLevelRecord* UpgradeArtifactSlot::Record() const {
  UpgradeManager* upgrades = UpgradeManager::Instance();
  if (!upgrades || slotIdx < 0 || static_cast<size_t>(slotIdx) >= upgrades->artfactsDatas.size()) return nullptr;
  // Points into the manager's own vector, so use it at once and don't keep it; a reallocation of
  // the vector would leave it dangling.
  return &upgrades->artfactsDatas[static_cast<size_t>(slotIdx)];
}

bool UpgradeArtifactSlot::Row(ArtifactRow& out) const {
  const TableManager* tables = TableManager::Instance();
  const auto* row = tables && tables->entityArtifacts ? tables->entityArtifacts->TryRow(0, slotIdx) : nullptr;
  // On failure `out` is left untouched, so callers must test the result before reading it.
  if (!row) return false;
  out = {row->NameKor(), row->startValue, row->levelUpValue, row->maxLevel, static_cast<Dev::RewardType>(row->currencyType)};
  return true;
}

const SpriteList* UpgradeArtifactSlot::Portraits() const { return Images(&ImageSO::artifactSprs); }

bool UpgradeArtifactSlot::CheckType() const {
  if (slotIdx >= 0 && slotIdx < static_cast<int>(Dev::ArtifactsType::None)) return true;
  engine::Log::Error("아티팩트 타입이 None입니다. 버그!");
  return false;
}

void UpgradeArtifactSlot::SetLevel(int lv) {
  if (ArtifactLevelRecord* record = Record()) record->SetLv(lv);
  // Runs after the level is stored, so the recompute sees the new one.
  GrowthStats::Recompute();
}

std::string UpgradeArtifactSlot::ValueText(float percent) const { return engine::Format("{0:F2}", percent); }

engine::Routine UpgradeArtifactSlot::IeUpgrade() {
  Upgrade();
  float wait = StatUpgradeSlot::kFirstRepeat;
  while (_isClick) {
    co_await engine::WaitForSeconds(wait);
    Upgrade();
    // The floor takes over after the fourth wait: 0.1 - 0.3 would be negative, so the wait becomes
    // 0.05 and stays there.
    wait = std::max(wait - StatUpgradeSlot::kRepeatSooner, StatUpgradeSlot::kFastestRepeat);
  }
}

// ---- transcendent artifacts

UpgradeTranscendentArtifactSlot::UpgradeTranscendentArtifactSlot() { _listensToStepChoice = true; }

ArtifactLevelRecord* UpgradeTranscendentArtifactSlot::Record() const {
  UpgradeManager* upgrades = UpgradeManager::Instance();
  if (!upgrades || slotIdx < 0 || static_cast<size_t>(slotIdx) >= upgrades->transcendentArtifactsDatas.size())
    return nullptr;
  return &upgrades->transcendentArtifactsDatas[static_cast<size_t>(slotIdx)];
}

bool UpgradeTranscendentArtifactSlot::Row(ArtifactRow& out) const {
  const TableManager* tables = TableManager::Instance();
  const auto* row =
      tables && tables->entityTranscendentArtifacts ? tables->entityTranscendentArtifacts->TryRow(0, slotIdx) : nullptr;
  if (!row) return false;
  out = {row->NameKor(), row->startValue, row->levelUpValue, static_cast<double>(row->maxLevel),
         static_cast<Dev::RewardType>(row->currencyType)};
  return true;
}

const SpriteList* UpgradeTranscendentArtifactSlot::Portraits() const {
  return Images(&ImageSO::transcendentArtifactSprs);
}

bool UpgradeTranscendentArtifactSlot::CheckType() const {
  return slotIdx >= 0 && slotIdx < static_cast<int>(Dev::TranscendentArtifactsType::None);
}

void UpgradeTranscendentArtifactSlot::SetLevel(int lv) {
  if (ArtifactLevelRecord* record = Record()) record->SetLv(lv);
}

std::string UpgradeTranscendentArtifactSlot::ValueText(float percent) const { return engine::Format("{0}", percent); }

void UpgradeTranscendentArtifactSlot::OnFailed(float probability) const {
  engine::Log::Info("업그레이드 실패:" + engine::Format("{0}", probability) + "%");
}

engine::Routine UpgradeTranscendentArtifactSlot::IeUpgrade() {
  // Kept in a local so that the inner routine lives in this coroutine's frame for as long as it is
  // awaited.
  auto repeat = GrowthSlotUtil::IeRepeatWhileHeld(_isClick, [this] { Upgrade(); });
  co_await repeat;
}

// ---- the tab buttons

void ArtifactUpgrade::Awake() {
  engine::Button* button = allUpgradeBtn.get();
  // Any existing listener, persistent or added at run time, keeps this handler off, so one click
  // can't start the routine twice.
  if (!button || button->onClick.GetPersistentEventCount() > 0 || button->onClick.listenerCount() > 0) return;
  // Copied when the component wakes: the handler doesn't touch the component later, and a change
  // to gachaType after this has no effect on it.
  const Dev::GachaType type = gachaType;
  button->onClick.AddListener([type] {
    UpgradeManager* upgrades = UpgradeManager::Instance();
    if (!upgrades) return;
    if (type == Dev::GachaType::Artifact) upgrades->StartArtifactAllUpgrade();
    else if (type == Dev::GachaType::TranscendentArtifacts) upgrades->StartTranscendentArtifactAllUpgrade();
  });
}

void ArtifactBulkSellBtn::Awake() {
  engine::Button* button = thisBtn.get();
  if (!button || button->onClick.GetPersistentEventCount() > 0 || button->onClick.listenerCount() > 0) return;
  button->onClick.AddListener([] {
    // Only raises the event; without an event manager the click does nothing.
    if (EventManager* bus = EventManager::Instance()) bus->event_ArtifactSellMaxedMaterialsEvent.Invoke();
  });
}
