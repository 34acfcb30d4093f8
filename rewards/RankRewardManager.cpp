/*
 * Tracks per ranking whether today's reward is taken, and turns a claim into a server grant. At
 * start it waits for clock, sign-in and first start, reads the stored dates into three flags, and
 * only then registers for the red dot. A claim raises its flag at once, sends the grant and,
 * depending on the answer, stores today's date or lowers the flag again. Once a reward is taken, a
 * midnight loop repeats the check so that the flags fall on the next day.
 */
#include "rewards/RankRewardManager.h"

#include <memory>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/core/Routine.h"
#include "foundation/Admin.h"
#include "foundation/FormatHelper.h"
#include "foundation/TablesReady.h"
#include "foundation/TimeManager.h"
#include "platform/PlayFabClientAPI.h"
#include "rewards/KeptGrants.h"
#include "rewards/PlayFabInventory.h"
#include "rewards/RewardGiver.h"
#include "server/PlayFabLogin.h"
#include "server/PlayFabUtil.h"
#include "ui/InfoPopup.h"
#include "ui/RedDotManager.h"

namespace {
constexpr RankType kTypes[] = {RankType::Stage, RankType::Damage, RankType::Cat};

}  // namespace

const RankRewardManager::Ranking& RankRewardManager::Of(RankType type) {
  // Indexed by the numeric value of RankType, so the rows must stay in the enum's order.
  static const Ranking rankings[] = {
      {"DailyStageRankReward", "스테이지랭킹보상", "스테이지 랭킹 보상 지급"},
      {"DailyDamageRankReward", "데미지랭킹보상", "데미지 랭킹 보상 지급"},
      {"DailyCatRankReward", "고양이랭킹보상", "고양이 랭킹 보상 지급"},
  };
  return rankings[static_cast<int>(type)];
}

bool& RankRewardManager::Flag(RankType type) {
  // Whatever is neither Stage nor Damage falls to the cat flag, so a new ranking needs its own
  // branch here.
  return type == RankType::Stage ? isStageRankReward : type == RankType::Damage ? isDamageRankReward : isCatRankReward;
}

bool RankRewardManager::Taken(RankType type) const { return const_cast<RankRewardManager*>(this)->Flag(type); }

std::string RankRewardManager::Today() {
  const TimeManager* clock = TimeManager::Instance();
  return clock ? engine::FormatDateTime(clock->GetNow(), "yyyy-MM-dd") : std::string();
}

bool RankRewardManager::TakenOn(const std::string& stored, const std::string& today) {
  std::string text = stored;
  // The date is stored as a JSON string; its quotes must go before parsing and before the text
  // comparison.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  if (!engine::ParseDateTime(text, "yyyy-MM-dd")) {
    engine::Log::Warning("[RankRewardManager] an unreadable reward date: " + stored);
    return false;
  }
  // Without a clock today is empty and nothing counts as taken. Yesterday's date sorts below today
  // and gives false; a later date still gives true.
  return !today.empty() && text >= today;  // both "yyyy-MM-dd": the text order is the date order
}

void RankRewardManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine RankRewardManager::IeInit() {
  auto ready = engine::WaitUntil([] {
    const TimeManager* clock = TimeManager::Instance();
    const Admin* admin = Admin::Instance();
    return clock && clock->IsInitialized && admin && admin->isFirstStartCompleted && PlayFabLogin::IsSignedIn();
  });
  co_await ready;
  auto check = IeCheck();
  co_await check;
  isInit = true;
  auto registry = WaitReady<RedDotManager>();
  co_await registry;
  // Registered after the check, because the flags start false and HasRedDot would report a reward
  // before the stored dates are known.
  RedDotManager::Instance()->RegisterRedDotNotifier(this);
}

engine::Routine RankRewardManager::IeCheck() {
  PlayFab::GetUserDataRequest request;
  for (RankType type : kTypes) request.Keys.push_back(Of(type).key);
  // The callbacks share ownership of both values, so a reply that comes after this coroutine has
  // ended still writes to live memory. An answer left empty marks a failed read.
  auto answer = std::make_shared<std::optional<std::map<std::string, std::string>>>();
  auto done = std::make_shared<bool>(false);
  PlayFab::PlayFabClientAPI::GetUserData(
      request,
      [answer, done](const PlayFab::GetUserDataResult& r) {
        std::map<std::string, std::string> values;
        // The values are stored before done is raised, so the waiting coroutine never wakes to a
        // half-filled answer.
        for (const auto& [key, record] : r.Data) values[key] = record.Value;
        *answer = std::move(values);
        *done = true;
      },
      [done](const PlayFab::PlayFabError& e) {
        engine::Log::Warning("[RankRewardManager] user data not read: " + e.GenerateErrorReport());
        *done = true;
      });
  const bool* polled = done.get();
  auto wait = engine::WaitUntil([polled] { return *polled; });
  co_await wait;
  if (!answer->has_value()) co_return;  // the flags stay as they are
  const std::string today = Today();
  bool anyTaken = false;
  for (RankType type : kTypes) {
    auto it = (*answer)->find(Of(type).key);
    // A ranking with no stored date has not been claimed, so its flag falls.
    Flag(type) = it != (*answer)->end() && TakenOn(it->second, today);
    anyTaken = anyTaken || Flag(type);
  }
  // With no flag raised there is nothing for midnight to clear, so the loop is not started.
  if (anyTaken) {
    if (PlayFabInventory* inventory = PlayFabInventory::Instance()) inventory->ReGetUserInventory();
    StartMidnight();
  }
}

void RankRewardManager::StartMidnight() {
  // IeMidnight never ends by itself and its own checks come back here, so this guard keeps it to
  // one loop.
  if (!midnightChecker_.IsRunning()) midnightChecker_ = StartCoroutine(IeMidnight(), "IeMidnight");
}

engine::Routine RankRewardManager::IeMidnight() {
  while (true) {
    const TimeManager* clock = TimeManager::Instance();
    const float seconds = clock ? std::chrono::duration<float>(clock->GetRemainUntilMidnight()).count() : 24 * 3600;
    // The extra second puts the check past midnight, when Today gives the new date: with 10
    // seconds left it waits 11. Without a clock it waits 86401.
    co_await engine::WaitForSeconds(seconds + 1);
    auto check = IeCheck();
    co_await check;
  }
}

void RankRewardManager::GetReward(RankType type, Dev::RewardType goods, const BigDouble& value) {
  if (Flag(type)) return;
  // Raised before the server answers, so a second tap during the grant returns above; IeGrant
  // lowers it if the grant fails.
  Flag(type) = true;
  StartMidnight();  // the flag clears at the next day without a restart
  StartCoroutine(IeGrant(type, goods, value), "IeGrant");
  InfoPopup::Show(Of(type).notice);
}

// The value is taken by copy because the coroutine outlives GetReward's reference.
engine::Routine RankRewardManager::IeGrant(RankType type, Dev::RewardType goods, BigDouble value) {
  const Ranking& ranking = Of(type);
  // Fixed before the wait, so the grant id and the stored date name the same day even if the
  // answer comes after midnight.
  const std::string today = Today();
  const PlayFabLogin* login = PlayFabLogin::Instance();
  PlayFabUtil::CustomDatas data;
  data[ranking.key] = RewardGiver::CustomDataOf(ranking.label, ItemResultData(goods, value));
  auto answer = std::make_shared<std::optional<PlayFabUtil::GrantAnswer>>();
  // The id joins player, ranking and day, so claiming again on the same day after a failure sends
  // the same id.
  KeptGrants::Send({(login ? login->playfabId : std::string()) + "-" + ranking.key + "-" + today, {ranking.key}, std::move(data)},
                   [answer](PlayFabUtil::GrantAnswer a) { *answer = a; });
  const std::optional<PlayFabUtil::GrantAnswer>* polled = answer.get();
  auto wait = engine::WaitUntil([polled] { return polled->has_value(); });
  co_await wait;
  // A "perDay" refusal says the reward was taken this server day already: taken, as a grant would be.
  const bool takenToday = **answer == PlayFabUtil::GrantAnswer::Granted ||
                          (**answer == PlayFabUtil::GrantAnswer::Refused &&
                           PlayFabUtil::lastRefusal.find("perDay:") != std::string::npos);
  if (!takenToday) {
    Flag(type) = false;  // offered again
    co_return;
  }
  // A refusal for the day paid nothing now, so only a real grant is counted and reloads the
  // inventory.
  if (**answer == PlayFabUtil::GrantAnswer::Granted) {
    ++granted;
    if (PlayFabInventory* inventory = PlayFabInventory::Instance()) inventory->Init();
  }
  // Written for a grant and a daily refusal alike, in the quoted form TakenOn reads, so the next
  // check finds the reward taken.
  PlayFabUtil::SetUserData({{ranking.key, "\"" + today + "\""}});
}
