/*
 * Runs the daily attendance card: loads it from the server, decides whether today can be claimed,
 * counts a claim and sends the day's reward. IeLoadServerData feeds Apply, which sets isLoaded,
 * lastNum and isDay; it runs at start, after each midnight, on request and after a failed claim.
 * IeClaim guards one claim with isProcessing and leaves the work to IeProcessAttendance, which
 * grants only after the server has accepted the count. Loading waits for the first start and for
 * TimeManager, because the day comparison reads its clock.
 */
#include "rewards/AttendanceManager.h"

#include <memory>

#include "engine/base/Log.h"
#include "foundation/Admin.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/ObjectCreator.h"
#include "foundation/TablesReady.h"
#include "foundation/TimeManager.h"
#include "rewards/KeptGrants.h"
#include "rewards/MidnightWait.h"
#include "rewards/PlayFabInventory.h"
#include "rewards/RewardGiver.h"
#include "server/PlayFabLogin.h"
#include "ui/CanvasSystem.h"
#include "ui/InfoPopup.h"
#include "ui/LocalizationManager.h"

// Sections: start and reload · claim · grant

namespace {
constexpr float kOpenDelaySeconds = 3;

std::string Today() { return engine::FormatDateTime(TimeManager::Instance()->GetNow(), "yyyy-MM-dd"); }
}  // namespace

// Gives 0 while the table is absent, which makes Grant refuse every day before it touches a row.
int AttendanceManager::Days() {
  const TableManager* tables = TableManager::Instance();
  if (!tables || !tables->entityAttendance || tables->entityAttendance->sheets.empty()) return 0;
  return static_cast<int>(tables->entityAttendance->sheets[0].list.size());
}

// ---- start and reload ---------------------------------------------------------------------------------------

void AttendanceManager::Awake() {
  StartCoroutine(IeInit(), "IeInit");
  StartCoroutine(IeMidnightReload(), "IeMidnightReload");
}

engine::Routine AttendanceManager::IeInit() {
  co_await WaitReady<TableManager>();
  co_await engine::WaitForSignals{&Admin::FirstStartReady(), &ManagerReady<TimeManager>()};
  // Sent before the card loads, so an earlier reward does not depend on that load succeeding.
  KeptGrants::ResendAll();  // a day counted whose reward went unanswered last time
  engine::Routine load = IeLoadServerData();
  co_await load;
  // Asked once the card is loaded, but acted on only after the delay, so the canvas is looked up
  // afterwards and may turn out to be absent.
  const bool alarm = MidnightAlarmChecker::CheckAndTriggerMidnightAlarm(kKey);
  co_await engine::WaitForSeconds(kOpenDelaySeconds);
  if (!alarm) co_return;
  CanvasSystem* canvases = CanvasSystem::Instance();
  if (!canvases || !canvases->canvas) co_return;
  isOnAttendance = true;
  ObjectCreator::CreateUiWithAction<engine::GameObject>(kPopup, canvases->canvas.get(), engine::Vector3::zero(),
                                                       engine::Vector3::one());
}

// The claim opens on the next game day without a restart: one second after each midnight the card reloads.
engine::Routine AttendanceManager::IeMidnightReload() {
  co_await engine::WaitForSignals{&Admin::FirstStartReady(), &ManagerReady<TimeManager>()};
  for (;;) {
    // Each round waits for a new midnight, so the loop goes on for as long as the coroutine lives.
    co_await WaitPastMidnight(*TimeManager::Instance(), 1);
    engine::Routine load = IeLoadServerData();
    co_await load;
  }
}

void AttendanceManager::RefreshAttendanceData() { StartCoroutine(IeLoadServerData()); }

engine::Routine AttendanceManager::IeLoadServerData(std::function<void(bool)> onComplete) {
  co_await engine::WaitForSignals{&Admin::FirstStartReady(), &ManagerReady<TimeManager>()};
  auto util = std::make_shared<PlayFabUtil>();
  // The outer optional tells whether the callback ran at all, the inner one whether it brought a
  // map. The shared pointer keeps the slot alive for a callback that outlasts this routine.
  auto loaded = std::make_shared<std::optional<std::optional<ServerDataMap>>>();
  std::function<void(const std::optional<ServerDataMap>&)> keep = [loaded](const std::optional<ServerDataMap>& map) {
    *loaded = map;
  };
  engine::Routine reset = util->IeResetDailyRewardIfPassed(kKey, keep);
  co_await reset;
  // value_or folds both cases, no callback and no map, into the failed load that Apply handles.
  Apply(loaded->value_or(std::nullopt));
  // Called after Apply, so the receiver reads the new card state.
  if (onComplete) onComplete(isLoaded);
}

void AttendanceManager::Apply(const std::optional<ServerDataMap>& map) {
  if (!map) {
    // Unknown is not new: a failed load offers nothing until a load succeeds.
    engine::Log::Warning("[Attendance] card not loaded; nothing claimable");
    isLoaded = false;
    isDay = false;
    return;
  }
  isLoaded = true;
  auto entry = map->find(kKey);
  // A load that succeeded without an entry means nothing has been counted yet: the card stands at
  // 0 and day 1 can be claimed.
  if (entry == map->end()) {
    lastNum = 0;
    isDay = true;
    return;
  }
  lastNum = entry->second.value;
  auto last = engine::ParseDateTime(entry->second.lastTime.value_or(""), "yyyy-MM-dd");
  // A date that does not read claims nothing: the server's rule decides the day, not a guess here.
  isDay = last && engine::FormatDateTime(*last, "yyyy-MM-dd") < Today();
}

// ---- claim --------------------------------------------------------------------------------------------------

engine::Routine AttendanceManager::IeClaim(int idx, std::function<void(bool)> onComplete) {
  if (!CanClaim(idx)) {
    if (onComplete) onComplete(false);
    co_return;
  }
  // Set before the first wait, so it already marks the claim as running while the server is asked.
  isProcessing = true;
  auto counted = std::make_shared<bool>(false);
  std::function<void(bool)> keep = [counted](bool ok) { *counted = ok; };
  engine::Routine process = IeProcessAttendance(keep);
  co_await process;
  // Lowered before onComplete, so the callback sees the claim as over.
  isProcessing = false;
  if (onComplete) onComplete(*counted);
}

engine::Routine AttendanceManager::IeProcessAttendance(std::function<void(bool)> onComplete) {
  auto util = std::make_shared<PlayFabUtil>();
  auto saved = std::make_shared<bool>(false);
  std::function<void(bool)> keep = [saved](bool ok) { *saved = ok; };
  // The server's count goes up by one before anything is granted; a refusal therefore leads to no
  // reward.
  engine::Routine save = util->IeSaveDailyRewardData(kKey, PlayFabUtil::DataUpdateMode::Add, 1, keep);
  co_await save;
  if (!*saved) {
    InfoPopup::Show(LocalizationManager::Language() != LanguageType::Ko
                        ? "A network error occurred. Please try again later."
                        : "네트워크 오류가 발생했습니다. 잠시 후 다시 시도해주세요.");
    // The server may have refused a day another device counted: take its word for the card.
    engine::Routine reload = IeLoadServerData();
    // Awaited before the failure is reported, so the caller sees the reloaded card and not the one
    // the claim started from.
    co_await reload;
    if (onComplete) onComplete(false);
    co_return;
  }
  auto entry = util->NewServerData.find(kKey);
  // Closes the day locally without another load; lastNum and isDay are both updated before
  // AttendanceReward fires, so its listeners read the new card.
  isDay = false;
  // The server's number wins; without an entry the count is taken one further, from 4 to 5 for
  // example.
  lastNum = entry != util->NewServerData.end() ? entry->second.value : lastNum + 1;
  // The date the server counted is preferred, with today's date standing in when the entry or its
  // time is missing.
  const std::string date = entry != util->NewServerData.end() ? entry->second.lastTime.value_or(Today()) : Today();
  AttendanceReward.Invoke();
  Grant(lastNum, date);
  if (onComplete) onComplete(true);
}

// ---- grant --------------------------------------------------------------------------------------------------

// The day's reward into the mail box. The grant id names the date the server counted, so the server pays that
// day's row once however often the kept grant is sent.
void AttendanceManager::Grant(int day, const std::string& date) {
  const TableManager* tables = TableManager::Instance();
  // Days count from 1 and rows from 0, so day 1 pays row 0. The range check also covers an absent
  // table, since Days is then 0.
  if (day < 1 || day > Days() || !tables) {
    engine::Log::Error("[Attendance] no card row for day " + std::to_string(day));
    return;
  }
  const DailyReward& reward = tables->entityAttendance->sheets[0].list[day - 1].dailyReward;
  const ItemResultData record(static_cast<Dev::RewardType>(reward.type), BigDouble(reward.count));
  const PlayFabLogin* login = PlayFabLogin::Instance();
  KeptGrants::Grant grant;
  grant.grantId = (login ? login->playfabId : std::string()) + "-attendance-" + date;
  grant.itemIds = {kGrantItem};
  // The item's custom data carries the title and the reward itself, stored under the same id that
  // is listed in itemIds.
  grant.customData[kGrantItem] = RewardGiver::CustomDataOf("일일보상 " + std::to_string(day) + "Day", record);
  // The inventory is fetched again whatever the answer was, as the callback does not look at it.
  KeptGrants::Send(std::move(grant), [](PlayFabUtil::GrantAnswer) {
    if (PlayFabInventory* inventory = PlayFabInventory::Instance()) inventory->ReGetUserInventory();
  });
}
