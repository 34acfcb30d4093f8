/*
 * Runs the rewarded-ad slots: how often each was used today, what a use pays, and the timed buffs.
 * Start-up waits for the tables and the shop, loads the server's counts, then builds the buff
 * records that StartAd needs. A press goes through IePurchase, which picks the free try, the
 * claim-all, a reward without an ad or an ad view; the last two end in ExecuteReward, which saves
 * the count before it pays. Buffs count down in routines on a shared host that change the records
 * in AdDatas and mark them dirty, and FlushBuffTimes writes the marked ones to the device.
 */
#include "economy/AdManager.h"

// Sections: names and keys, start-up, day counts, rewards, claim-all, buffs

#include <cmath>

#include <nlohmann/json.hpp>

#include "economy/AdmobManager.h"
#include "economy/ShopManager.h"
#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/DataSoManager.h"
#include "foundation/EventManager.h"
#include "foundation/FormatHelper.h"
#include "foundation/ManagerReady.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/ShopBuyType.h"
#include "foundation/TablesReady.h"
#include "foundation/TimeManager.h"
#include "rewards/KeptGrants.h"
#include "rewards/PlayFabInventory.h"
#include "rewards/RewardDropData.h"
#include "server/PlayFabLogin.h"
#include "server/RootKeyLoad.h"
#include "stages/StageManager.h"
#include "ui/AlarmPopup.h"
#include "ui/BlackoutPanel.h"
#include "ui/InfoPopup.h"

// Gives the game-time day of a stored time, so that it can be compared with Today. A plain local
// time or one without a zone is taken as game time already; one with a zone goes through UTC
// first. With a game clock nine hours ahead, 20:00 UTC falls on the next day.
std::optional<std::string> AdManager::KoreanDate(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  if (auto local = engine::ParseDateTime(*text, "yyyy-MM-dd HH:mm:ss")) return engine::FormatDateTime(*local, "yyyy-MM-dd");
  auto instant = engine::ParseDateTime(*text, "o");
  // An unreadable time gives no day, which equals no date string, so callers treat it as not
  // today.
  if (!instant) return std::nullopt;
  if (instant->zone == engine::DateTimeZone::Unspecified) return engine::FormatDateTime(*instant, "yyyy-MM-dd");
  engine::DateTime utc;
  utc.ticks = instant->UtcTicks();
  utc.zone = engine::DateTimeZone::Utc;
  return engine::FormatDateTime(TimeManager::ToGameTime(utc), "yyyy-MM-dd");
}

namespace {

const KeyValueManager* Config() {
  const TableManager* tables = TableManager::Instance();
  return tables && tables->entityGlobalConfig ? &tables->entityGlobalConfig->keyValueManager : nullptr;
}

int ConfigInt(const char* key) { return Config() ? Config()->GetValue<int>(key) : 0; }

// The events carry a kind but no amount, so a use counted three times has to be raised three
// times.
void RaiseAdCounts(int times) {
  EventManager* bus = EventManager::Instance();
  if (!bus) return;
  for (int i = 0; i < times; ++i) {
    bus->AchCheckEvent.Invoke(Dev::AchievementType::Ach_AD_Count);
    bus->DailyQuestEvent.Invoke(Dev::DailyQuestType::Daily_QuestAD_Count);
  }
}

std::string PlayerId() {
  PlayFabLogin* login = PlayFabLogin::Instance();
  return login ? login->PlayFabID() : std::string();
}

// The seconds a stored buff time gives: a negative or unreadable value is none.
float StoredSeconds(const std::string& key) {
  // The finite check turns away NaN and infinity, which would otherwise keep a countdown from ever
  // reaching zero.
  const float stored = ObscuredPrefsManager::Get<float>(key, 0.0f);
  return std::isfinite(stored) && stored > 0 ? stored : 0.0f;
}
}  // namespace

// ---- names and keys

const std::vector<AdProductType>& AdManager::ClaimAllOrder() {
  using T = AdProductType;
  // The claim-all pays in this order. The three buff types are left out, as they have a running
  // time instead of goods.
  static const std::vector<AdProductType> order = {
      T::AD_Candy,         T::AD_Gem,           T::AD_SlotMachineCoin,     T::AD_Gold,
      T::AD_AttackStone,   T::AD_DefensiveStone, T::AD_MagicPowder,        T::AD_OptionDice,
      T::AD_RecoveryStone, T::AD_TimeStone,     T::AD_CandyDungeonTicket,  T::AD_GoldDungeonTicket,
      T::AD_RankDungeonTicket, T::AD_RouletteGemTicket, T::AD_RouletteRewardTicket,
      T::AD_SlotMachineCoinDungeonTicket, T::AD_AutoAngelRingTicket, T::AD_RouletteSlotMachineCoinTicket};
  return order;
}

// These keys name values already stored on devices, so a changed format or enum name would lose
// them. The name AD_GoldUp gives "AdSaveTime_AD_GoldUpKey".
std::string AdManager::FreeKey(AdProductType type) { return "Free_" + EnumToString(type); }
std::string AdManager::SaveTimeKey(AdProductType type) { return "AdSaveTime_" + EnumToString(type) + "Key"; }

// ---- start-up

void AdManager::Awake() {
  AdmobManager::Instance();  // the ad service loads its first ad while the game starts
  StartCoroutine(IeInit(), "IeInit");
}

engine::Routine AdManager::IeInit() {
  // The tables come first because InitRecord takes each buff's full length from them.
  co_await WaitReady<TableManager>();
  // GetBlessAd asks the shop about the blessing package, which has an answer to give once the shop
  // is initialised.
  auto shopReady = engine::WaitUntil([] {
    const ShopManager* shop = ShopManager::Instance();
    return shop && shop->isInit;
  });
  co_await shopReady;
  // Today is read at each use, so the start does not wait for the clock (a start without the server would
  // wait its three tries).
  auto loadDone = LoadRootKey(engine::Ref<AdManager>(this), kRootKey,
                              [](AdManager& ads, ServerDataMap map) { ads.AdServerData = std::move(map); });
  co_await loadDone;
  // Must run before InitRecord, which reads hasPackageBlessAD to decide whether a buff starts at
  // full length.
  GetBlessAd();
  for (AdProductType type : {AdProductType::AD_GoldUp, AdProductType::AD_AtkUp, AdProductType::AD_DefUp})
    InitRecord(type);
  KeptGrants::ResendAll();  // a paid use whose grant went unanswered last time
  // Set before the ready signal, so that a listener called by Raise already sees the manager as
  // initialised.
  isInit = true;
  ManagerReady<AdManager>().Raise(this);
}

void AdManager::OnDestroy() { FlushBuffTimes(); }

void AdManager::OnApplicationPause(bool paused) {
  Singleton<AdManager>::OnApplicationPause(paused);
  // A paused app may be ended without a further call, so the seconds counted since the last write
  // are stored now.
  if (paused) FlushBuffTimes();
}

// ---- day counts

const Entity_Ad::Param* AdManager::Row(AdProductType type) {
  // Looks a row up by its productId text, not by the enum's number. Null means that the table is
  // not loaded or has no such product.
  const TableManager* tables = TableManager::Instance();
  if (!tables || !tables->entityAd || tables->entityAd->sheets.empty()) return nullptr;
  const std::string name = EnumToString(type);
  for (const Entity_Ad::Param& row : tables->entityAd->sheets[0].list)
    if (row.productId == name) return &row;
  return nullptr;
}

std::string AdManager::Today() {
  const TimeManager* clock = TimeManager::Instance();
  // Without a TimeManager the device clock is used, converted to the same game time so that the
  // days stay comparable.
  const engine::DateTime now = clock ? clock->GetNow() : TimeManager::ToGameTime(TimeManager::DeviceUtcNow());
  return engine::FormatDateTime(now, "yyyy-MM-dd");
}

// No value means that the server has no record of this type; 0 means that there is a record, but
// from another day.
std::optional<int> AdManager::TodayCount(AdProductType type) const {
  auto it = AdServerData.find(EnumToString(type));
  if (it == AdServerData.end()) return std::nullopt;
  return KoreanDate(it->second.lastTime) == Today() ? it->second.value : 0;
}

// A type without a row, or one that is not sold by day count, has no limit here. With a
// buyTypeCount of 3, a count of 2 still passes and 3 is the limit.
bool AdManager::LimitReached(AdProductType type) const {
  const Entity_Ad::Param* row = Row(type);
  if (!row || row->buyType != static_cast<int>(ShopBuyType::dayCount)) return false;
  const std::optional<int> count = TodayCount(type);
  return count && *count >= row->buyTypeCount;
}

bool AdManager::ClaimedToday() const {
  // Claim-all is remembered on the device, not in the server's counts, and expires by itself when
  // the day changes.
  return ObscuredPrefsManager::Get(kAllAdClaimedDateKey, "") == Today();
}

// Records one use on the server. With a limit of 3, a stored 2 from today is added to and becomes
// 3, a stored 3 from today is refused without a request, and a stored 3 from yesterday is
// overwritten with 1. A type without a record or without a day limit is simply added to.
engine::Routine AdManager::IeSaveServerData(AdProductType type, std::function<void(ServerSaveResult)> onComplete) {
  const std::string name = EnumToString(type);
  PlayFabUtil::DataUpdateMode mode = PlayFabUtil::DataUpdateMode::Add;
  const Entity_Ad::Param* row = Row(type);
  if (auto it = AdServerData.find(name);
      row && row->buyType == static_cast<int>(ShopBuyType::dayCount) && it != AdServerData.end()) {
    if (KoreanDate(it->second.lastTime) != Today()) {
      mode = PlayFabUtil::DataUpdateMode::Overwrite;  // a new day starts at 1
    } else if (it->second.value >= row->buyTypeCount) {
      if (onComplete) onComplete(ServerSaveResult::PurchaseLimitExceeded);
      co_return;
    }
  }
  auto util = std::make_shared<PlayFabUtil>();
  // Starts as a failure, so a save that ends without calling back is not taken for a success.
  auto result = std::make_shared<ServerSaveResult>(ServerSaveResult::ServerSaveFail);
  engine::Routine save = util->IeSaveServerData(kRootKey, name, mode, 1, [result](ServerSaveResult r) { *result = r; });
  co_await std::move(save);
  // The local map changes only after a successful save. TodayCount then includes this use, which
  // IeGrant relies on for its grant id.
  if (*result == ServerSaveResult::Success) AdServerData = util->AllServerData[kRootKey];
  if (onComplete) onComplete(*result);
}

void AdManager::HandleSaveError(ServerSaveResult result) {
  // The text for a result that has no case of its own below.
  const char* text = "알 수 없는 오류가 발생했습니다.";
  switch (result) {
    case ServerSaveResult::PurchaseLimitExceeded: text = "광고 제한 횟수를 초과했습니다."; break;
    case ServerSaveResult::ServerLoadFail: text = "서버에서 데이터를 불러오는 데 실패했습니다."; break;
    case ServerSaveResult::ServerSaveFail: text = "서버에 데이터를 저장하는 데 실패했습니다."; break;
    case ServerSaveResult::JsonParseFail: text = "데이터 파싱 중 오류가 발생했습니다."; break;
    case ServerSaveResult::Success: break;
  }
  AlarmPopup::Show(text, AlarmPopupType::Temporary, 2.0f);
  // Lifts the blackout here, so a caller that stops on a save error need not do it.
  BlackoutPanel::Show(false);
}

float AdManager::AngelAllBuffValue() { return Config() ? Config()->GetValue<float>("angelAllBuffValue") : 0.0f; }

// ---- a slot's press

void AdManager::StartPurchase(AdProductType type, std::function<void()> refresh) {
  StartCoroutine(IePurchase(type, std::move(refresh)));
}

engine::Routine AdManager::IePurchase(AdProductType type, std::function<void()> refresh) {
  // Counts the purchases in progress. The destructor lowers the count at each co_return, and also
  // if the routine is destroyed while it waits.
  struct Running {
    Running() { ++purchasesRunning; }
    ~Running() { --purchasesRunning; }
  } running;
  auto done = [refresh] {
    if (refresh) refresh();
  };
  const bool buff = IsBuff(type);
  if (buff && !ObscuredPrefsManager::HasKey(FreeKey(type))) {  // the free try: no ad, nothing counted
    // Stored before the buff starts, so the free try is used up from this moment.
    ObscuredPrefsManager::Set(FreeKey(type), true);
    StartAd(type, true);
    done();
    BlackoutPanel::Show(false);
    co_return;
  }
  const ShopManager* shop = ShopManager::Instance();
  const bool remover = shop && shop->HasAdRemover();
  bool boughtToday = false;
  if (remover) {
    auto it = shop->ShopServerData.find(ShopManager::kAdRemover);
    // A remover bought today is told apart from an older one, as it changes both decisions below.
    boughtToday = it != shop->ShopServerData.end() && KoreanDate(it->second.lastTime) == Today();
    // The first press of a day by the owner of an older remover pays the whole list at once,
    // whichever slot was pressed, a buff included. Later presses that day go on below.
    if (!boughtToday && !ClaimedToday()) {
      engine::Routine all = GrantAllAdRewardsInternally();
      co_await std::move(all);
      BlackoutPanel::Show(false);
      co_return;
    }
  }
  // Decides who skips the ad. A remover covers goods, and covers buffs only on the day it was
  // bought; the blessing package covers buffs alone. An owner of an older remover without the
  // blessing who has already claimed today therefore still watches an ad for a buff.
  if ((remover && (!buff || boughtToday)) || (buff && shop && shop->HasBlessAdRemover())) {
    engine::Routine reward = ExecuteReward(type, {});
    co_await std::move(reward);
    done();
    co_return;
  }
  auto earned = std::make_shared<bool>(false);
  engine::Routine view = AdUtil::ViewRewardedAdOrSay([earned](bool e) { *earned = e; });
  co_await std::move(view);
  // An ad that was not earned ends the press here: nothing is saved, paid or refreshed.
  if (!*earned) co_return;
  engine::Routine reward = ExecuteReward(type, {});
  co_await std::move(reward);
  done();
}

// ---- rewards

std::optional<BigDouble> AdManager::AdGoldAmount() {
  // Gold for one ad: a normal-stage monster's gold times the configured number of monsters,
  // rounded down. 12.55 gold and 30 monsters give 376. No value means that the tables, the stage
  // manager or the stage's row is missing.
  const TableManager* tables = TableManager::Instance();
  StageManager* stages = StageManager::Instance();
  if (!tables || !tables->entityStage || !stages) return std::nullopt;
  const Entity_Stage::Param* row = tables->entityStage->TryRow(0, stages->GetStage(Dev::StageType::Normal));
  if (!row) return std::nullopt;
  return BigDouble(std::floor(row->mobGold * static_cast<double>(ConfigInt("AD_GoldMobCount"))));
}

// Saves the use first and pays afterwards, so a use refused by the day limit or a failed save pays
// nothing. onComplete gets true only once the reward has been given.
engine::Routine AdManager::ExecuteReward(AdProductType type, std::function<void(bool)> onComplete) {
  auto saved = std::make_shared<ServerSaveResult>(ServerSaveResult::ServerSaveFail);
  engine::Routine save = IeSaveServerData(type, [saved](ServerSaveResult r) { *saved = r; });
  co_await std::move(save);
  if (*saved != ServerSaveResult::Success) {
    HandleSaveError(*saved);
    if (onComplete) onComplete(false);
    co_return;
  }
  if (IsBuff(type)) {
    co_await engine::WaitForSeconds(1);
    // The reset gives the full length again, even if the buff is still running.
    StartAd(type, true);
  } else {
    auto granted = std::make_shared<bool>(false);
    engine::Routine grant = IeGrant(type, [granted](bool ok) { *granted = ok; });
    co_await std::move(grant);
    if (!*granted) {
      if (type == AdProductType::AD_Gold)
        InfoPopup::Show("보상 지급 중 오류가 발생했습니다. 고객센터에 문의해주세요.");
      else
        AlarmPopup::Show("보상 지급 오류. 고객센터에 문의해주세요.", AlarmPopupType::Temporary, 2.0f);
      BlackoutPanel::Show(false);
      if (onComplete) onComplete(false);
      co_return;
    }
    // The goods were added on the server, so the inventory is asked for again.
    if (PlayFabInventory* inventory = PlayFabInventory::Instance()) inventory->ReGetUserInventory();
    co_await engine::WaitForSeconds(1);
  }
  // Reached only after a paid reward, so failed uses do not advance achievements or quests.
  RaiseAdCounts(1);
  BlackoutPanel::Show(false);
  if (onComplete) onComplete(true);
}

// The paid use's goods into the mail box, kept until the server answers: the grant id names the use, so a
// resend after a lost answer grants it once.
engine::Routine AdManager::IeGrant(AdProductType type, std::function<void(bool)> onComplete) {
  const std::string name = EnumToString(type);
  KeptGrants::Grant grant;
  grant.itemIds = {name};
  if (type == AdProductType::AD_Gold) {
    const BigDouble amount = AdGoldAmount().value_or(BigDouble(0));
    // The amount depends on the current stage, so it travels inside the grant; other goods are
    // named by their id alone.
    grant.customData[name] = std::map<std::string, std::string>{
        {"GoodsType", "Gold"},
        {"GoodsValue", amount.ToString()},
        {"GoodsDesc", "[AD] 골드x" + FormatHelper::Format(amount, 2, false)}};
  }
  // ExecuteReward has just saved this use, so the count is its number within the day.
  const int count = TodayCount(type).value_or(1);
  // Player, type, day and count together tell one use from another. The second gem ad of a day
  // ends in "-2" and the third in "-3", so neither is taken for a repeat of the other.
  grant.grantId = PlayerId() + "-ad-" + name + "-" + Today() + "-" + std::to_string(count);
  // Empty means that no answer has come yet. A refusal stores false, which also ends the wait
  // below.
  auto answer = std::make_shared<std::optional<bool>>();
  KeptGrants::Send(std::move(grant), [answer](PlayFabUtil::GrantAnswer a) { *answer = a == PlayFabUtil::GrantAnswer::Granted; });
  auto answered = engine::WaitUntil([answer] { return answer->has_value(); });
  co_await answered;
  if (onComplete) onComplete(**answer);
}

// ---- claim-all

void AdManager::StartGrantAllAdRewardsInternally() { StartCoroutine(GrantAllAdRewardsInternally(), "GrantAll"); }

engine::Routine AdManager::GrantAllAdRewardsInternally() {
  // Rewards are gathered over several frames and handed out together at the end, so a run that
  // stops midway has dropped none of them.
  std::vector<ItemResultDataPtr> rewards;
  for (AdProductType type : ClaimAllOrder()) {
    const std::string name = EnumToString(type);
    const Entity_Ad::Param* row = Row(type);
    if (!row) {
      engine::Log::Warning("[AdManager] no ad row for " + name);
      continue;
    }
    if (type == AdProductType::AD_Gold) {
      const std::optional<BigDouble> gold = AdGoldAmount();
      if (!gold) {
        engine::Log::Warning("[AdManager] no stage row for the gold ad");
        continue;
      }
      // Pays all of the day's uses at once: 1000 gold per ad and 5 uses give 5000.
      rewards.push_back(std::make_shared<ItemResultData>(Dev::RewardType::Gold, *gold * BigDouble(row->buyTypeCount)));
    } else {
      if (row->rewardItem.empty()) {
        engine::Log::Warning("[AdManager] empty rewardItem for " + name);
        continue;
      }
      // With exceptions turned off, unreadable text gives a discarded value, which is not an array
      // and is caught by the next check.
      const nlohmann::json list = nlohmann::json::parse(row->rewardItem, nullptr, false);
      if (!list.is_array()) {
        engine::Log::Error("[AdManager] unreadable rewardItem for " + name);
        co_await engine::WaitForNextFrame();
        continue;
      }
      for (const nlohmann::json& element : list) {
        // The type is checked before it is read with [], because on a const object that needs the
        // key to exist. A missing or wrong field becomes an empty name or 0 and is skipped below.
        const std::string goods = element.is_object() && element.value("type", nlohmann::json()).is_string()
                                      ? element["type"].get<std::string>()
                                      : std::string();
        const double count = element.is_object() && element.contains("count") && element["count"].is_number()
                                 ? element["count"].get<double>()
                                 : 0;
        const std::optional<Dev::RewardType> kind = EnumParse<Dev::RewardType>(goods);
        if (goods.empty() || !(count > 0) || !kind) {
          engine::Log::Warning("[AdManager] skipped a rewardItem element of " + name + ": " + element.dump());
          continue;
        }
        // The row's count is for one use. A count of 10 with 3 uses a day gives 30.
        rewards.push_back(std::make_shared<ItemResultData>(*kind, BigDouble(count * row->buyTypeCount)));
      }
    }
    RaiseAdCounts(row->buyTypeCount);
    // Handles one type per frame to spread out the parsing and the event calls.
    co_await engine::WaitForNextFrame();
  }
  for (const ItemResultDataPtr& reward : rewards) RewardDropData(reward, RewardPopupType::Popup_Reward);
  // There is no wait between the drops above and this date, so the routine cannot be suspended
  // with rewards paid and the day still unmarked.
  ObscuredPrefsManager::Set(kAllAdClaimedDateKey, Today());
  getAllReward.Invoke();
}

// ---- buffs

AdData* AdManager::GetAdDataByType(AdProductType type) {
  for (AdData& d : AdDatas)
    if (d.adProductType == type) return &d;
  return nullptr;
}

void AdManager::AngelAllBuff() {
  // Without this start value an empty list would count as all buffs running.
  bool all = !AdDatas.empty();
  for (const AdData& d : AdDatas) all = all && d.isAdTime;
  isAngelAllBuff = all;
}

void AdManager::GetBlessAd() {
  const ShopManager* shop = ShopManager::Instance();
  if (!shop) return;
  // Refreshes the flag that Tick and InitRecord read, then starts the buffs that are not running.
  // During start-up this comes before InitRecord has added its records.
  hasPackageBlessAD = shop->HasBlessAdRemover();
  if (!hasPackageBlessAD) return;
  for (AdData& d : AdDatas)
    if (!d.isAdTime) StartAd(d.adProductType, true);
}

// Adds the record of one buff and resumes what was left of it. A stored 1800 seconds with a table
// length of 1200 is cut to 1200 and written back.
void AdManager::InitRecord(AdProductType type) {
  AdData& d = AdDatas.emplace_back(type);
  const TableManager* tables = TableManager::Instance();
  const Entity_Ad::Param* row =
      tables && tables->entityAd ? tables->entityAd->TryRow(0, static_cast<int>(type)) : nullptr;
  d.maxTime = row ? row->durationTime : 0;
  d.adKey = SaveTimeKey(type);
  if (ObscuredPrefsManager::HasKey(d.adKey)) {
    d.saveTime = StoredSeconds(d.adKey);
    if (d.saveTime > d.maxTime) {  // the table was shortened
      d.saveTime = d.maxTime;
      ObscuredPrefsManager::Set(d.adKey, d.saveTime);
    }
  }
  // A blessing owner's buffs run from the start, on a new device too.
  if (hasPackageBlessAD) d.saveTime = d.maxTime;
  // Passing false continues from the remaining time. StartAd still fills it up if nothing was ever
  // stored for this buff.
  if (d.saveTime > 0) StartAd(type, false);
}

// Starts or restarts a buff's countdown. It does nothing until the table is loaded and InitRecord
// has made the record.
void AdManager::StartAd(AdProductType type, bool reset) {
  const TableManager* tables = TableManager::Instance();
  if (!tables || !tables->entityAd || tables->entityAd->sheets.empty()) return;
  AdData* d = GetAdDataByType(type);
  if (!d) return;
  if (!ObscuredPrefsManager::HasKey(d->adKey) || reset) {  // a new length is kept at once
    d->saveTime = d->maxTime;
    dirty_[static_cast<size_t>(type)] = true;
    FlushBuffTimes();
  }
  const auto slot = static_cast<size_t>(type);
  CoroutineRunner* host = CoroutineRunner::Instance();
  host->StopCoroutine(countdowns_[slot]);  // one buff never counts down twice
  countdowns_[slot] = host->StartCoroutine(IeCountdown(type));
}

engine::Routine AdManager::IeCountdown(AdProductType type) {
  // Runs on the shared host: it goes on while the popups are closed, and ends once this manager is gone.
  engine::Ref<AdManager> self(this);
  // Time does not run down before play begins, so waiting in the menus costs no buff seconds.
  if (!Dev::IsPlay) {
    auto playing = engine::WaitUntil([] { return Dev::IsPlay; });
    co_await playing;
  }
  AdManager* m = self.get();
  if (!m) co_return;
  AdData* d = m->GetAdDataByType(type);
  if (!d) co_return;
  m->AdBuffEvent.Invoke(true, type);
  // The flag is set before AngelAllBuff, which reads it, and both are in place before the stats
  // are rebuilt.
  d->isAdTime = true;
  m->AngelAllBuff();
  m->angelBuffEvent.Invoke();
  m->ReinitStats();
  d->adBuffEvent.Invoke(true);
  while (true) {
    // Ticks before the first wait, so 3 stored seconds go to 2, 1 and 0 with two waits between
    // them.
    m->Tick(*d);
    if (d->saveTime <= 0) {
      m->Ended(*d);
      co_return;
    }
    co_await engine::WaitForSeconds(1);
    m = self.get();
    // The manager or its record may have gone during the wait, so both are looked up again before
    // the next tick.
    if (!m || !(d = m->GetAdDataByType(type))) co_return;
  }
}

void AdManager::Tick(AdData& data) {
  // A blessing owner's time is refilled at each tick, so the buff does not run out while its
  // length is above zero.
  data.saveTime = hasPackageBlessAD ? data.maxTime : data.saveTime - 1;
  dirty_[static_cast<size_t>(data.adProductType)] = true;
  // The time changes every second, but is written at most once per kFlushSeconds from here. Real
  // time is used, so the game's time scale does not matter.
  if (engine::Time::realtimeSinceStartup() - lastFlush_ >= kFlushSeconds) FlushBuffTimes();
}

void AdManager::Ended(AdData& data) {
  AdBuffEvent.Invoke(false, data.adProductType);
  data.saveTime = 0;
  data.isAdTime = false;
  dirty_[static_cast<size_t>(data.adProductType)] = true;
  // Written at once, so the next start finds 0 and does not resume a finished buff.
  FlushBuffTimes();
  data.adBuffEvent.Invoke(false);
  AngelAllBuff();
  ReinitStats();
  angelBuffEvent.Invoke();
}

void AdManager::FlushBuffTimes() {
  // Noted even if there is no store, so that Tick does not come back here every second.
  lastFlush_ = engine::Time::realtimeSinceStartup();
  if (!engine::PlayerPrefs::HasStore()) return;  // the store went first at the program's end
  std::vector<std::pair<std::string, float>> changed;
  for (const AdData& d : AdDatas) {
    const auto slot = static_cast<size_t>(d.adProductType);
    // Unchanged buffs are skipped. If the store was missing above, the marks stay set for a later
    // flush.
    if (!dirty_[slot]) continue;
    dirty_[slot] = false;
    // Tick can go below zero when less than a second was left, such as 0.5 to -0.5, so the stored
    // value is held at 0.
    changed.emplace_back(d.adKey, std::max(0.0f, d.saveTime));
  }
  ObscuredPrefsManager::SetFloats(changed);  // one transaction for the three
}

void AdManager::ReinitStats() {
  // Skipped while the data object or the initStatData callback is not there yet.
  if (DataSoManager* data = DataSoManager::Load(DataSoManager::kPath); data && DataSoManager::initStatData)
    DataSoManager::initStatData(*data->StatData);
}
