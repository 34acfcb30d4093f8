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
  ServerBusy = 1142,         // the server holds as much request and answer data as it may; retry shortly
  TooManyLogins = 1143,            // too many logins from this address this minute
  TooManyAccountCreations = 1144,  // too many new accounts from this address this minute
  AnswersInFlight = 1145,          // the player's large answers sent before are not read yet
  // ---- inventory, grants, coupons, root entries, deletion
  ItemNotFound = 1150,          // no such item instance of the player's (unknown, consumed, expired, another's)
  CatalogItemNotFound = 1151,   // an item id the catalogue does not hold
  GrantRefused = 1152,          // the item's grant policy forbids it; the message names the rule
  CouponNotFound = 1153,        // no coupon of that code
  CouponNotActive = 1154,       // the coupon's window has not opened or has closed
  CouponUsedUp = 1155,          // every use of the coupon is taken
  CouponAlreadyRedeemed = 1156, // the player has redeemed this coupon before
  TooManyCouponAttempts = 1157, // too many failed coupon codes this minute
  AccountDeleted = 1158,        // the account is marked for deletion: no grants, coupons or consumes
  RootEntryUnreadable = 1159,   // the stored root-key text is not an entry map; nothing was written
  AmountOutOfRange = 1160,      // an amount or a sum leaves the 32-bit range
  FunctionNotFound = 1161,      // no server function of that name
  InvalidCatalog = 1162,        // a catalogue that fails its check; nothing was imported
  GracePeriodNotOver = 1163,    // a purge asked before the account's grace period has passed
  AccountNotDeleted = 1164,     // a purge or restore of an account that is not marked
  ReceiptInvalid = 1180,        // a store receipt that is not signed by the store, too long or unreadable
  ReceiptNotYours = 1181,       // a store receipt of another player's purchase
  ProductNotSold = 1182,        // a shop entry the catalogue sells no product for, or not for this payment
  PurchaseLimitExceeded = 1183, // the product's limit (once, a day, in all, while running) is reached
  AttendanceRefused = 1200,     // an attendance change the card's rule refuses (a second day today, a full card)

  // ---- sign-in with outside identities, links and display names
  NameNotAvailable = 1007,       // a display name on the reserved list
  NameTaken = 1009,              // a display name another account holds
  InvalidAuthCode = 1170,        // a server auth code that is malformed or not signed by this server
  AuthCodeExpired = 1171,        // a server auth code past its five minutes
  AuthCodeAlreadyUsed = 1172,    // a server auth code redeemed before (each is single-use)
  InvalidIdentityToken = 1173,   // an identity token that is malformed, forged or for another audience
  IdentityTokenExpired = 1174,   // an identity token past its expiry
  LinkedAccountAlreadyClaimed = 1175,  // the identity belongs to another account and ForceLink is off
  AccountAlreadyLinked = 1176,   // this account already holds another identity of that kind
  AccountNotLinked = 1177,       // an unlink of an identity the account does not hold
  InvalidStandInAccount = 1178,  // the issuer's account secret is not 256 bits of hex

  // ---- chat and operator notices
  ChatTooFast = 1190,        // the player's lines this second or minute are used up (429, Retry-After)
  ChatTextTooLong = 1191,    // TEXT over 512 bytes, or over 120 characters outside the colour tags
  ChatTextInvalid = 1192,    // TEXT is not UTF-8, or holds nothing to show
  ChatFieldInvalid = 1193,   // last, type, TEXT_TYPE or GRADE missing or not one of its values (named)
  ChatNoDisplayName = 1194,  // the account has no display name to post under
  TooManyNotices = 1195,     // the player's operator notices of this minute are used up (429, Retry-After)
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
