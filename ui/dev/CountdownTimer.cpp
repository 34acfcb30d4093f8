/*
 * Shows the time left until a date whose year comes from a web server's Date header. Start runs
 * one coroutine that asks for the header, works out the target and then refreshes the label each
 * second until nothing remains. Only the year is taken from the server; the remaining time is
 * measured on the device's clock.
 */
#include "ui/dev/CountdownTimer.h"

#include <array>
#include <charconv>

#include "engine/base/HttpClient.h"
#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "foundation/TimeManager.h"
#include "platform/PlayFabSettings.h"

namespace {
constexpr const char* kFailed = "인터넷 시간을 가져오는 데 실패했습니다.";

// The whole text must be a number: "1a" and " 7" both fail.
bool ReadInt(std::string_view text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

void CountdownTimer::Start() { StartCoroutine(IeCountdown(), "IeCountdown"); }

engine::DateTime CountdownTimer::Now() const { return deviceUtcNow ? deviceUtcNow() : TimeManager::DeviceUtcNow(); }

// Fields are read at fixed offsets, so the length is checked before any indexing. In "Wed, 30 Dec
// 2026 19:20:01 GMT" the day starts at 5, the month at 8 and the year at 12. The weekday's letters
// are not compared.
std::optional<engine::DateTime> CountdownTimer::ParseHttpDate(std::string_view text) {
  // "Www, DD Mon YYYY HH:MM:SS GMT"
  if (text.size() != 29 || text.substr(3, 2) != ", " || text.substr(25) != " GMT") return std::nullopt;
  static constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  int month = 0;
  for (size_t i = 0; i < kMonths.size(); ++i)
    if (text.substr(8, 3) == kMonths[i]) month = static_cast<int>(i) + 1;
  int day = 0, year = 0, hour = 0, minute = 0, second = 0;
  if (month == 0 || text[7] != ' ' || text[11] != ' ' || text[16] != ' ' || text[19] != ':' || text[22] != ':' ||
      !ReadInt(text.substr(5, 2), day) || !ReadInt(text.substr(12, 4), year) || !ReadInt(text.substr(17, 2), hour) ||
      !ReadInt(text.substr(20, 2), minute) || !ReadInt(text.substr(23, 2), second))
    return std::nullopt;
  return engine::DateTime::FromParts(year, month, day, hour, minute, second, 0, engine::DateTimeZone::Utc);
}

std::string CountdownTimer::RemainingText(std::int64_t remainingTicks) {
  using engine::DateTime;
  if (remainingTicks <= 0) return "00:00:00:00";
  // Fractions of a second are dropped. For example, 93784 seconds give 1 day, 2 hours, 3 minutes
  // and 4 seconds.
  const std::int64_t seconds = remainingTicks / DateTime::kTicksPerSecond;
  return engine::Format("남은 개발시간 {0}일 {1}시간 {2}분 {3}초 남음", seconds / 86400, seconds / 3600 % 24,
                        seconds / 60 % 60, seconds % 60);
}

engine::Routine CountdownTimer::IeCountdown() {
  engine::HttpClient* http = PlayFab::PlayFabSettings::http;
  if (!http) {
    engine::Log::Error(kFailed);
    co_return;
  }
  engine::HttpRequestPtr request = http->Head(timeSourceUrl);
  co_await request;
  const engine::HttpResponse& answer = request->response();
  // Stays empty on a failed answer, an absent header or an unreadable date; all three end in the
  // same logged error.
  std::optional<engine::DateTime> internetNow;
  if (answer.ok())
    if (std::optional<std::string> date = answer.header("Date")) internetNow = ParseHttpDate(*date);
  std::optional<engine::DateTime> target;
  if (internetNow)
    target = engine::DateTime::FromParts(internetNow->Year(), 2, 28, 0, 0, 0, 0, engine::DateTimeZone::Utc);
  if (!target) {
    engine::Log::Error(kFailed);
    co_return;
  }
  targetDateTime = *target;
  while (true) {
    // Recomputed from the clock on each pass, so late wake-ups do not add up. The label is set
    // before the exit test, so the zeros are shown at the end.
    const std::int64_t remaining = targetDateTime.UtcTicks() - Now().UtcTicks();
    if (countdownText) countdownText->SetText(RemainingText(remaining));
    if (remaining <= 0) co_return;
    co_await engine::WaitForSecondsRealtime(1);
  }
}
