/*
 * Keeps the device's account secret in a file and carries JSON requests to the back end. Issue
 * wraps the secret into a body and goes through Post, which reduces every kind of failure to a
 * null answer, so callers test one thing only. An empty secret or an unset client answers inside
 * the call, before any request is made.
 */
#include "platform/SignInStandIn.h"

#include <sys/stat.h>

#include <fstream>

#include "engine/base/Crypto.h"
#include "engine/base/HttpClient.h"
#include "engine/base/Log.h"
#include "platform/PlayFabSettings.h"

namespace PlayFab {

bool SignInStandIn::HasAccount() { return !AccountSecret(false).empty(); }

std::string SignInStandIn::AccountSecret(bool create) {
  if (accountFile.empty()) return {};
  std::string secret;
  if (std::ifstream in(accountFile); in) in >> secret;
  // 32 random bytes make 64 hex digits, and >> stops at the newline; any other length counts as no
  // account and is replaced when create is set.
  if (secret.size() == 64) return secret;
  if (!create) return {};
  secret = engine::RandomHex(32);
  std::error_code ec;
  std::filesystem::create_directories(accountFile.parent_path(), ec);
  {
    std::ofstream out(accountFile, std::ios::trunc);
    out << secret << "\n";
    // A file that did not open leaves the stream failed, and a secret that could not be kept is
    // not handed out.
    if (!out) {
      engine::Log::Warning("the stand-in sign-in account cannot be kept in " + accountFile.string());
      return {};
    }
  }
  ::chmod(accountFile.c_str(), S_IRUSR | S_IWUSR);
  return secret;
}

void SignInStandIn::Issue(const char* route, const std::string& secret, std::function<void(const nlohmann::json&)> done) {
  if (secret.empty()) {
    done(nullptr);
    return;
  }
  Post(route, nlohmann::json{{"AccountSecret", secret}}, std::move(done));
}

void SignInStandIn::Post(const char* route, nlohmann::json request, std::function<void(const nlohmann::json&)> done) {
  if (!PlayFabSettings::http || PlayFabSettings::serverUrl.empty()) {
    done(nullptr);
    return;
  }
  std::string url = PlayFabSettings::serverUrl;
  // Routes begin with '/', so a final one here would double it.
  if (url.back() == '/') url.pop_back();
  PlayFabSettings::http->PostJson(url + route, request.dump(), {},
                                  [done = std::move(done)](const engine::HttpRequest& r) {
                                    // With exceptions off, a body that is not JSON parses to a
                                    // discarded value, which fails is_object below.
                                    nlohmann::json body = nlohmann::json::parse(r.response().body, nullptr, false);
                                    if (!r.response().ok() || !body.is_object() || !body["data"].is_object())
                                      return done(nullptr);
                                    done(body["data"]);
                                  });
}

}  // namespace PlayFab
