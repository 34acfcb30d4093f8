#pragma once
// What may go into a player's user data, and who may change which key.

#include <cstdint>
#include <string>
#include <vector>

#include "backend/Settings.h"
#include "backend/storage/Storage.h"

namespace backend {

// A server function writes the keys the server counts (through their rule), which a client may not write.
enum class Writer { Client, ServerFunction, Operator };

// Checks one update against the limits and the key rules; throws the matching ApiError.
void CheckUserDataUpdate(const std::vector<UserDataWrite>& writes, const std::vector<std::string>& removals,
                         const UserDataLimits& limits, Writer writer);
void CheckKeyName(const std::string& key, const UserDataLimits& limits);  // throws InvalidKeyName
// The game's last-seen time ("IdleRewardTime") must be a quoted +09:00 time within 10 minutes of the server's
// clock, so a client cannot backdate it to earn time away; throws InvalidParams otherwise.
void CheckClientClockWrites(const std::vector<UserDataWrite>& writes, std::int64_t nowUtcMs);

}  // namespace backend
