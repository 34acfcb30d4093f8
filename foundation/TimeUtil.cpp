/*
 * Fetches the back end's time once, converts it to UTC+9 and hands it to the caller's callback as
 * a value or a quoted string. Both routines await one shared fetch, which fills a shared result
 * before they go on.
 */
#include "foundation/TimeUtil.h"

#include <memory>

#include "foundation/TimeManager.h"

namespace {
// One get-time request: the answer converted to UTC+9, or the device's time at UTC+9 on an error.
engine::Routine FetchKoreaTime(std::shared_ptr<engine::DateTime> result) {
  auto done = std::make_shared<bool>(false);
  TimeManager::RequestServerTime([result, done](TimeManager::ServerTimeAnswer answer) {
    *result = TimeManager::ToGameTime(answer.utc ? *answer.utc : TimeManager::DeviceUtcNow());
    *done = true;
  });
  // Without a source the answer comes before RequestServerTime returns, so a wait is started only
  // when the flag is still false.
  if (!*done) {
    const auto answered = engine::WaitUntil([done] { return *done; });
    co_await answered;
  }
}
}  // namespace

engine::Routine TimeUtil::GetKoreaTimeFromPlayFab(std::function<void(engine::DateTime)> callback) {
  auto result = std::make_shared<engine::DateTime>();
  co_await FetchKoreaTime(result);
  if (callback) callback(*result);
}

engine::Routine TimeUtil::GetSafeKoreaTimeStringFromPlayFab(std::function<void(std::string)> callback) {
  auto result = std::make_shared<engine::DateTime>();
  co_await FetchKoreaTime(result);
  if (callback) callback("\"" + engine::FormatDateTime(*result, "o") + "\"");
}
