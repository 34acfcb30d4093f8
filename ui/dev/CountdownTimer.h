#pragma once
// Development label: counts down to 28 February, 00:00 UTC, of the year an internet clock reports. The year
// comes from the "Date" header of a HEAD request to a public web site; the seconds tick on the device's UTC.
// Built only with IDLECATS_DEV_TOOLS.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/DateTime.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

class CountdownTimer : public engine::Component {
 public:
  engine::Ref<engine::Text> countdownText;
  engine::Ref<engine::Text> countdownDetailText;  // the template's own line, left alone
  engine::DateTime targetDateTime;
  std::string timeSourceUrl = "https://example.com";           // any public site that answers with a Date header
  std::function<engine::DateTime()> deviceUtcNow;              // none: the device's wall clock

  void Start() override;  // asks the internet clock, then ticks once a second

  // "Wed, 30 Dec 2026 19:20:01 GMT" (the HTTP date form) as UTC; nullopt for anything else.
  static std::optional<engine::DateTime> ParseHttpDate(std::string_view text);
  // The label for a remaining time: "00:00:00:00" at or below zero, else the days, hours, minutes, seconds.
  static std::string RemainingText(std::int64_t remainingTicks);

 private:
  engine::Routine IeCountdown();
  engine::DateTime Now() const;
};
