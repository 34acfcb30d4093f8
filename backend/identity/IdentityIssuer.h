#pragma once
// The sign-in stand-ins' provider. A device's stand-in account is a 256-bit secret; the issuer turns it into
// what the real providers hand a game: a single-use server auth code for Google Play Games (valid five
// minutes) or a signed identity token {iss, sub, aud, exp} for Apple. At login the server verifies the code
// or token with the same key; the provider's player id comes only from it, never from a client's field.

#include <cstdint>
#include <string>

namespace backend {

// The URL-safe base64 of JWT-style tokens (no padding).
std::string Base64Url(const std::string& bytes);
bool FromBase64Url(const std::string& text, std::string& bytes);  // false: a character outside the alphabet
// Throws ApiError InvalidStandInAccount when a stand-in account's secret is not 64 lower-case hex digits.
void CheckStandInSecret(const std::string& secret);

class IdentityIssuer {
 public:
  static constexpr const char* kGoogleKind = "GooglePlayGames";
  static constexpr const char* kAppleKind = "Apple";
  static constexpr const char* kAppleIssuer = "https://appleid.idlecats.local";
  static constexpr int64_t kCodeLifetimeMs = 5 * 60 * 1000;
  static constexpr int64_t kTokenLifetimeMs = 10 * 60 * 1000;

  // An empty key draws a random one for this process.
  IdentityIssuer(std::string key, std::string audience);

  struct Issued {
    std::string credential;  // the code or the token
    std::string externalId;  // the provider's id of the account
  };
  // Throws ApiError InvalidStandInAccount when the secret is not 64 hex digits.
  Issued IssueGoogleCode(const std::string& accountSecret, int64_t nowMs) const;
  Issued IssueAppleToken(const std::string& accountSecret, int64_t nowMs) const;

  struct VerifiedCode {
    std::string externalId;
    std::string nonce;  // redeemed once by the caller (Storage::RedeemCode)
    int64_t expiresMs = 0;
  };
  // Throws ApiError InvalidAuthCode / AuthCodeExpired.
  VerifiedCode VerifyGoogleCode(const std::string& code, int64_t nowMs) const;
  // The token's subject; throws ApiError InvalidIdentityToken / IdentityTokenExpired.
  std::string VerifyAppleToken(const std::string& token, int64_t nowMs) const;

 private:
  std::string Sign(const std::string& purpose, const std::string& message) const;
  std::string key_;
  std::string audience_;
};

}  // namespace backend
