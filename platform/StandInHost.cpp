/*
 * Runs delayed calls on a game object made at the first After; the destructor clears alive_, so
 * guarded callbacks still held elsewhere do nothing.
 */
#include "platform/StandInHost.h"

StandInHost::~StandInHost() {
  *alive_ = false;
  if (Host* host = host_.get()) engine::GameObject::Destroy(host->gameObject());
}

void StandInHost::After(float seconds, std::function<void()> fn) {
  Host* host = host_.get();
  if (!host) {
    engine::GameObject* go = engine::GameObject::Create(name_);
    engine::GameObject::DontDestroyOnLoad(go);
    host_ = go->AddComponent<Host>();
    host = host_.get();
  }
  host->Invoke(Guard(std::move(fn)), seconds);
}
