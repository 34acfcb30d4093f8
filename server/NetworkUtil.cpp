#include "server/NetworkUtil.h"

#include "engine/base/Log.h"
#include "platform/PlayFabClientAPI.h"
#include "ui/BlackoutPanel.h"
#include "ui/InfoPopup.h"
#include "ui/MenuOpener.h"

bool NetworkUtil::IsConnected() {
  if (PlayFab::PlayFabClientAPI::HasServerAnswered()) return true;
  engine::Log::Warning(std::string(kOfflineText));
  // The overlay stays on: the player reconnects by restarting, nothing here lifts it.
  BlackoutPanel::Show(true);
  InfoPopup::Show(std::string(kOfflineText));
  return false;
}

// ---- what the menu buttons ask of the network check
namespace {
[[maybe_unused]] const bool kServesMenus = (MenuOpener::isConnected = &NetworkUtil::IsConnected, true);
}  // namespace
