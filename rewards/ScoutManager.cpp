/*
 * Runs the scout parties as a group and keeps the state of the pass that lengthens them. IeInit
 * waits for what the maps need, loads the pass, then builds the maps, whose Init already reads the
 * pass. IeLoadServerData decides whether the pass holds and starts a one-second watch, and that
 * watch ends the scouts at the expiry. Pausing saves the maps' time, and resuming lets them draw
 * what they missed. Claiming sums the finds, empties the maps and shows a single popup.
 */
#include "rewards/ScoutManager.h"

#include <cmath>

#include "economy/ShopManager.h"
#include "economy/ShopPurchase.h"
#include "engine/base/Log.h"
#include "engine/core/Routine.h"
#include "foundation/CachedYields.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/GameMath.h"
#include "engine/base/TextFormat.h"
#include "foundation/ManagerReady.h"
#include "foundation/TablesReady.h"
#include "foundation/ServerClock.h"
#include "foundation/TimeManager.h"
#include "growth/UpgradeManager.h"
#include "rewards/RewardDropData.h"
#include "ui/AlarmPopup.h"

void ScoutManager::Awake() {
  Singleton<ScoutManager>::Awake();
  StartCoroutine(IeInit(), "IeInit");
  isInit = true;  // every use tolerates the maps not being there yet
  ManagerReady<ScoutManager>().Raise(this);
}

void ScoutManager::OnDestroy() {
  for (auto& map : scoutMaps) map->StopLive();  // their routines run on the shared host and read the maps
  if (watching_)
    if (CoroutineRunner* host = CoroutineRunner::Instance()) host->StopCoroutine(watch_);
}

engine::Routine ScoutManager::IeInit() {
  co_await WaitReady<TableManager>();
  auto shop = engine::WaitUntil([] {
    const ShopManager* s = ShopManager::Instance();
    return s && s->isInit;
  });
  co_await shop;
  auto upgrades = engine::WaitUntil([] {
    const UpgradeManager* u = UpgradeManager::Instance();
    return u && u->isInit;
  });
  co_await upgrades;
  // The pass comes before the maps: ScoutMap::Init takes its full time from hasPass and cuts the
  // time away at the expiry.
  engine::Routine pass = IeLoadServerData();
  co_await pass;
  const TableManager* tables = TableManager::Instance();
  const size_t rows = tables && tables->entityScout && tables->entityScout->SheetAt(0)
                          ? tables->entityScout->SheetAt(0)->list.size() : 0;
  for (size_t i = 0; i < rows; ++i) {
    // Held by pointer, so a map keeps its address when the vector grows; its live routine goes on
    // using that address.
    scoutMaps.push_back(std::make_unique<ScoutMap>());
    scoutMaps.back()->Init(static_cast<int>(i));
  }
}

engine::Routine ScoutManager::IeLoadServerData() {
  TimeManager* clock = TimeManager::Instance();
  if (clock) {
    engine::Routine set = clock->WaitForInitialization();
    co_await set;
  }
  // Rebuilt from nothing, so a product that is gone or has no expiry leaves no pass.
  _passExpireTime.reset();
  hasPass = false;
  const ShopManager* shop = ShopManager::Instance();
  if (shop)
    if (auto it = shop->ShopServerData.find(kPassProduct); it != shop->ShopServerData.end() && it->second.expireTime &&
                                                           !it->second.expireTime->empty()) {
      _passExpireTime = engine::ParseDateTime(*it->second.expireTime, "o");
      // An unreadable date means no pass. A readable one that has passed is still kept with
      // hasPass false, as ScoutMap::Init uses it to tell how long the pass ran while the player
      // was away.
      if (!_passExpireTime) engine::Log::Warning("[Scout] unreadable pass expiry: no pass");
      else if (clock) hasPass = clock->IsNotExpired(*_passExpireTime);
    }
  // The old watch goes first, or a reload would leave two of them running.
  if (watching_)
    if (CoroutineRunner* host = CoroutineRunner::Instance()) host->StopCoroutine(watch_);
  watching_ = false;
  if (hasPass && PassRemainSeconds() > 0)
    if (CoroutineRunner* host = CoroutineRunner::Instance()) {
      watch_ = host->StartCoroutine(IeExpiryWatch());
      watching_ = true;
    }
}

engine::Routine ScoutManager::IeExpiryWatch() {
  engine::Ref<ScoutManager> self(this);
  for (;;) {
    co_await CachedYields::OneSecond;
    // Fetched anew after each wait, since the manager may be gone by the time the shared host
    // wakes this routine.
    ScoutManager* manager = self.get();
    if (!manager || !manager->hasPass || !manager->_passExpireTime) break;
    const TimeManager* clock = TimeManager::Instance();
    if (clock && clock->IsNotExpired(*manager->_passExpireTime)) continue;
    // Lowered before the event, so listeners that ask for the full time already get the one
    // without the pass.
    manager->hasPass = false;
    manager->OnScoutPassChanged.Invoke(false);
    AlarmPopup::Show("수색대 패스 만료", AlarmPopupType::Temporary, 2);
    for (auto& map : manager->scoutMaps) map->EndNow();
    break;
  }
  // A watch that ended by itself is marked as such, so a reload or OnDestroy doesn't try to stop
  // it.
  if (ScoutManager* manager = self.get()) manager->watching_ = false;
}

float ScoutManager::PassRemainSeconds() const {
  const TimeManager* clock = TimeManager::Instance();
  if (!hasPass || !_passExpireTime || !clock) return 0;
  // Divided as a double and narrowed last, because a float would lose digits of a large tick
  // count.
  return static_cast<float>(static_cast<double>(clock->GetRemainUntilExpire(*_passExpireTime).count()) /
                            engine::DateTime::kTicksPerSecond);
}

bool ScoutManager::IsScout() const {
  // A rest below one second doesn't count: 0.5 left is no scout.
  for (const auto& map : scoutMaps)
    if (map->scoutTime >= 1) return true;
  return false;
}

std::map<Dev::RewardType, int> ScoutManager::GetReadTotalSavedRewards() const {
  std::map<Dev::RewardType, int> totals;
  for (const auto& map : scoutMaps)
    for (const auto& [type, amount] : map->savedRewards) totals[type] += amount;
  return totals;
}

void ScoutManager::ScoutStart() {
  for (auto& map : scoutMaps) map->Restart();
}

void ScoutManager::OnPassPurchasedSimple() {
  // Raised at once, so the new full times below don't wait for the reload to finish.
  hasPass = true;
  OnScoutPassChanged.Invoke(true);
  PurchaseInit();
  for (auto& map : scoutMaps) {
    if (!map->IsOpen()) continue;
    const float old = map->maxTime;
    const float now = map->GetCalculatedMaxTime();
    map->maxTime = now;
    if (old >= now) continue;
    if (map->scoutTime > 0) {
      // A running scout gains the difference, not a refill: from 3600 to 7200 with 1000 left it
      // goes on with 4600.
      map->scoutTime += now - old;
      map->timeTextEvent.Invoke("", false);
    } else if (map->savedRewards.empty()) {
      // A finished map starts by itself when no finds wait. One with finds just keeps the longer
      // maxTime, which its restart after the claim uses.
      map->scoutTime = now;
      map->StartLive();
    }
    map->SaveTime();
    map->Start.Invoke();
  }
}

void ScoutManager::PurchaseInit() {
  if (CoroutineRunner* host = CoroutineRunner::Instance()) host->RunCoroutine(IeLoadServerData());
}

void ScoutManager::OnApplicationPause(bool paused) {
  SingletonBase::OnApplicationPause(paused);
  if (paused) {
    for (auto& map : scoutMaps) map->SavePauseTime();
    return;
  }
  // The flag keeps a second resume from starting another catch-up while the first still waits for
  // the clock.
  if (!_isScoutRewardCalculating) StartCoroutine(IeResume());
}

engine::Routine ScoutManager::IeResume() {
  _isScoutRewardCalculating = true;
  if (TimeManager* clock = TimeManager::Instance()) {
    engine::Routine set = clock->WaitForInitialization();
    co_await set;
    // Without server time nothing is drawn here and the saved stamp stays as it was.
    if (IsServerTime(clock))
      for (auto& map : scoutMaps) map->ResumeCatchUp();
  }
  _isScoutRewardCalculating = false;
}

void ScoutManager::ClaimAll() {
  // Summed before GetAllReward empties the maps; afterwards there would be nothing to credit.
  const std::map<Dev::RewardType, int> totals = GetReadTotalSavedRewards();
  if (!totals.empty()) {
    for (auto& map : scoutMaps) map->GetAllReward();
    std::vector<ItemResultDataPtr> list;
    std::string parts;
    int total = 0;
    for (const auto& [type, amount] : totals) {
      list.push_back(std::make_shared<ItemResultData>(type, BigDouble(amount)));
      parts += (parts.empty() ? "" : ", ") + Dev::ToString(type) + " x" + std::to_string(amount);
      total += amount;
    }
    RewardDropData(list, RewardPopupType::Popup_Reward, 1);
    engine::Log::Info("scout: claimed " + std::to_string(total) + " (" + parts + ")");
    finds += total;
  }
  // After a claim the open maps have already been restarted by GetAllReward; with nothing to
  // claim, this call starts or refills them.
  ScoutStart();
}

std::string ScoutManager::PassText(float seconds) {
  // Rounded down, with negatives taken as 0: 125.7 becomes 125 and reads "Pass: 02:05".
  const auto s = static_cast<long long>(std::floor(std::max(0.0f, seconds)));
  if (s >= 3600) return "Pass: " + GameMath::ConvertSecondsToTimeFormat(static_cast<float>(s));
  return engine::Format("Pass: {0:D2}:{1:D2}", s / 60, s % 60);
}

// ---- what the shop asks of the scout: a pass bought while the game runs lengthens the scouts at once
namespace {
// The assignment runs while the program's statics are set up, and the comma gives the constant its
// value. The manager is looked up at the time of the call, so it needn't exist yet.
[[maybe_unused]] const bool kServesShop = (ShopPurchase::onPassPurchasedSimple = [] {
  if (ScoutManager* scouts = ScoutManager::Instance()) scouts->OnPassPurchasedSimple();
}, true);
}  // namespace
