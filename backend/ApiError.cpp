#include "backend/ApiError.h"

namespace backend {

int HttpStatusOf(ErrorCode code) {
  switch (code) {
    case ErrorCode::NotAuthenticated:
    case ErrorCode::SessionExpired: return 401;
    case ErrorCode::NotAuthorized:
    case ErrorCode::KeyNotWritable:
    case ErrorCode::KeyNotRemovable: return 403;
    case ErrorCode::AccountNotFound:
    case ErrorCode::RouteNotFound: return 404;
    case ErrorCode::MethodNotAllowed: return 405;
    case ErrorCode::RequestTooLarge: return 413;
    case ErrorCode::RankingJobBusy: return 409;
    case ErrorCode::InternalError: return 500;
    case ErrorCode::StorageUnavailable: return 503;
    default: return 400;
  }
}

const char* NameOf(ErrorCode code) {
  switch (code) {
    case ErrorCode::InvalidParams: return "InvalidParams";
    case ErrorCode::AccountNotFound: return "AccountNotFound";
    case ErrorCode::NotAuthenticated: return "NotAuthenticated";
    case ErrorCode::SessionExpired: return "SessionExpired";
    case ErrorCode::NotAuthorized: return "NotAuthorized";
    case ErrorCode::RouteNotFound: return "RouteNotFound";
    case ErrorCode::MethodNotAllowed: return "MethodNotAllowed";
    case ErrorCode::RequestTooLarge: return "RequestTooLarge";
    case ErrorCode::MalformedJson: return "MalformedJson";
    case ErrorCode::MalformedRequest: return "MalformedRequest";
    case ErrorCode::KeyNotWritable: return "KeyNotWritable";
    case ErrorCode::KeyNotRemovable: return "KeyNotRemovable";
    case ErrorCode::ValueTooLarge: return "ValueTooLarge";
    case ErrorCode::TooManyKeys: return "TooManyKeys";
    case ErrorCode::UserDataFull: return "UserDataFull";
    case ErrorCode::InvalidKeyName: return "InvalidKeyName";
    // statistics and leaderboards
    case ErrorCode::UnknownStatistic: return "UnknownStatistic";
    case ErrorCode::StatisticValueNegative: return "StatisticValueNegative";
    case ErrorCode::StatisticValueAboveMax: return "StatisticValueAboveMax";
    case ErrorCode::StatisticValueNotInt32: return "StatisticValueNotInt32";
    case ErrorCode::TooManyStatistics: return "TooManyStatistics";
    case ErrorCode::LeaderboardRangeInvalid: return "LeaderboardRangeInvalid";
    case ErrorCode::RankingJobBusy: return "RankingJobBusy";
    case ErrorCode::InternalError: return "InternalError";
    case ErrorCode::StorageUnavailable: return "StorageUnavailable";
  }
  return "InternalError";
}

int ApiError::httpStatus() const { return HttpStatusOf(code_); }
const char* ApiError::name() const { return NameOf(code_); }

}  // namespace backend

#include <nlohmann/json.hpp>

namespace backend {
std::string ErrorBody(ErrorCode code, const std::string& message) {
  nlohmann::json j = {{"status", HttpStatusOf(code)},
                      {"error", NameOf(code)},
                      {"errorCode", static_cast<int>(code)},
                      {"errorMessage", message}};
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace backend
