#pragma once
// The errors the server answers with: an HTTP status, a stable name, a numeric code the game tests, a message.

#include <stdexcept>
#include <string>

namespace backend {

enum class ErrorCode : int {
  InvalidParams = 1000,      // a field is missing or of the wrong type
  AccountNotFound = 1001,    // login without create for an unknown custom id
  NotAuthenticated = 1100,   // no ticket, or a ticket the server never issued
  SessionExpired = 1101,     // the ticket's sliding expiry has passed
  NotAuthorized = 1102,      // the request names another player, or lacks the operator key
  RouteNotFound = 1103,      // no such operation
  MethodNotAllowed = 1104,   // operations are POST only
  RequestTooLarge = 1105,    // the body exceeds the server's limit
  MalformedJson = 1106,      // the body is not a JSON object
  MalformedRequest = 1107,   // the HTTP request itself could not be read
  KeyNotWritable = 1110,     // an operator key written by a client
  KeyNotRemovable = 1111,    // a protected key removed by a client
  ValueTooLarge = 1120,      // one user-data value over the limit
  TooManyKeys = 1121,        // more keys in one update than allowed
  UserDataFull = 1122,       // the player's total user data would exceed the limit
  InvalidKeyName = 1123,     // empty, too long or not printable
  // statistics and leaderboards
  UnknownStatistic = 1130,         // no statistic of that name is configured
  StatisticValueNegative = 1131,   // scores are never below 0
  StatisticValueAboveMax = 1132,   // above the statistic's configured largest value
  StatisticValueNotInt32 = 1133,   // not a whole number within 32 bits
  TooManyStatistics = 1134,        // more statistics in one update than allowed
  LeaderboardRangeInvalid = 1135,  // StartPosition below 0, or MaxResultsCount not 1 to 100
  RankingJobBusy = 1136,           // the ranking job already runs (here or in another server process)
  InternalError = 1140,      // a fault on the server; the request may be retried
  StorageUnavailable = 1141, // the database could not be reached
};

// Thrown by route handlers; the router turns it into the error body.
class ApiError : public std::runtime_error {
 public:
  ApiError(ErrorCode code, std::string message) : std::runtime_error(std::move(message)), code_(code) {}
  ErrorCode code() const { return code_; }
  int httpStatus() const;    // the HTTP status that goes with the code
  const char* name() const;  // the stable error name
 private:
  ErrorCode code_;
};

int HttpStatusOf(ErrorCode code);
const char* NameOf(ErrorCode code);

}  // namespace backend

namespace backend {
// The JSON error body: {"error": name, "errorCode": code, "errorMessage": message, "status": http status}.
std::string ErrorBody(ErrorCode code, const std::string& message);
}  // namespace backend
