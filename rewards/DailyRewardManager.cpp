/*
 * Decides whether today's login gift is still due and asks the server to grant it. Each check
 * waits for the clock, the first start and the login, reads the stored time, makes sure the
 * midnight loop runs, and then either stops or grants. The midnight loop repeats the same check on
 * each new day. A refusal by the server is recorded like a grant, so later checks that day stop at
 * the date comparison.
 */
#include "rewards/DailyRewardManager.h"

#include <chrono>
#include <memory>

#include "engine/base/Log.h"
#include "foundation/Admin.h"
#include "foundation/TimeManager.h"
#include "platform/PlayFabClientAPI.h"
#include "rewards/MidnightWait.h"
#include "rewards/PlayFabInventory.h"
#include "server/PlayFabLogin.h"
#include "server/PlayFabUtil.h"

using namespace PlayFab;

std::optional<std::string> DailyRewardManager::StoredDate(std::string_view text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  auto when = engine::ParseDateTime(text, "o");
  // A time without an explicit offset is rejected, as its day would be ambiguous. The date is
  // taken without conversion: 2024-05-01T00:30 at +09:00 gives "2024-05-01", although it is still
  // April 30 in UTC.
  if (!when || when->zone != engine::DateTimeZone::Offset) return std::nullopt;
  return engine::FormatDateTime(*when, "yyyy-MM-dd");
}

void DailyRewardManager::Start() { StartCoroutine(CheckDailyReward()); }

engine::Routine DailyRewardManager::CheckDailyReward() {
  auto ready = engine::WaitUntil([] {
    const TimeManager* clock = TimeManager::Instance();
    const Admin* admin = Admin::Instance();
    const PlayFabLogin* login = PlayFabLogin::Instance();
    return clock && clock->IsInitialized && admin && admin->isFirstStartCompleted && login && login->isSuccess;
  });
  co_await ready;
  struct Answer {
    bool done = false;
    bool failed = false;
    std::optional<std::string> stored;
  };
  // Shared with both callbacks, so the answer stays valid for them even if this routine ends
  // before the reply.
  auto answer = std::make_shared<Answer>();
  PlayFabClientAPI::GetUserData(
      {{kKey}, PlayFabLogin::Instance()->playfabId},
      [answer](const GetUserDataResult& r) {
        if (auto it = r.Data.find(kKey); it != r.Data.end()) answer->stored = it->second.Value;
        answer->done = true;
      },
      [answer](const PlayFabError& e) {
        engine::Log::Warning("[DailyReward] user data not read: " + e.GenerateErrorReport());
        answer->failed = answer->done = true;
      });
  const Answer* polled = answer.get();
  auto answered = engine::WaitUntil([polled] { return polled->done; });
  co_await answered;
  // Started before the failure exit, so a failed read still gets another check after the next
  // midnight.
  StartMidnightRoutine();
  if (answer->failed) co_return;
  const std::string today = engine::FormatDateTime(TimeManager::Instance()->GetNow(), "yyyy-MM-dd");
  std::optional<std::string> last = answer->stored ? StoredDate(*answer->stored) : std::nullopt;
  if (answer->stored && !last) engine::Log::Warning("[DailyReward] stored time does not read; the server's cap decides");
  // Text comparison orders these dates correctly because every part is zero-padded: "2024-05-09"
  // sorts before "2024-05-10". A stored date ahead of today also counts as given, while a missing
  // or unreadable one goes on to the grant.
  if (last && *last >= today) {
    if (PlayFabInventory* inventory = PlayFabInventory::Instance()) inventory->ReGetUserInventory();
    co_return;
  }
  engine::Routine grant = GrantDailyReward();
  co_await grant;
}

engine::Routine DailyRewardManager::GrantDailyReward() {
  auto util = std::make_shared<PlayFabUtil>();
  auto answer = std::make_shared<std::optional<PlayFabUtil::GrantAnswer>>();
  std::function<void(PlayFabUtil::GrantAnswer)> keep = [answer](PlayFabUtil::GrantAnswer a) { *answer = a; };
  engine::Routine grant = util->GrantItemsToUserAnswer({kKey}, keep);
  co_await grant;
  // If the callback never delivered an answer, the empty value counts as Unreachable and nothing
  // is written.
  switch (answer->value_or(PlayFabUtil::GrantAnswer::Unreachable)) {
    case PlayFabUtil::GrantAnswer::Granted:
      ++giftsGranted;
      WriteGiven();
      break;
    case PlayFabUtil::GrantAnswer::Refused:
      // The server's cap says today's gift is given (another device, or a date write that was lost).
      engine::Log::Info("[DailyReward] refused by the server: given today");
      WriteGiven();
      break;
    case PlayFabUtil::GrantAnswer::Unreachable: break;  // nothing written: the next check tries again
  }
}

void DailyRewardManager::WriteGiven() {
  const std::string now = engine::FormatDateTime(TimeManager::Instance()->GetNow(), "o");
  PlayFabUtil::SetUserData({{kKey, "\"" + now + "\""}});
}

void DailyRewardManager::StartMidnightRoutine() {
  // The midnight loop itself runs CheckDailyReward, which comes back here; without this flag each
  // midnight would start one more loop.
  if (midnightChecker) return;
  midnightChecker = true;
  StartCoroutine(CheckMidnightRoutine(), "CheckMidnightRoutine");
}

engine::Routine DailyRewardManager::CheckMidnightRoutine() {
  for (;;) {
    co_await WaitPastMidnight(*TimeManager::Instance(), 1);
    engine::Routine check = CheckDailyReward();
    co_await check;
  }
}
