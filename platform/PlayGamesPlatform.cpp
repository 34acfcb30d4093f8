/*
 * Plays the Play Games sign-in on top of the device account kept by SignInStandIn. Both sign-in
 * calls settle their status at once and deliver it through Later, while RequestServerSideAccess
 * sends the account's secret to the issuer and passes on the code that comes back. Activate has to
 * run first: without it the silent sign-in reports Canceled and the manual one InternalError.
 */
#include "platform/PlayGamesPlatform.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "platform/SignInStandIn.h"

namespace PlayFab {
namespace {
bool activated = false;

// The SDK answers later, never inside the call.
void Later(std::function<void()> fn) {
  // With no current runtime there is no main-thread queue to post to, so fn runs inside the call.
  if (auto* runtime = engine::Runtime::current()) runtime->mainThread().Post(std::move(fn));
  else fn();
}
}  // namespace

const char* SignInStatusName(SignInStatus status) {
  switch (status) {
    case SignInStatus::Success: return "Success";
    case SignInStatus::InternalError: return "InternalError";
    case SignInStatus::Canceled: return "Canceled";
  }
  return "InternalError";
}

void PlayGamesPlatform::Activate() { activated = true; }
bool PlayGamesPlatform::isActivated() { return activated; }

PlayGamesPlatform& PlayGamesPlatform::Instance() {
  static PlayGamesPlatform instance;
  return instance;
}

void PlayGamesPlatform::Authenticate(std::function<void(SignInStatus)> callback) {
  SignInStatus status = activated && SignInStandIn::HasAccount() ? SignInStatus::Success : SignInStatus::Canceled;
  Later([callback = std::move(callback), status] { callback(status); });
}

void PlayGamesPlatform::ManuallyAuthenticate(std::function<void(SignInStatus)> callback) {
  // Activation is tested first because AccountSecret(true) may create the account file, which a
  // platform not yet activated must not do.
  SignInStatus status = !activated                                 ? SignInStatus::InternalError
                        : SignInStandIn::AccountSecret(true).empty() ? SignInStatus::InternalError
                                                                   : SignInStatus::Success;
  Later([callback = std::move(callback), status] { callback(status); });
}

void PlayGamesPlatform::RequestServerSideAccess(bool, std::function<void(const std::string&)> callback) {
  // Creates no account: before a manual sign-in the secret is empty, Issue answers null and the
  // caller gets an empty code.
  SignInStandIn::Issue("/Identity/GetServerAuthCode", SignInStandIn::AccountSecret(false),
                       [this, callback = std::move(callback)](const nlohmann::json& data) {
                         if (data.is_null() || !data["ServerAuthCode"].is_string()) return callback({});
                         // Stored before the callback runs, so the callback can already read
                         // GetUserId.
                         if (data["PlayerId"].is_string()) userId_ = data["PlayerId"];
                         callback(data["ServerAuthCode"].get<std::string>());
                       });
}

}  // namespace PlayFab
