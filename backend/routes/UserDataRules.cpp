/*
 * Decides whether a batch of user data changes may go through: it throws an ApiError at the first
 * rule broken and returns quietly otherwise. CheckUserDataUpdate holds the batch to the size
 * limits and each key to what its writer may touch, using CheckKeyName for the names.
 * CheckClientClockWrites is separate and is not called from there, so client writes need both
 * calls.
 */
#include "backend/routes/UserDataRules.h"

#include <algorithm>
#include <unordered_set>

#include "backend/ApiError.h"
#include "backend/Clock.h"
#include "engine/base/DateTime.h"

namespace backend {
namespace {
// Set by an operator only: the account lock and the two restore requests.
bool IsOperatorKey(const std::string& key) { return key == "Lock" || key == "AdminPatch" || key == "AdminLoad"; }
// What the server counts (purchases, attendance days): written only by its functions, so a plain write cannot
// lift a limit or claim a day.
bool IsServerCountedKey(const std::string& key) { return key == "Shop" || key == "Costume" || key == "Attendance"; }
// The game removes the restore requests once it has processed them.
bool ClientMayRemove(const std::string& key) {
  return key != "Lock" && key != "DeletedPlayerData" && !IsServerCountedKey(key);
}
constexpr std::int64_t kClockSlackMs = 10 * 60 * 1000;
}  // namespace

void CheckKeyName(const std::string& key, const UserDataLimits& limits) {
  if (key.empty()) throw ApiError(ErrorCode::InvalidKeyName, "a key name is empty");
  if (key.size() > limits.maxKeyNameBytes)
    throw ApiError(ErrorCode::InvalidKeyName, "a key name is longer than " + std::to_string(limits.maxKeyNameBytes) +
                                                  " bytes");
  // The byte is taken unsigned; as a signed char, the UTF-8 bytes from 0x80 up would count as
  // below 0x20 and be refused.
  if (std::any_of(key.begin(), key.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }))
    throw ApiError(ErrorCode::InvalidKeyName, "a key name holds a control character");
}

void CheckUserDataUpdate(const std::vector<UserDataWrite>& writes, const std::vector<std::string>& removals,
                         const UserDataLimits& limits, Writer writer) {
  // Writes and removals share one allowance: with a limit of 10, 6 writes and 4 removals pass, 6
  // and 5 do not.
  if (writes.size() + removals.size() > limits.maxKeysPerRequest)
    throw ApiError(ErrorCode::TooManyKeys,
                   "at most " + std::to_string(limits.maxKeysPerRequest) + " keys may change in one update");
  std::unordered_set<std::string> written;
  for (const auto& w : writes) {
    CheckKeyName(w.key, limits);
    if (w.value.size() > limits.maxValueBytes)
      throw ApiError(ErrorCode::ValueTooLarge, "the value of " + w.key + " is longer than " +
                                                   std::to_string(limits.maxValueBytes) + " bytes");
    if (writer != Writer::Operator && IsOperatorKey(w.key))
      throw ApiError(ErrorCode::KeyNotWritable, w.key + " is set by an operator only");
    if (writer == Writer::Client && IsServerCountedKey(w.key))
      throw ApiError(ErrorCode::KeyNotWritable, w.key + " is written by the server's purchase checks only");
    written.insert(w.key);
  }
  for (const auto& k : removals) {
    CheckKeyName(k, limits);
    // A server function is held to the client's removal rule, so it may write Shop but not remove
    // it.
    if (writer != Writer::Operator && !ClientMayRemove(k))
      throw ApiError(ErrorCode::KeyNotRemovable, k + " cannot be removed by the game");
    // The storage applies writes before removals, so such a key would end up removed and its new
    // value lost.
    if (written.count(k)) throw ApiError(ErrorCode::InvalidParams, k + " is both written and removed");
  }
}

void CheckClientClockWrites(const std::vector<UserDataWrite>& writes, std::int64_t nowUtcMs) {
  for (const auto& w : writes) {
    if (w.key != "IdleRewardTime") continue;
    const std::string& v = w.value;
    std::optional<engine::DateTime> time;
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
      time = engine::ParseDateTime(std::string_view(v).substr(1, v.size() - 2), "o");
    if (!time || time->zone != engine::DateTimeZone::Offset || time->offsetMinutes != 9 * 60)
      throw ApiError(ErrorCode::InvalidParams, "IdleRewardTime must be a quoted +09:00 time");
    const std::int64_t epochMs = ToMillis(time->ToSysTime());
    // Both ends are allowed: with the clock at 1,000,000 ms, times from 400,000 to 1,600,000 pass.
    if (epochMs < nowUtcMs - kClockSlackMs || epochMs > nowUtcMs + kClockSlackMs)
      throw ApiError(ErrorCode::InvalidParams, "IdleRewardTime is more than 10 minutes off the server's clock");
  }
}

}  // namespace backend
