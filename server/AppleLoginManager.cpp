/*
 * Builds the manager only on supported platforms; elsewhere manager_ stays null and Update does
 * nothing.
 */
#include "server/AppleLoginManager.h"

void AppleLoginManager::Start() {
  if (PlayFab::AppleAuthManager::IsCurrentPlatformSupported()) manager_ = std::make_unique<PlayFab::AppleAuthManager>();
}

void AppleLoginManager::Update() {
  if (manager_) manager_->Update();
}
