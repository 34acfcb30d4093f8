#pragma once
// Whether the logged-in account is linked to an outside identity, and the title's maintenance message.

#include <functional>
#include <string>

#include "engine/core/Routine.h"

class PlayFabLinkUtil {
 public:
  // "google", "gpgs", "apple" or "gamecenter" (any case); calls back once with whether it is linked.
  static engine::Routine IsLinked(std::string platformName, std::function<void(bool)> callback);
};

class PlayFabLoginData {
 public:
  static inline std::string platform = "Linux";  // the Apple key only on "IPhonePlayer"
  // The maintenance message of this platform from title data; empty when missing or on an error.
  engine::Routine CheckMaintenanceDesc(std::function<void(const std::string&)> callback);
};
