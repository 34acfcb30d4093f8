#include "server/NetworkUtil.h"

#include "engine/base/Log.h"
#include "platform/PlayFabClientAPI.h"

bool NetworkUtil::IsConnected() {
  if (PlayFab::PlayFabClientAPI::HasServerAnswered()) return true;
  engine::Log::Warning("네트워크 연결이 끊겼습니다. 재접속하세요.");
  return false;
}
