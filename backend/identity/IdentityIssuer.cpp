#include "backend/identity/IdentityIssuer.h"

#include <nlohmann/json.hpp>

#include "backend/ApiError.h"
#include "engine/base/Crypto.h"

namespace backend {
namespace {
using nlohmann::json;

constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

}  // namespace

std::string Base64Url(const std::string& bytes) {
  std::string out;
  uint32_t acc = 0;
  int bits = 0;
  for (unsigned char c : bytes) {
    acc = (acc << 8) | c;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out += kAlphabet[(acc >> bits) & 63];
    }
  }
  if (bits > 0) out += kAlphabet[(acc << (6 - bits)) & 63];
  return out;
}

bool FromBase64Url(const std::string& text, std::string& out) {
  out.clear();
  uint32_t acc = 0;
  int bits = 0;
  for (char c : text) {
    const char* at = std::char_traits<char>::find(kAlphabet, 64, c);
    if (!at) return false;
    acc = (acc << 6) | static_cast<uint32_t>(at - kAlphabet);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((acc >> bits) & 0xFF);
    }
  }
  return true;
}

void CheckStandInSecret(const std::string& secret) {
  if (secret.size() != 64 || secret.find_first_not_of("0123456789abcdef") != std::string::npos)
    throw ApiError(ErrorCode::InvalidStandInAccount, "the stand-in account secret must be 64 lower-case hex digits");
}

namespace {
// Stable per secret and per provider; the secret cannot be recovered from it.
// (Built by appending: g++ 12 at -O3 warns falsely on a literal joined to a temporary string.)
std::string GooglePlayerIdOf(const std::string& secret) {
  std::string id = "g";
  id.append(engine::Sha256Hex("gpgs-player:" + secret), 0, 20);
  return id;
}
std::string AppleSubjectOf(const std::string& secret) {
  const std::string h = engine::Sha256Hex("apple-subject:" + secret);
  std::string id = "001";
  id.append(h, 0, 3).append(".").append(h, 3, 32).append(".").append(h, 35, 4);
  return id;
}

// The payload of a signed "payload.signature" text, or nullopt when it is malformed or forged.
std::optional<json> OpenSigned(const std::string& body, const std::string& signature, const std::string& expected) {
  if (!engine::ConstantTimeEquals(signature, expected)) return std::nullopt;
  std::string bytes;
  if (!FromBase64Url(body, bytes)) return std::nullopt;
  json j = json::parse(bytes, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  return j;
}
}  // namespace

IdentityIssuer::IdentityIssuer(std::string key, std::string audience)
    : key_(key.empty() ? engine::RandomHex(32) : std::move(key)), audience_(std::move(audience)) {}

std::string IdentityIssuer::Sign(const std::string& purpose, const std::string& message) const {
  return engine::HmacSha256Hex(key_, purpose + ":" + message);
}

IdentityIssuer::Issued IdentityIssuer::IssueGoogleCode(const std::string& secret, int64_t nowMs) const {
  CheckStandInSecret(secret);
  Issued issued;
  issued.externalId = GooglePlayerIdOf(secret);
  std::string body = Base64Url(json{{"sub", issued.externalId}, {"exp", nowMs + kCodeLifetimeMs}, {"n", engine::RandomHex(16)}}.dump());
  issued.credential = std::string("4/").append(body).append(".").append(Sign("gpgs-code", body));
  return issued;
}

IdentityIssuer::VerifiedCode IdentityIssuer::VerifyGoogleCode(const std::string& code, int64_t nowMs) const {
  auto bad = [] { return ApiError(ErrorCode::InvalidAuthCode, "the server auth code is not valid"); };
  if (!code.starts_with("4/")) throw bad();
  auto dot = code.rfind('.');
  if (dot == std::string::npos || dot < 2) throw bad();
  std::string body = code.substr(2, dot - 2);
  auto payload = OpenSigned(body, code.substr(dot + 1), Sign("gpgs-code", body));
  if (!payload || !(*payload)["sub"].is_string() || !(*payload)["exp"].is_number_integer() || !(*payload)["n"].is_string())
    throw bad();
  VerifiedCode v{(*payload)["sub"], (*payload)["n"], (*payload)["exp"]};
  if (nowMs >= v.expiresMs) throw ApiError(ErrorCode::AuthCodeExpired, "the server auth code has expired");
  return v;
}

IdentityIssuer::Issued IdentityIssuer::IssueAppleToken(const std::string& secret, int64_t nowMs) const {
  CheckStandInSecret(secret);
  Issued issued;
  issued.externalId = AppleSubjectOf(secret);
  std::string header = Base64Url(json{{"alg", "HS256"}, {"typ", "JWT"}}.dump());
  std::string payload = Base64Url(json{{"iss", kAppleIssuer},
                                       {"sub", issued.externalId},
                                       {"aud", audience_},
                                       {"iat", nowMs / 1000},
                                       {"exp", (nowMs + kTokenLifetimeMs) / 1000}}
                                      .dump());
  std::string signed_ = header + "." + payload;
  issued.credential = signed_ + "." + Sign("apple-token", signed_);
  return issued;
}

std::string IdentityIssuer::VerifyAppleToken(const std::string& token, int64_t nowMs) const {
  auto bad = [](const char* why) { return ApiError(ErrorCode::InvalidIdentityToken, std::string("the identity token ") + why); };
  auto first = token.find('.');
  auto last = token.rfind('.');
  if (first == std::string::npos || first == last) throw bad("is malformed");
  std::string signed_ = token.substr(0, last);
  auto payload = OpenSigned(token.substr(first + 1, last - first - 1), token.substr(last + 1), Sign("apple-token", signed_));
  if (!payload) throw bad("is not signed by this server");
  const json& p = *payload;
  if (!p["iss"].is_string() || p["iss"] != kAppleIssuer) throw bad("names another issuer");
  if (!p["aud"].is_string() || p["aud"] != audience_) throw bad("is for another audience");
  if (!p["sub"].is_string() || p["sub"].get<std::string>().empty() || !p["exp"].is_number_integer()) throw bad("is incomplete");
  if (nowMs / 1000 >= p["exp"].get<int64_t>()) throw ApiError(ErrorCode::IdentityTokenExpired, "the identity token has expired");
  return p["sub"];
}

}  // namespace backend
