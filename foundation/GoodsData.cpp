/*
 * Holds one wallet amount and its running total of increases, and mirrors both into the preference
 * store as text. Init must run first, since it derives the key that later reads and writes use.
 * SetValue then caps, records and saves a change before asking GoodsManager for its delayed
 * events.
 */
#include "foundation/GoodsData.h"

#include "engine/base/Log.h"
#include "foundation/EventManager.h"
#include "foundation/GoodsManager.h"
#include "foundation/ObscuredPrefsManager.h"

namespace {
const std::string kRecordSuffix = "_Record";
}

bool GoodsData::IsCapped(Dev::RewardType type) {
  return type == Dev::RewardType::RouletteGemTicket || type == Dev::RewardType::RouletteRewardTicket ||
         type == Dev::RewardType::RouletteSlotMachineCoinTicket;
}

void GoodsData::Init(Dev::RewardType type) {
  rewardType = type;
  InitKey();
  Load();
}

void GoodsData::InitKey() { key = EnumToString(rewardType); }

BigDouble GoodsData::ReadAmount(const std::string& storeKey, std::string* text) {
  std::string stored = ObscuredPrefsManager::Get<std::string>(storeKey, "0");
  std::optional<BigDouble> parsed = BigDouble::Parse(stored);
  // Moved only after Parse has read it; moving earlier would parse an emptied string.
  if (text) *text = std::move(stored);
  // Restored saves come from the network: a damaged amount must not stop the wallet. Its text is left as it is
  // (nothing is written here), so the original stays recoverable until the amount really changes.
  if (!parsed || parsed->IsNaN()) {
    engine::Log::Error("GoodsData: the stored amount under \"" + storeKey + "\" is not a number; it reads as 0");
    return BigDouble::Zero();
  }
  return parsed->Round();
}

void GoodsData::Load() {
  if (ObscuredPrefsManager::HasKey(key)) {
    value = ReadAmount(key, &valueToString);
    // The cap is not written back here: the store and valueToString keep the larger text until the
    // next Save.
    if (IsCapped(rewardType)) value = BigDouble::Min(value, BigDouble(kTicketCap));
  } else {
    value = BigDouble::Zero();
    Save();
  }
  const std::string recordKey = key + kRecordSuffix;
  recordvalue = ObscuredPrefsManager::HasKey(recordKey) ? ReadAmount(recordKey, nullptr) : BigDouble::Zero();
}

void GoodsData::SetValue(const BigDouble& amount) {
  const bool capped = IsCapped(rewardType);
  const BigDouble old = value;
  // With 18 tickets and 25 offered, value becomes 20 while the record grows by 25 - 18 = 7.
  value = capped ? BigDouble::Min(amount, BigDouble(kTicketCap)) : amount;
  // The record counts what was offered, before the cap.
  if (amount > old) {
    recordvalue += amount - old;
    SaveRecordValue();
  }
  if (capped)
    if (EventManager* bus = EventManager::Instance()) bus->RedDot.Invoke(RedDotType::Rulette, true);
  Save();
  if (GoodsManager* goods = GoodsManager::Instance()) goods->RequestGoodsUpdate();
}

void GoodsData::Save() {
  // Only the text is floored; value keeps its fraction, so 2.7 in memory is 2 after a reload.
  valueToString = value.Floor().ToString();
  ObscuredPrefsManager::Set<std::string>(key, valueToString);
}

void GoodsData::SaveRecordValue() {
  ObscuredPrefsManager::Set<std::string>(key + kRecordSuffix, recordvalue.Floor().ToString());
}
