#pragma once
// Keeps Sign in with Apple answering: gives its manager a turn every frame (also for the sign-in the login
// routines start).

#include <memory>

#include "engine/core/Component.h"
#include "platform/AppleAuthManager.h"

class AppleLoginManager : public engine::Component {
 public:
  static AppleLoginManager* Instance() { return instance_.get(); }
  PlayFab::AppleAuthManager* authManager() { return manager_.get(); }  // none where unsupported

  void Awake() override { instance_ = this; }
  void Start() override;
  void Update() override;

 private:
  static inline engine::Ref<AppleLoginManager> instance_;
  std::unique_ptr<PlayFab::AppleAuthManager> manager_;
};
