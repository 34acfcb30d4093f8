/*
 * Turns a sign-in into an answer that waits in one slot until the game's per-frame Update delivers
 * it. Both the success and the failures take this way, so no callback runs inside
 * LoginWithAppleId.
 */
#include "platform/AppleAuthManager.h"

#include "platform/SignInStandIn.h"

namespace PlayFab {

void AppleAuthManager::LoginWithAppleId(LoginOptions, std::function<void(const AppleIdCredential&)> onSuccess,
                                        std::function<void(const std::string&)> onError) {
  if (!platformSupported) {
    *pending_ = [onError] { onError("Sign in with Apple is not supported on this platform"); };
    return;
  }
  SignInStandIn::Issue("/Identity/GetIdentityToken", SignInStandIn::AccountSecret(true),
                       [pending = pending_, onSuccess, onError](const nlohmann::json& data) {
                         if (data.is_null() || !data["IdentityToken"].is_string() || !data["UserId"].is_string()) {
                           *pending = [onError] { onError("the sign-in did not complete"); };
                           return;
                         }
                         AppleIdCredential credential{data["IdentityToken"], data["UserId"]};
                         *pending = [onSuccess, credential] { onSuccess(credential); };
                       });
}

void AppleAuthManager::Update() {
  if (!*pending_) return;
  // The slot is emptied before the call, because a callback that starts another login may fill it
  // at once.
  auto deliver = std::move(*pending_);
  *pending_ = nullptr;
  deliver();
}

}  // namespace PlayFab
