/*
 * Turns the back end's error codes into what a client receives: an HTTP status, a stable text name
 * and a JSON body. Two switches hold the mapping, one for the status and one for the name, and
 * both ApiError's accessors and ErrorBody read from them, so an error looks the same whichever way
 * it is reported. The functions keep no state. A new code needs an entry in the name switch, and
 * one in the status switch unless 400 suits it.
 */
#include "backend/ApiError.h"

namespace backend {

// Groups codes by what the client can do about them: sign in again (401), give up (403, 404),
// resolve a conflict (409), slow down (429) or try later (503). Codes not listed fall to 400, a
// request that is wrong in itself.
int HttpStatusOf(ErrorCode code) {
  switch (code) {
    // 401 is kept for a caller whose identity is not established; a known caller who lacks the
    // right gets the 403 below.
    case ErrorCode::NotAuthenticated:
    case ErrorCode::SessionExpired: return 401;
    case ErrorCode::NotAuthorized:
    case ErrorCode::KeyNotWritable:
    case ErrorCode::KeyNotRemovable: return 403;
    case ErrorCode::AccountNotFound:
    case ErrorCode::RouteNotFound: return 404;
    // ---- sign-in with outside identities, links and display names
    case ErrorCode::InvalidAuthCode:
    // A failed outside sign-in is a 401 as well, so the status alone does not tell it from an
    // expired session. The error name does.
    case ErrorCode::AuthCodeExpired:
    case ErrorCode::AuthCodeAlreadyUsed:
    case ErrorCode::InvalidIdentityToken:
    case ErrorCode::IdentityTokenExpired: return 401;
    // These requests are well formed but clash with what is already stored, such as a display name
    // that another player holds.
    case ErrorCode::NameTaken:
    case ErrorCode::LinkedAccountAlreadyClaimed:
    case ErrorCode::AccountAlreadyLinked: return 409;
    case ErrorCode::MethodNotAllowed: return 405;
    case ErrorCode::RequestTooLarge: return 413;
    // Limits on rate or on work in progress: the same request can succeed later, unlike those
    // answered with 400 or 403.
    case ErrorCode::TooManyLogins:
    case ErrorCode::TooManyAccountCreations:
    case ErrorCode::AnswersInFlight: return 429;
    case ErrorCode::RankingJobBusy: return 409;
    case ErrorCode::InternalError: return 500;
    // Kept apart from the 500 above: 503 marks a passing condition, which clients and proxies may
    // treat as worth a retry.
    case ErrorCode::StorageUnavailable: return 503;
    case ErrorCode::ServerBusy: return 503;
    // ---- inventory, grants, coupons, root entries, deletion
    case ErrorCode::ItemNotFound:
    case ErrorCode::CatalogItemNotFound:
    case ErrorCode::CouponNotFound:
    case ErrorCode::FunctionNotFound: return 404;
    case ErrorCode::GrantRefused:
    case ErrorCode::AccountDeleted: return 403;
    // Coupon and deletion codes answered with 409 depend on the present state. A purge asked for
    // too early, for example, gets GracePeriodNotOver and can pass once the period is over.
    case ErrorCode::CouponNotActive:
    case ErrorCode::CouponUsedUp:
    case ErrorCode::CouponAlreadyRedeemed:
    case ErrorCode::GracePeriodNotOver:
    case ErrorCode::AccountNotDeleted: return 409;
    // The two receipt errors differ in status: an invalid receipt is a bad request (400), while
    // one that belongs to someone else is a refusal (403).
    case ErrorCode::ReceiptInvalid: return 400;
    case ErrorCode::ReceiptNotYours: return 403;
    case ErrorCode::ProductNotSold: return 400;
    case ErrorCode::PurchaseLimitExceeded: return 409;
    case ErrorCode::AttendanceRefused: return 409;
    case ErrorCode::TooManyCouponAttempts: return 429;
    // ---- chat
    case ErrorCode::ChatTooFast: return 429;
    case ErrorCode::TooManyNotices: return 429;
    case ErrorCode::ChatNoDisplayName: return 403;
    // Catches the plain input errors, such as MalformedJson, ValueTooLarge or InvalidKeyName. A
    // code added without a case above is also answered with 400.
    default: return 400;
  }
}

// Returns string literals, so the pointer stays valid for the whole run and must not be freed. The
// texts go out in the "error" field, so changing one changes what clients see.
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
    case ErrorCode::ServerBusy: return "ServerBusy";
    case ErrorCode::TooManyLogins: return "TooManyLogins";
    case ErrorCode::TooManyAccountCreations: return "TooManyAccountCreations";
    case ErrorCode::AnswersInFlight: return "AnswersInFlight";
    // ---- inventory, grants, coupons, root entries, deletion
    case ErrorCode::ItemNotFound: return "ItemNotFound";
    case ErrorCode::CatalogItemNotFound: return "CatalogItemNotFound";
    case ErrorCode::GrantRefused: return "GrantRefused";
    case ErrorCode::CouponNotFound: return "CouponNotFound";
    case ErrorCode::CouponNotActive: return "CouponNotActive";
    case ErrorCode::CouponUsedUp: return "CouponUsedUp";
    case ErrorCode::CouponAlreadyRedeemed: return "CouponAlreadyRedeemed";
    case ErrorCode::TooManyCouponAttempts: return "TooManyCouponAttempts";
    case ErrorCode::AccountDeleted: return "AccountDeleted";
    case ErrorCode::RootEntryUnreadable: return "RootEntryUnreadable";
    case ErrorCode::AmountOutOfRange: return "AmountOutOfRange";
    case ErrorCode::FunctionNotFound: return "FunctionNotFound";
    case ErrorCode::InvalidCatalog: return "InvalidCatalog";
    case ErrorCode::GracePeriodNotOver: return "GracePeriodNotOver";
    case ErrorCode::AccountNotDeleted: return "AccountNotDeleted";
    case ErrorCode::ReceiptInvalid: return "ReceiptInvalid";
    case ErrorCode::ReceiptNotYours: return "ReceiptNotYours";
    case ErrorCode::ProductNotSold: return "ProductNotSold";
    case ErrorCode::PurchaseLimitExceeded: return "PurchaseLimitExceeded";
    case ErrorCode::AttendanceRefused: return "AttendanceRefused";
    // ---- sign-in with outside identities, links and display names
    case ErrorCode::NameNotAvailable: return "NameNotAvailable";
    case ErrorCode::NameTaken: return "NameTaken";
    case ErrorCode::InvalidAuthCode: return "InvalidAuthCode";
    case ErrorCode::AuthCodeExpired: return "AuthCodeExpired";
    case ErrorCode::AuthCodeAlreadyUsed: return "AuthCodeAlreadyUsed";
    case ErrorCode::InvalidIdentityToken: return "InvalidIdentityToken";
    case ErrorCode::IdentityTokenExpired: return "IdentityTokenExpired";
    case ErrorCode::LinkedAccountAlreadyClaimed: return "LinkedAccountAlreadyClaimed";
    case ErrorCode::AccountAlreadyLinked: return "AccountAlreadyLinked";
    case ErrorCode::AccountNotLinked: return "AccountNotLinked";
    case ErrorCode::InvalidStandInAccount: return "InvalidStandInAccount";
    case ErrorCode::ChatTooFast: return "ChatTooFast";
    case ErrorCode::TooManyNotices: return "TooManyNotices";
    case ErrorCode::ChatTextTooLong: return "ChatTextTooLong";
    case ErrorCode::ChatTextInvalid: return "ChatTextInvalid";
    case ErrorCode::ChatFieldInvalid: return "ChatFieldInvalid";
    case ErrorCode::ChatNoDisplayName: return "ChatNoDisplayName";
  }
  // Reached only for a value without a case. The switch has no default, which lets a compiler warn
  // when an enumerator is left out.
  return "InternalError";
}

// Derived from the code at each call and not stored, so an exception cannot carry a status that
// disagrees with its code.
int ApiError::httpStatus() const { return HttpStatusOf(code_); }
const char* ApiError::name() const { return NameOf(code_); }

}  // namespace backend

#include <nlohmann/json.hpp>

namespace backend {
// For NameTaken the body has status 409, error "NameTaken", the enum's number as errorCode and the
// given message. As that number is sent to clients, renumbering the enum changes the protocol.
std::string ErrorBody(ErrorCode code, const std::string& message) {
  nlohmann::json j = {{"status", HttpStatusOf(code)},
                      {"error", NameOf(code)},
                      {"errorCode", static_cast<int>(code)},
                      {"errorMessage", message}};
  // An indent of -1 gives a single line. The replace handler matters because a message may quote
  // text that is not valid UTF-8: dump would otherwise throw while an error is being reported.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace backend
