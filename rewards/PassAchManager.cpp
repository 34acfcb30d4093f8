/*
 * Keeps the progress, claim positions and paid-track state of the passes, and pays out their
 * slots. A progress event raises a pass's saved count, the count is mapped to a slot of the table,
 * and the claims compare that slot with the last claimed position of the track. Claims move and
 * save the positions before the reward records are granted. Building the passes waits for the
 * tables, the first start and the shop; until then a lookup yields null. Views are told to redraw
 * through one shared event, raised after the state has changed.
 */
#include "rewards/PassAchManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "economy/ShopManager.h"
#include "foundation/Admin.h"
#include "foundation/EnumNames.h"
#include "foundation/EventManager.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/TablesReady.h"
#include "foundation/TimeManager.h"
#include "rewards/RewardDropData.h"
#include "ui/RedDotManager.h"

// Sections: one pass (keys, ownership, ladder, claims) · the manager

namespace {
engine::DateTime Now() {
  // Without a TimeManager the device's UTC clock, converted to game time, stands in, so expiry
  // tests still have a time to compare with.
  if (const TimeManager* clock = TimeManager::Instance()) return clock->GetNow();
  return TimeManager::ToGameTime(TimeManager::DeviceUtcNow());
}
void RefreshViews() {
  if (EventManager* events = EventManager::Instance()) events->PassAchSlotInitEvent.Invoke();
}
}  // namespace

// ---- one pass: keys -----------------------------------------------------------------------------------------

PassAchData::PassAchData(Dev::PassAchType type, std::vector<EntityPass::Param> rows)
    : index(static_cast<int>(type)),
      passAchType(type),
      shopProductType(static_cast<int>(type) + kShopProductOffset),
      table(std::move(rows)) {}

// The saved keys begin with the pass type's text, and the empty suffix gives the count's key.
// Changing that text would cut players off from their stored progress.
std::string PassAchData::Key(const char* suffix) const { return EnumToString(passAchType) + suffix; }

std::string PassAchData::ProductName() const {
  // Indexed by the pass type's number, so the order must follow the enum. A type outside the four
  // gives an empty name.
  static const char* const kNames[] = {"stage_pass_01", "lv_up_pass_01", "slot_machine_coin_pass_01", "mob_pass_01"};
  return index >= 0 && index < 4 ? kNames[index] : std::string();
}

// A stored position outside -1 ... rows - 1 is no claim the ladder has: taken as the nearest one it has.
int PassAchData::ClampedPosition(int position, const char* name) const {
  // With 10 rows the range is -1 to 9, so a stored 12 becomes 9. With no rows both bounds are -1.
  const int clamped = std::clamp(position, -1, std::max(-1, Rows() - 1));
  if (clamped != position)
    engine::Log::Warning("[Pass] " + Key(name) + " " + std::to_string(position) + " out of the ladder; taken as " +
                         std::to_string(clamped));
  return clamped;
}

void PassAchData::Load() {
  // Tested before the reads, since one missing key makes the load write all three back. When none
  // is missing, a clamped value is corrected in memory and reaches the save with the next write of
  // its key.
  const bool missing = !ObscuredPrefsManager::HasKey(Key("")) || !ObscuredPrefsManager::HasKey(Key("_LastFreeIdxKey")) ||
                       !ObscuredPrefsManager::HasKey(Key("_LastPassIdxKey"));
  count = std::max(0, static_cast<int>(ObscuredPrefsManager::Get(Key(""), ObscuredInt(0))));
  rewardFreeIdxKey = ClampedPosition(ObscuredPrefsManager::Get(Key("_LastFreeIdxKey"), ObscuredInt(-1)), "_LastFreeIdxKey");
  rewardPassIdxKey = ClampedPosition(ObscuredPrefsManager::Get(Key("_LastPassIdxKey"), ObscuredInt(-1)), "_LastPassIdxKey");
  if (missing) SaveAll();
}

// Always the protected kind, a reset's writes included, so the load reads what was written.
void PassAchData::SaveAll() {
  ObscuredPrefsManager::Set(Key(""), ObscuredInt(count));
  ObscuredPrefsManager::Set(Key("_LastFreeIdxKey"), ObscuredInt(rewardFreeIdxKey));
  ObscuredPrefsManager::Set(Key("_LastPassIdxKey"), ObscuredInt(rewardPassIdxKey));
}

// ---- one pass: ownership ------------------------------------------------------------------------------------

std::optional<engine::DateTime> PassAchData::ExpireTime() const {
  // Reads this pass's own copy of the purchase entry, which IeLoadServerData fills.
  auto entry = _serverPurchaseData.find(ProductName());
  if (entry == _serverPurchaseData.end() || !entry->second.expireTime || entry->second.expireTime->empty())
    return std::nullopt;
  return engine::ParseDateTime(*entry->second.expireTime, "o");
}

bool PassAchData::HasPass() {
  if (!hasPass) return false;
  const auto expiry = ExpireTime();
  // An expiry that is absent or unreadable counts as passed, and the exact moment of expiry is
  // already too late.
  if (!expiry || Now().UtcTicks() >= expiry->UtcTicks()) SetHasPass(false);
  return hasPass;
}

void PassAchData::SetHasPass(bool open) {
  // The flag is set before the event because listening views call HasPass again; they then return
  // at its first test instead of closing the pass a second time.
  hasPass = open;
  RefreshViews();
}

engine::Routine PassAchData::IeLoadServerData() {
  auto ready = WaitReady<TimeManager>();
  co_await ready;
  // Closed and emptied first, so each early exit below leaves the paid track shut rather than
  // keeping the previous ownership.
  hasPass = false;
  _serverPurchaseData.clear();
  const ShopManager* shop = ShopManager::Instance();
  if (!shop) co_return;
  auto entry = shop->ShopServerData.find(ProductName());
  if (entry == shop->ShopServerData.end()) co_return;
  // Must come before ExpireTime, which looks in this map and not in the shop's.
  _serverPurchaseData[entry->first] = entry->second;
  const auto expiry = ExpireTime();
  if (!expiry) {
    if (entry->second.expireTime) engine::Log::Warning("[Pass] " + ProductName() + " expiry does not read; paid track closed");
    co_return;
  }
  SetHasPass(Now().UtcTicks() < expiry->UtcTicks());
}

// ---- one pass: ladder ---------------------------------------------------------------------------------------

int PassAchData::FindCountToListIdx(int value) const {
  // Slot i covers the counts above the previous threshold up to and including its own. With
  // thresholds 10, 30 and 60, a count of 10 gives 0, 11 gives 1, and 100 gives the last slot, 2.
  if (table.empty()) return -1;
  if (table[0].achievementCount >= value) return 0;
  for (int i = 1; i < Rows(); ++i)
    if (table[i - 1].achievementCount < value && value <= table[i].achievementCount) return i;
  return Rows() - 1;
}

int PassAchData::ReachedSlot() const {
  const int i = FindCountToListIdx(count);
  if (i < 0 || i >= Rows()) return -1;
  // The slot found may still be in progress. With thresholds 10, 30 and 60, a count of 20 falls in
  // slot 1 but has reached slot 0, and a count of 5 gives -1.
  return count < table[i].achievementCount ? i - 1 : i;
}

float PassAchData::FindProgress(int slotIdx) const {
  if (table.empty()) return 0;
  // A slot outside the ladder is shown as the last one.
  if (slotIdx < 0 || slotIdx >= Rows()) slotIdx = Rows() - 1;
  const int start = slotIdx == 0 ? 0 : table[slotIdx - 1].achievementCount;
  const int target = table[slotIdx].achievementCount;
  // Thresholds that do not rise would make the division below zero or negative, so the bar is
  // simply empty or full.
  if (target == 0 || start >= target) return count < target ? 0.0f : 1.0f;
  if (count >= target) return 1;
  // Progress is measured from the previous threshold: between 10 and 30, a count of 20 gives 10 /
  // 20 = 0.5. A count below 10 comes out negative and is clamped to 0.
  return std::clamp(static_cast<float>(count - start) / static_cast<float>(target - start), 0.0f, 1.0f);
}

ItemResultData PassAchData::GetItemData(PassItemType track, int slotIdx) const {
  // An invalid slot or track yields an empty reward, which GetAllRewards filters out.
  if (slotIdx < 0 || slotIdx >= Rows() || (track != PassItemType::Free && track != PassItemType::Pass))
    return ItemResultData(Dev::RewardType::None, BigDouble(0));
  const PassItem& item = track == PassItemType::Free ? table[slotIdx].freeRewardData : table[slotIdx].passRewardData;
  return ItemResultData(static_cast<Dev::RewardType>(item.type), BigDouble(item.count));
}

bool PassAchData::CanClaimAnyReward() {
  const int i = FindCountToListIdx(count);
  currentSlotCountIdx = i;
  if (i < 0 || i >= Rows()) return isRedDot;
  const int reached = ReachedSlot();
  if (reached < 0) return isRedDot;
  // The free track is tested first, so HasPass, which may close an expired pass and redraw the
  // views, runs only when no free slot is waiting.
  isRedDot = rewardFreeIdxKey < reached || (HasPass() && rewardPassIdxKey < reached);
  return isRedDot;
}

// ---- one pass: claims ---------------------------------------------------------------------------------------

void PassAchData::IncrementCount() {
  // The count may climb past the last threshold; ReachedSlot then stays at the last row.
  ++count;
  SaveAll();
}

// Advances one slot without asking whether the count has reached it. The caller must check that
// first, as the reward cell's press does.
void PassAchData::Save(PassItemType track) {
  if (track == PassItemType::Free) {
    rewardFreeIdxKey = ClampedPosition(rewardFreeIdxKey + 1, "_LastFreeIdxKey");
    ObscuredPrefsManager::Set(Key("_LastFreeIdxKey"), ObscuredInt(rewardFreeIdxKey));
  } else if (track == PassItemType::Pass) {
    rewardPassIdxKey = ClampedPosition(rewardPassIdxKey + 1, "_LastPassIdxKey");
    ObscuredPrefsManager::Set(Key("_LastPassIdxKey"), ObscuredInt(rewardPassIdxKey));
  }
}

std::vector<ItemResultDataPtr> PassAchData::ClaimReachable() {
  std::vector<ItemResultDataPtr> records;
  const int reached = ReachedSlot();
  // With position 1 and slot 4 reached, slots 2, 3 and 4 are collected and the position becomes 4.
  for (int slot = rewardFreeIdxKey + 1; slot <= reached; ++slot)
    records.push_back(std::make_shared<ItemResultData>(GetItemData(PassItemType::Free, slot)));
  // The maximum keeps the position from moving back when the reached slot is lower, for instance
  // -1.
  rewardFreeIdxKey = std::max(rewardFreeIdxKey, reached);
  if (HasPass()) {
    for (int slot = rewardPassIdxKey + 1; slot <= reached; ++slot)
      records.push_back(std::make_shared<ItemResultData>(GetItemData(PassItemType::Pass, slot)));
    rewardPassIdxKey = std::max(rewardPassIdxKey, reached);
  }
  SaveAll();
  return records;
}

void PassAchData::PassAchReset() {
  // Ownership is left alone, so a paid track that is open stays open for the next climb.
  count = 0;
  rewardFreeIdxKey = -1;
  rewardPassIdxKey = -1;
  SaveAll();
  // Raised last, so listeners read the cleared positions.
  PassReset.Invoke();
}

// ---- the manager --------------------------------------------------------------------------------------------

PassAchData* PassAchManager::Pass(int type) const {
  return type >= 0 && type < kPassCount ? passAchData[static_cast<size_t>(type)].get() : nullptr;
}
PassAchData* PassAchManager::Pass(Dev::PassAchType type) const { return Pass(static_cast<int>(type)); }

bool PassAchManager::IsRedDot() const {
  return std::any_of(passAchData.begin(), passAchData.end(), [](const auto& p) { return p && p->isRedDot; });
}

bool PassAchManager::HasRedDot() const {
  if (IsRedDot()) return true;
  // A pass whose last free slot is claimed can be reset, which also lights the badge; with 10 rows
  // that is position 9.
  for (const auto& p : passAchData)
    if (p && p->Rows() > 0 && p->RewardFreeIdxKey() >= p->Rows() - 1) return true;
  return false;
}

bool PassAchManager::PassRedDot(int passType) const {
  const PassAchData* pass = Pass(passType);
  return pass && pass->isRedDot;
}

int PassAchManager::RewardFreeIdxKey(int passType) const {
  const PassAchData* pass = Pass(passType);
  return pass ? pass->RewardFreeIdxKey() : -1;
}

void PassAchManager::GetAllRewards() {
  std::vector<ItemResultDataPtr> records;
  for (const auto& pass : passAchData) {
    if (!pass) continue;
    for (ItemResultDataPtr& record : pass->ClaimReachable()) {
      // Counts slots, including those whose reward is empty and gets no record in the popup.
      ++passClaimed;
      if (record->rewardType != Dev::RewardType::None && record->rewardValue > BigDouble(0)) records.push_back(std::move(record));
    }
  }
  if (!records.empty()) RewardDropData(records, RewardPopupType::Popup_Reward, 1);
  for (const auto& pass : passAchData)
    if (pass) pass->CanClaimAnyReward();
  RefreshViews();
}

void PassAchManager::PurchaseInit(int passType) {
  // The routine works on the pass object itself, so that object must outlive it.
  if (PassAchData* pass = Pass(passType)) StartCoroutine(pass->IeLoadServerData());
}

void PassAchManager::Awake() {
  // A step raised before Init has built the pass finds none and is ignored.
  PassAchCheck.AddListener(this, [this](Dev::PassAchType type) {
    if (PassAchData* pass = Pass(type)) {
      pass->IncrementCount();
      pass->CanClaimAnyReward();
      RefreshViews();
    }
  });
  StartCoroutine(IeInit(), "IeInit");
}

void PassAchManager::Init() {
  const TableManager* tables = TableManager::Instance();
  if (!tables || !tables->entityPass) return;
  const auto& sheets = tables->entityPass->sheets;
  for (int type = 0; type < kPassCount && type < static_cast<int>(sheets.size()); ++type) {
    auto pass = std::make_unique<PassAchData>(static_cast<Dev::PassAchType>(type), sheets[static_cast<size_t>(type)].list);
    pass->Load();
    pass->currentSlotCountIdx = pass->FindCountToListIdx(pass->Count());
    pass->CanClaimAnyReward();
    // Stored before PurchaseInit, which finds the pass through this array. The badge above was
    // computed with the paid track still closed.
    passAchData[static_cast<size_t>(type)] = std::move(pass);
    PurchaseInit(type);
  }
}

engine::Routine PassAchManager::IeInit() {
  co_await WaitReady<TableManager>();
  // PurchaseInit reads the shop's server data, so the shop must be ready before the passes are
  // built.
  co_await engine::WaitForSignals{&Admin::FirstStartReady(), &ManagerReady<ShopManager>()};
  Init();
  isInit = true;
  ManagerReady<PassAchManager>().Raise(this);
}

// ---- what the badge registry asks of the passes: whether they have loaded
namespace {
// The comma expression runs the assignment during static initialisation; the bool exists just to
// carry it.
[[maybe_unused]] const bool kServesRedDots = (RedDotManager::passesReady = &ManagerReady<PassAchManager>(), true);
}  // namespace
